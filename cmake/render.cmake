# Art: content/art/ATLAS/NAME.svg -> rsvg-convert (one command per picture, so ninja runs them
# in parallel and redoes only what changed) -> tools/atlas-pack -> data/resources/Atlases/ATLAS.{png,json}.

add_executable(atlas-pack tools/atlas-pack/main.cpp tools/atlas-pack/Packer.cpp)
target_link_libraries(atlas-pack PRIVATE rex_include rex_warnings PkgConfig::STB)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(REX_ART_PIXELS_PER_UNIT 100)

file(GLOB REX_ART_ATLASES LIST_DIRECTORIES true CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/content/art/*)
set(rex_atlas_outputs)
foreach(atlas_dir ${REX_ART_ATLASES})
  if(NOT IS_DIRECTORY ${atlas_dir})
    continue()
  endif()
  get_filename_component(atlas ${atlas_dir} NAME)
  file(GLOB svgs CONFIGURE_DEPENDS ${atlas_dir}/*.svg)
  if(NOT svgs)
    continue()
  endif()
  list(SORT svgs)
  set(pngs)
  foreach(svg ${svgs})
    get_filename_component(name ${svg} NAME_WE)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/art/${atlas}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/art/${atlas}
      COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rasterising ${atlas}/${name}.svg" VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(out ${REX_DATA_DIR}/resources/Atlases/${atlas})
  add_custom_command(OUTPUT ${out}.png ${out}.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${REX_DATA_DIR}/resources/Atlases
    COMMAND atlas-pack ${out} ${REX_ART_PIXELS_PER_UNIT} ${atlas_dir} ${pngs}
    DEPENDS atlas-pack ${pngs} ${svgs}
    COMMENT "Packing atlas ${atlas}" VERBATIM)
  list(APPEND rex_atlas_outputs ${out}.png ${out}.json)
endforeach()

add_custom_target(render_art DEPENDS ${rex_atlas_outputs})
add_dependencies(rex_data render_art)


# The render tests draw the demo scene with the real atlases.
if(TARGET render_tests)
  add_dependencies(render_tests render_art)
  if(TARGET anim_data)
    add_dependencies(render_tests anim_data)
  endif()
endif()

# The packer test runs the real tool.
if(TARGET render_tests)
  add_dependencies(render_tests atlas-pack)
  target_compile_definitions(render_tests PRIVATE REX_ATLAS_PACK="$<TARGET_FILE:atlas-pack>")
endif()

# The media demo pictured headless, as people are told to run it.
add_test(NAME render_demo_screenshot
  COMMAND rex-rescue --headless --scene demo --screenshot ${CMAKE_CURRENT_BINARY_DIR}/demo.png@2)
set_tests_properties(render_demo_screenshot PROPERTIES PASS_REGULAR_EXPRESSION "Screenshot written")
