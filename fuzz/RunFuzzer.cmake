# Runs the fuzz target FUZZER for CTest.
#   MODE=replay:  once on every file in the folders SEEDS and REGRESSIONS.
#   MODE=bounded: RUNS executions with a fixed random seed (at most SECONDS seconds),
#                 starting from the files in SEEDS; new inputs go to the folder WORK,
#                 emptied first, so the committed seeds never change.
function(run_fuzzer)
  execute_process(COMMAND "${FUZZER}" ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fuzz target failed (exit ${result})")
  endif()
endfunction()

if(MODE STREQUAL "replay")
  file(GLOB seeds LIST_DIRECTORIES false "${SEEDS}/*")
  file(GLOB regressions LIST_DIRECTORIES false "${REGRESSIONS}/*")
  list(FILTER regressions EXCLUDE REGEX "/README[^/]*$")
  set(inputs ${seeds} ${regressions})
  list(LENGTH inputs count)
  if(count EQUAL 0)
    message(FATAL_ERROR "no inputs in ${SEEDS} or ${REGRESSIONS}")
  endif()
  run_fuzzer(${inputs})
  message(STATUS "replayed ${count} inputs without a finding")
elseif(MODE STREQUAL "bounded")
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  run_fuzzer(-seed=1 -runs=${RUNS} -max_total_time=${SECONDS} -max_len=512 -timeout=60 -rss_limit_mb=4096
             -print_final_stats=1 "-artifact_prefix=${WORK}/" "${WORK}" "${SEEDS}")
else()
  message(FATAL_ERROR "MODE must be replay or bounded")
endif()
