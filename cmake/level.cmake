# Started at the "Loading" screen alone, the game goes on to the select map by itself.
add_test(NAME rex_rescue_loading_alone_goes_to_the_map
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:rex-rescue> -DSECONDS=5
          -DOUT=${CMAKE_CURRENT_BINARY_DIR}/loading_alone_check
          -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/game/loading_alone_check.cmake)
