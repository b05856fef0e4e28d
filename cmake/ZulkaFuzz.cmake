# The fuzz build: every library compiled with the fuzzer's coverage instrumentation,
# AddressSanitizer and UndefinedBehaviorSanitizer; only tests/fuzz links the fuzzer's main.
# The contract generator, a tool of the build machine that reads only the descriptions in the
# tree, is built plain.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ZULKA_FUZZ needs clang (scripts/fuzz configures it)")
endif()
set(zulka_fuzzed "$<NOT:$<STREQUAL:$<TARGET_PROPERTY:NAME>,soapgen>>")
add_compile_options(-Wno-unknown-warning-option -gline-tables-only
  "$<${zulka_fuzzed}:-fsanitize=fuzzer-no-link,address,undefined;-fno-sanitize-recover=undefined;-fno-omit-frame-pointer>")
add_link_options("$<${zulka_fuzzed}:-fsanitize=address,undefined>")
if(ZULKA_FUZZ_COVERAGE)
  add_compile_options("$<${zulka_fuzzed}:-fprofile-instr-generate;-fcoverage-mapping>")
  add_link_options("$<${zulka_fuzzed}:-fprofile-instr-generate>")
endif()
# Hiding the symbols of static libraries would hide the sanitizer runtime's malloc and free too,
# so the shared C++ library would free with the plain allocator what the runtime allocated.
get_directory_property(zulka_link_options LINK_OPTIONS)
list(REMOVE_ITEM zulka_link_options "LINKER:--exclude-libs,ALL")
set_directory_properties(PROPERTIES LINK_OPTIONS "${zulka_link_options}")
