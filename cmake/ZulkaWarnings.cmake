# Compiler flags every target of the project shares.
add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow=local -Wcast-align
  -Wunused -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
  $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
if(ZULKA_WERROR)
  add_compile_options(-Werror)
endif()
if(ZULKA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Keep symbols of static libraries linked into a shared object out of its export table.
add_link_options(LINKER:--exclude-libs,ALL)
