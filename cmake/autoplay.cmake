# Episode touch scripts: content/autoplay/*.json -> data/autoplay, read by --autoplay, the
# autoplay scenario test and the episode bench.
file(GLOB rex_autoplay_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/autoplay/*.json)
set(rex_autoplay_copies)
foreach(src ${rex_autoplay_scripts})
  get_filename_component(file ${src} NAME)
  set(dst ${REX_DATA_DIR}/autoplay/${file})
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
    DEPENDS ${src}
    COMMENT "Copying content/autoplay/${file}" VERBATIM)
  list(APPEND rex_autoplay_copies ${dst})
endforeach()
add_custom_target(autoplay_files DEPENDS ${rex_autoplay_copies})
add_dependencies(rex_data autoplay_files)

# A whole episode played headless by its script; it reads the built data next to it.
rex_bench(episode_bench "bench/episode/*.cpp" game)
if(TARGET episode_bench)
  add_dependencies(episode_bench rex_data)
endif()
# The six episodes twice in one process, for the memory a long session keeps.
rex_bench(memory_bench "bench/memory/*.cpp" game)
if(TARGET memory_bench)
  add_dependencies(memory_bench rex_data)
endif()
if(TARGET game_tests)
  add_dependencies(game_tests rex_data)
endif()

# The executable plays each episode through by its script, as people are told to run it; a
# run that is not won exits non-zero. (e_04 .. e_06 are still the short placeholder walk.)
foreach(episode e_01 e_02 e_03 e_04 e_05 e_06)
  add_test(NAME rex_rescue_autoplay_${episode}
           COMMAND rex-rescue --headless --scene ${episode} --autoplay)
  set_tests_properties(rex_rescue_autoplay_${episode} PROPERTIES
                       PASS_REGULAR_EXPRESSION "\nwon ${episode} at [0-9.]+ s\n$")
endforeach()
