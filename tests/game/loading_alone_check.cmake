# Starts the executable at the "Loading" screen alone and checks that it goes on to the map.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EXE} --headless --scene Loading --seconds ${SECONDS}
                        --trace ${OUT}/run.trace --data-dir ${OUT}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}): ${err}")
endif()
file(READ ${OUT}/run.trace trace)
if(NOT trace MATCHES "\"event\":\"scene_loaded\",\"scene\":\"selectmap\"")
  message(FATAL_ERROR "the map was never shown after the Loading screen:\n${trace}")
endif()
if(trace MATCHES "\"event\":\"log\"[^\n]*\"type\":\"(error|exception|assert)\"")
  message(FATAL_ERROR "the run logged an error:\n${trace}")
endif()
message(STATUS "the Loading screen went on to the map")
