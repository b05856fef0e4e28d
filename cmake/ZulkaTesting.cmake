# zulka_add_test(NAME LABELS label... SOURCES src... [LIBS lib...] [TIMEOUT seconds] [DATABASE])
#
# One GoogleTest executable is one ctest test. Labels: unit, db, gui, e2e.
# GUI tests get a QApplication on the offscreen platform; tests labelled db or e2e, or marked
# DATABASE, share the private PostgreSQL cluster that the `pgcluster` fixture starts for the run.
set(ZULKA_PGCLUSTER ${CMAKE_SOURCE_DIR}/tests/support/pgcluster)
set(ZULKA_PG_STATE ${CMAKE_BINARY_DIR}/test-cluster.env)
set(ZULKA_TEST_TIMEOUT 60)

function(zulka_add_test name)
  cmake_parse_arguments(T "DATABASE" "TIMEOUT" "LABELS;SOURCES;LIBS" ${ARGN})
  if(NOT T_LABELS)
    message(FATAL_ERROR "zulka_add_test(${name}): LABELS is required")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT ${ZULKA_TEST_TIMEOUT})
  endif()

  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE zulka_test_support ${T_LIBS})
  if("gui" IN_LIST T_LABELS OR "e2e" IN_LIST T_LABELS)
    target_link_libraries(${name} PRIVATE zulka_test_gui_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()

  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${T_LABELS}"
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZULKA_TEST_PGSTATE=${ZULKA_PG_STATE};ZULKA_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZULKA_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(T_DATABASE OR "db" IN_LIST T_LABELS OR "e2e" IN_LIST T_LABELS)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED pgcluster)
  endif()
endfunction()
