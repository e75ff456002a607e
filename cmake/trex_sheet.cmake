# The player T-Rex: its template test reads the built content (template, skeleton, atlases),
# and the skeleton check runs on its rig as a test of its own.
if(TARGET game_tests)
  add_dependencies(game_tests rex_data)
endif()
add_test(NAME skeleton_check_accepts_the_player_trex
  COMMAND skeleton-check ${CMAKE_CURRENT_SOURCE_DIR}/content/skeletons/trex.json)
