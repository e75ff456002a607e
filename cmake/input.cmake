# The executable's record / replay round trip: a replayed run writes the same trace and ends
# with the same digest as the recorded one.
add_test(NAME rex_rescue_record_replay
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:rex-rescue>
          -DOUT=${CMAKE_CURRENT_BINARY_DIR}/record_replay_check
          -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/input/record_replay_check.cmake)

# A replay of a device is refused at once with one line naming it: /dev/zero never ends.
add_test(NAME rex_rescue_replay_refuses_a_device
  COMMAND rex-rescue --headless --replay /dev/zero --seconds 1)
set_tests_properties(rex_rescue_replay_refuses_a_device PROPERTIES
  PASS_REGULAR_EXPRESSION "rex-rescue: /dev/zero: cannot be read \\(not a regular file\\)"
  TIMEOUT 30)
