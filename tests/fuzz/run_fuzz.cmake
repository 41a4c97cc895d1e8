# One CTest run of a fuzz target: a fixed number of executions from seed 1 over the seed corpus.
# Arguments: FUZZER, CORPUS, SCRATCH (emptied first; receives the new units), ARTIFACTS (where a
# failing input is saved), RUNS, MAX_LEN, DICT.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH} ${ARTIFACTS})
set(options -runs=${RUNS} -seed=1 -max_len=${MAX_LEN} -timeout=30 -rss_limit_mb=2048
            -print_final_stats=1 -dict=${DICT} -artifact_prefix=${ARTIFACTS}/)
execute_process(COMMAND ${FUZZER} ${options} ${SCRATCH} ${CORPUS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${status}); the failing input is in ${ARTIFACTS}")
endif()
