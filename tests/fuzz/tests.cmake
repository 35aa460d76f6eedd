# The save file reader under libFuzzer with address and undefined-behaviour checks. It is
# built apart from ws_core with clang++, from only the sources the reader needs, and run for
# a short bounded time from the seed files in corpus/. Skipped where clang++ is missing.
add_test(NAME fuzz_gamedata_reader
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
          -P ${CMAKE_SOURCE_DIR}/tests/fuzz/run_fuzz.cmake)
set_tests_properties(fuzz_gamedata_reader PROPERTIES
  TIMEOUT 600
  SKIP_REGULAR_EXPRESSION "fuzz_gamedata_reader skipped")
