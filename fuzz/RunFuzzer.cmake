# Runs the fuzz target FUZZER (named NAME) for CTest.
#
#   MODE=run:    fuzzes for SECONDS seconds on WORKERS processes at a time (libFuzzer
#                -jobs/-workers), from the files in SEEDS. A run longer than an hour is
#                split into jobs of at most an hour that share the corpus folder, each a
#                fresh process: over an hour a process of the chart stays near its size
#                at start (about 130 MB; its peak, set by the 4096 x 4096 paints and the
#                blocks the pixel pool keeps, near 320 MB), but Qt's memory for the texts
#                drawn so far still creeps up by some tens of bytes an execution.
#                WORK is emptied first; new inputs go to WORK/corpus,
#                findings to WORK/findings, each process's log to WORK/logs. Prints one
#                summary line (executions, executions per second, coverage, peak memory,
#                inputs kept, findings) and writes it to WORK/summary.txt. Fails on any
#                finding: a crash, leak, timeout or out-of-memory input (libFuzzer's
#                slow-unit-* files are inputs that took over 10 s: kept, not failures).
#   MODE=replay: runs the target once on every file in SEEDS and REGRESSIONS and on
#                every input and finding that a run left in WORK.
cmake_minimum_required(VERSION 3.25)

function(list_inputs out)
  set(files)
  foreach(folder ${ARGN})
    if(IS_DIRECTORY "${folder}")
      file(GLOB found LIST_DIRECTORIES false "${folder}/*")
      list(FILTER found EXCLUDE REGEX "/README[^/]*$")
      list(APPEND files ${found})
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "replay")
  list_inputs(inputs "${SEEDS}" "${REGRESSIONS}" "${WORK}/corpus" "${WORK}/findings")
  list(FILTER inputs EXCLUDE REGEX "/slow-unit-[^/]*$")
  list(LENGTH inputs count)
  if(count EQUAL 0)
    message(FATAL_ERROR "no inputs in ${SEEDS} or ${REGRESSIONS}")
  endif()
  # In batches, so that a long run's corpus stays within the command-line limit.
  set(batch)
  set(index 0)
  foreach(input ${inputs})
    list(APPEND batch "${input}")
    math(EXPR index "${index} + 1")
    list(LENGTH batch size)
    if(size EQUAL 500 OR index EQUAL count)
      execute_process(COMMAND "${FUZZER}" ${batch} RESULT_VARIABLE result OUTPUT_VARIABLE output
                      ERROR_VARIABLE output)
      if(NOT result EQUAL 0)
        message("${output}")
        message(FATAL_ERROR "${NAME}: an input failed on replay (exit ${result})")
      endif()
      set(batch)
    endif()
  endforeach()
  message(STATUS "${NAME}: replayed ${count} inputs without a finding")
elseif(MODE STREQUAL "run")
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/findings" "${WORK}/logs")
  set(job_seconds ${SECONDS})
  if(job_seconds GREATER 3600)
    set(job_seconds 3600)
  endif()
  math(EXPR jobs "${WORKERS} * ((${SECONDS} + ${job_seconds} - 1) / ${job_seconds})")
  string(TIMESTAMP start "%s" UTC)
  execute_process(COMMAND "${FUZZER}" -jobs=${jobs} -workers=${WORKERS} -max_total_time=${job_seconds}
                          -max_len=${MAX_LEN} -entropic_scale_per_exec_time=1 -timeout=120 -rss_limit_mb=${RSS_LIMIT} -print_final_stats=1
                          "-artifact_prefix=${WORK}/findings/" "${WORK}/corpus" "${SEEDS}"
                  WORKING_DIRECTORY "${WORK}/logs" RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  string(TIMESTAMP end "%s" UTC)
  math(EXPR elapsed "${end} - ${start}")
  if(elapsed LESS 1)
    set(elapsed 1)
  endif()

  # Sums over the processes' logs: executions; the best coverage (cov: edges, ft:
  # features) and the largest peak memory of any one process.
  file(GLOB logs "${WORK}/logs/fuzz-*.log")
  set(executions 0)
  set(cov 0)
  set(ft 0)
  set(rss 0)
  foreach(log ${logs})
    file(READ "${log}" text)
    if(text MATCHES "stat::number_of_executed_units: ([0-9]+)")
      math(EXPR executions "${executions} + ${CMAKE_MATCH_1}")
    endif()
    if(text MATCHES "stat::peak_rss_mb: +([0-9]+)" AND CMAKE_MATCH_1 GREATER rss)
      set(rss ${CMAKE_MATCH_1})
    endif()
    string(REGEX MATCHALL "cov: [0-9]+ ft: [0-9]+" points "${text}")
    if(points)
      list(GET points -1 last)
      string(REGEX MATCH "cov: ([0-9]+) ft: ([0-9]+)" last "${last}")
      if(CMAKE_MATCH_1 GREATER cov)
        set(cov ${CMAKE_MATCH_1})
      endif()
      if(CMAKE_MATCH_2 GREATER ft)
        set(ft ${CMAKE_MATCH_2})
      endif()
    endif()
  endforeach()
  math(EXPR per_second "${executions} / ${elapsed}")
  list_inputs(kept "${WORK}/corpus")
  list_inputs(findings "${WORK}/findings")
  list(FILTER findings EXCLUDE REGEX "/slow-unit-[^/]*$")
  list(LENGTH kept kept_count)
  list(LENGTH findings finding_count)
  set(summary "${NAME}: ${executions} executions in ${elapsed} s on ${WORKERS} processes at a time, ${per_second} per \
second; cov ${cov} ft ${ft}; peak RSS ${rss} MB per process; ${kept_count} new inputs kept; ${finding_count} findings")
  file(WRITE "${WORK}/summary.txt" "${summary}\n")
  message(STATUS "${summary}")

  if(NOT result EQUAL 0 OR finding_count GREATER 0)
    foreach(log ${logs})
      file(READ "${log}" text)
      if(text MATCHES "(==[0-9]+==ERROR|runtime error|layout invariant broken|ERROR: libFuzzer|deadly signal).*")
        message("${log}:\n${CMAKE_MATCH_0}")
      endif()
    endforeach()
    message(FATAL_ERROR "${NAME}: the fuzzing run found a fault (exit ${result}); findings in ${WORK}/findings")
  endif()
  if(executions EQUAL 0)
    message(FATAL_ERROR "${NAME}: no executions counted; logs in ${WORK}/logs")
  endif()
else()
  message(FATAL_ERROR "MODE must be run or replay")
endif()
