# Builds tests/fuzz/gamedata_reader_fuzz.cpp with libFuzzer and runs it briefly.
# Called by ctest as: cmake -DSOURCE_DIR=... -DBINARY_DIR=... -P run_fuzz.cmake

# Seconds of fuzzing per run: enough to shake out shallow faults, short enough for CI.
set(FUZZ_SECONDS 20)
# A single input slower than this counts as a hang.
set(FUZZ_INPUT_TIMEOUT 10)

find_program(CLANGXX NAMES clang++ clang++-14)
if(NOT CLANGXX)
  message("fuzz_gamedata_reader skipped: clang++ not found")
  return()
endif()

file(GLOB NRBF_SOURCES ${SOURCE_DIR}/src/platform/serialization/nrbf/*.cpp)
set(SOURCES
  ${SOURCE_DIR}/tests/fuzz/gamedata_reader_fuzz.cpp
  ${SOURCE_DIR}/src/persistence/GameData.cpp
  ${SOURCE_DIR}/src/persistence/GameDataFile.cpp
  ${NRBF_SOURCES})
file(GLOB HEADERS
  ${SOURCE_DIR}/src/platform/serialization/nrbf/*.h
  ${SOURCE_DIR}/src/persistence/GameData*.h)
set(FUZZER ${BINARY_DIR}/gamedata_reader_fuzz)

# Rebuild only when a source is newer than the fuzzer.
set(STALE FALSE)
foreach(source ${SOURCES} ${HEADERS})
  if(NOT EXISTS ${FUZZER} OR ${source} IS_NEWER_THAN ${FUZZER})
    set(STALE TRUE)
  endif()
endforeach()
if(STALE)
  execute_process(
    COMMAND ${CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined -I${SOURCE_DIR}/src ${SOURCES} -o ${FUZZER}
    RESULT_VARIABLE BUILD_RESULT)
  if(NOT BUILD_RESULT EQUAL 0)
    message(FATAL_ERROR "building the fuzzer failed")
  endif()
endif()

# libFuzzer adds what it finds to the first corpus folder, so it works on a copy.
set(CORPUS ${BINARY_DIR}/fuzz_gamedata_corpus)
file(MAKE_DIRECTORY ${CORPUS})
file(GLOB SEEDS ${SOURCE_DIR}/tests/fuzz/corpus/*)
file(COPY ${SEEDS} DESTINATION ${CORPUS})

execute_process(
  COMMAND ${FUZZER} -max_total_time=${FUZZ_SECONDS} -timeout=${FUZZ_INPUT_TIMEOUT}
          -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=${BINARY_DIR}/fuzz_gamedata_
          ${CORPUS}
  RESULT_VARIABLE FUZZ_RESULT)
if(NOT FUZZ_RESULT EQUAL 0)
  message(FATAL_ERROR "the fuzzer found an input that fails; it is saved as "
                      "${BINARY_DIR}/fuzz_gamedata_* (replay: ${FUZZER} <file>)")
endif()
message("fuzz_gamedata_reader passed")
