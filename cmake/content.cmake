# Content: content/resources -> data/resources, content/scenes -> data/scenes, and the scenes
# and templates listed in content/bundles.txt packed by tools/bundle-pack into data/bundles.

add_executable(bundle-pack tools/bundle-pack/main.cpp)
target_link_libraries(bundle-pack PRIVATE engine_content rex_warnings)
# The bundle tests run the real packer.
add_dependencies(content_tests bundle-pack)
target_compile_definitions(content_tests PRIVATE REX_BUNDLE_PACK="$<TARGET_FILE:bundle-pack>")

file(GLOB_RECURSE rex_content_resources CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/content/resources/*)
file(GLOB rex_content_scenes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/scenes/*.json)
set(rex_content_copies)
foreach(src ${rex_content_resources} ${rex_content_scenes})
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR}/content ${src})
  set(dst ${REX_DATA_DIR}/${rel})
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
    DEPENDS ${src}
    COMMENT "Copying content/${rel}" VERBATIM)
  list(APPEND rex_content_copies ${dst})
endforeach()
add_custom_target(content_files DEPENDS ${rex_content_copies})
add_dependencies(rex_data content_files)

# One line per bundle: "scene:NAME" or a template path ("Prefabs/Coconut"); # starts a comment.
set(rex_bundle_list ${CMAKE_CURRENT_SOURCE_DIR}/content/bundles.txt)
set(rex_bundle_outputs)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/bundles)
if(EXISTS ${rex_bundle_list})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rex_bundle_list})
  file(STRINGS ${rex_bundle_list} rex_bundle_items REGEX "^[^#]")
  foreach(item ${rex_bundle_items})
    string(STRIP "${item}" item)
    if(item STREQUAL "")
      continue()
    endif()
    if(item MATCHES "^scene:(.+)$")
      set(bundle_name ${CMAKE_MATCH_1})
    else()
      get_filename_component(bundle_name ${item} NAME)
    endif()
    set(out ${REX_DATA_DIR}/bundles/${bundle_name}.bundle)
    # The packer finds what a bundle uses and lists it in a depfile, so a changed atlas or
    # sound repacks exactly the bundles holding it.
    add_custom_command(OUTPUT ${out}
      COMMAND bundle-pack --resources ${REX_DATA_DIR}/resources --scenes ${REX_DATA_DIR}/scenes
              --out ${REX_DATA_DIR}/bundles --depfile ${CMAKE_CURRENT_BINARY_DIR}/bundles/${bundle_name}.d
              ${item}
      DEPENDS bundle-pack ${rex_content_copies} ${rex_bundle_list}
      DEPFILE ${CMAKE_CURRENT_BINARY_DIR}/bundles/${bundle_name}.d
      COMMENT "Packing bundle ${bundle_name}" VERBATIM)
    list(APPEND rex_bundle_outputs ${out})
  endforeach()
endif()
# The folder exists even with no bundles listed: it is the streaming-assets folder.
add_custom_target(content_bundles
  COMMAND ${CMAKE_COMMAND} -E make_directory ${REX_DATA_DIR}/bundles
  DEPENDS ${rex_bundle_outputs})
add_dependencies(content_bundles content_files)
add_dependencies(rex_data content_bundles)

# Bundles hold generated atlases and sounds too: pack after every other rex_data generator,
# whichever cmake file added it.
function(rex_content_bundles_after_generators)
  get_target_property(deps rex_data MANUALLY_ADDED_DEPENDENCIES)
  foreach(dep ${deps})
    if(NOT dep STREQUAL "content_bundles" AND NOT dep STREQUAL "content_files")
      add_dependencies(content_bundles ${dep})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL rex_content_bundles_after_generators)
