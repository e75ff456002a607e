# Sounds: content/sounds/NAME.json -> tools/sfx-synth -> data/resources/Audios/NAME.wav, one
# command per file, so only what changed is rendered again.

# The tool links only the synthesizer's objects (shared with engine_audio), so editing the rest
# of the engine does not make every sound render again.
add_executable(sfx-synth tools/sfx-synth/main.cpp $<TARGET_OBJECTS:engine_sound_synth>)
target_link_libraries(sfx-synth PRIVATE engine_sound_synth_deps rex_include rex_warnings)
rex_use_pch(sfx-synth)

file(GLOB rex_sound_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/sounds/*.json)
set(rex_sound_outputs)
foreach(recipe ${rex_sound_recipes})
  get_filename_component(name ${recipe} NAME_WE)
  set(wav ${REX_DATA_DIR}/resources/Audios/${name}.wav)
  add_custom_command(OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${REX_DATA_DIR}/resources/Audios
    COMMAND sfx-synth ${recipe} ${wav}
    DEPENDS sfx-synth ${recipe}
    COMMENT "Synthesising ${name}.wav" VERBATIM)
  list(APPEND rex_sound_outputs ${wav})
endforeach()

# The mix table of every clip (length, peak, RMS, loudness, loop seam), kept beside the data;
# sfx-synth already refuses a clip that clips or whose seam jumps as it renders it.
set(rex_audio_report ${CMAKE_CURRENT_BINARY_DIR}/audio-report.txt)
add_custom_command(OUTPUT ${rex_audio_report}
  COMMAND sfx-synth --report --wavs ${REX_DATA_DIR}/resources/Audios --out ${rex_audio_report}
          ${rex_sound_recipes}
  DEPENDS sfx-synth ${rex_sound_outputs} ${rex_sound_recipes}
  COMMENT "Measuring the mix (audio-report.txt)" VERBATIM)

add_custom_target(audio_data DEPENDS ${rex_sound_outputs} ${rex_audio_report})
add_dependencies(rex_data audio_data)

# The audio tests read the built sounds.
if(TARGET audio_tests)
  add_dependencies(audio_tests audio_data)
  target_compile_definitions(audio_tests PRIVATE REX_DATA_DIR="${REX_DATA_DIR}")
endif()

# The synthesizer refuses a broken recipe with a non-zero exit (so the build stops on it).
add_test(NAME sfx_synth_rejects_a_broken_recipe
  COMMAND sfx-synth ${CMAKE_CURRENT_SOURCE_DIR}/tests/audio/fixtures/broken_recipe.json
          ${CMAKE_CURRENT_BINARY_DIR}/broken_recipe.wav)
set_tests_properties(sfx_synth_rejects_a_broken_recipe PROPERTIES WILL_FAIL TRUE)

# ... and one whose sound reaches full scale.
add_test(NAME sfx_synth_rejects_a_clipping_sound
  COMMAND sfx-synth ${CMAKE_CURRENT_SOURCE_DIR}/tests/audio/fixtures/clipping_recipe.json
          ${CMAKE_CURRENT_BINARY_DIR}/clipping_recipe.wav)
set_tests_properties(sfx_synth_rejects_a_clipping_sound PROPERTIES WILL_FAIL TRUE)

# The mix report over the built clips passes (no clipping, no seam jump).
add_test(NAME sfx_synth_report_of_the_built_clips
  COMMAND sfx-synth --report --wavs ${REX_DATA_DIR}/resources/Audios ${rex_sound_recipes})
