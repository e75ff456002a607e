# The executable's record / replay round trip: a replayed run writes the same trace and ends
# with the same digest as the recorded one.
add_test(NAME rex_rescue_record_replay
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:rex-rescue>
          -DOUT=${CMAKE_CURRENT_BINARY_DIR}/record_replay_check
          -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/input/record_replay_check.cmake)
