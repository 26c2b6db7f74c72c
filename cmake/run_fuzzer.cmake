# Runs one fuzz target for FLONK_FUZZ_SECONDS (5) seconds and says how far it got; a finding
# shows the end of the fuzzer's report and fails. SEEDS, a pattern of files, starts it from
# those: copied into a folder of the build, as the fuzzer adds what it finds to its corpus.
#   cmake -DFUZZER=build-fuzz/keys_fuzz [-DSEEDS=tests/replays/*.flonkrun] -P run_fuzzer.cmake
set(seconds 5)
set(corpus)
if(DEFINED SEEDS)
  get_filename_component(name ${FUZZER} NAME)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus/${name})
  file(GLOB seeds ${SEEDS})
  file(COPY ${seeds} DESTINATION ${corpus})
endif()
if(DEFINED ENV{FLONK_FUZZ_SECONDS})
  set(seconds $ENV{FLONK_FUZZ_SECONDS})
endif()
execute_process(COMMAND ${FUZZER} -max_total_time=${seconds} ${corpus} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  string(LENGTH "${output}" length)
  math(EXPR from "${length} - 4000")
  if(from LESS 0)
    set(from 0)
  endif()
  string(SUBSTRING "${output}" ${from} -1 tail)
  message(FATAL_ERROR "${tail}")
endif()
string(REGEX MATCH "Done [^\n]*" done "${output}")
message("${done}")
