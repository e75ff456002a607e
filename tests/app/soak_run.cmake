# One soak run of the executable on a fresh data folder; its output is the test's, so ctest
# matches the verdict line (and shows the whole run when it fails).
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} ${ARGS} --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${DATA})
message("${err}")
# The verdict last, on stdout, as the test's pass expression reads it.
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}")
endif()
