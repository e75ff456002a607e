# Game test fixtures: the bundle tests pack their bundles with the real packer at run time.
if(TARGET game_tests)
  add_dependencies(game_tests bundle-pack)
  target_compile_definitions(game_tests PRIVATE REX_BUNDLE_PACK="$<TARGET_FILE:bundle-pack>")
endif()
