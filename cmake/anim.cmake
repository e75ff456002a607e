# Skeletons: content/skeletons/NAME.json -> tools/skeleton-check (validates, then copies) ->
# data/resources/Skeletons/NAME.json. One command per file, so only what changed is redone.

# The checker links only the skeleton reader's objects (shared with engine_anim), so editing
# the rest of the engine does not make every skeleton check again.
add_executable(skeleton-check tools/skeleton-check/main.cpp
  $<TARGET_OBJECTS:engine_skeleton_reader>)
target_link_libraries(skeleton-check PRIVATE engine_skeleton_reader_deps rex_include rex_warnings)
rex_use_pch(skeleton-check)

file(GLOB rex_skeletons CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/skeletons/*.json)
set(rex_skeleton_outputs)
foreach(skeleton ${rex_skeletons})
  get_filename_component(name ${skeleton} NAME)
  set(out ${REX_DATA_DIR}/resources/Skeletons/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND skeleton-check ${skeleton} --copy-to ${REX_DATA_DIR}/resources/Skeletons
    DEPENDS skeleton-check ${skeleton}
    COMMENT "Checking skeleton ${name}" VERBATIM)
  list(APPEND rex_skeleton_outputs ${out})
endforeach()

add_custom_target(anim_data DEPENDS ${rex_skeleton_outputs})
add_dependencies(rex_data anim_data)
# The content loader test plays the built sounds too (audio.cmake makes them).
add_dependencies(anim_data audio_data)

# The anim tests read the built skeletons (and, through the content loaders, sounds).
if(TARGET anim_tests)
  add_dependencies(anim_tests anim_data)
  target_compile_definitions(anim_tests PRIVATE REX_DATA_DIR="${REX_DATA_DIR}")
endif()

# The tools refuse broken content with a non-zero exit (so the build stops on it).
add_test(NAME skeleton_check_rejects_a_broken_rig
  COMMAND skeleton-check ${CMAKE_CURRENT_SOURCE_DIR}/tests/anim/fixtures/broken_skeleton.json)
set_tests_properties(skeleton_check_rejects_a_broken_rig PROPERTIES WILL_FAIL TRUE)
add_test(NAME skeleton_check_accepts_the_creature
  COMMAND skeleton-check ${CMAKE_CURRENT_SOURCE_DIR}/content/skeletons/creature.json)
