# Runs one fuzz target for FLONK_FUZZ_SECONDS (5) seconds and says how far it got; a finding
# shows the end of the fuzzer's report and fails.
#   cmake -DFUZZER=build-fuzz/keys_fuzz -P run_fuzzer.cmake
set(seconds 5)
if(DEFINED ENV{FLONK_FUZZ_SECONDS})
  set(seconds $ENV{FLONK_FUZZ_SECONDS})
endif()
execute_process(COMMAND ${FUZZER} -max_total_time=${seconds} RESULT_VARIABLE status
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
