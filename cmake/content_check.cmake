# The content checker: every scene, template, touch script, animator, bundle line and the
# game's own name tables checked against the registry and the built data. The build runs it
# once the data is made, so broken content stops the build; ctest runs it too.

file(GLOB rex_content_check_sources CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/tools/content-check/*.cpp)
list(REMOVE_ITEM rex_content_check_sources
     ${CMAKE_CURRENT_SOURCE_DIR}/tools/content-check/main.cpp)
add_library(content_check_lib STATIC ${rex_content_check_sources})
target_link_libraries(content_check_lib PUBLIC game engine PRIVATE rex_warnings)
rex_use_pch(content_check_lib)

add_executable(content-check tools/content-check/main.cpp)
target_link_libraries(content-check PRIVATE content_check_lib rex_warnings)
rex_use_pch(content-check)

# Run after every generator of rex_data: it reads the built atlases, clips and skeletons.
file(GLOB_RECURSE rex_content_check_inputs CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/content/*.json ${CMAKE_CURRENT_SOURCE_DIR}/content/*.txt
     ${CMAKE_CURRENT_SOURCE_DIR}/content/*.svg)
set(rex_content_check_stamp ${CMAKE_CURRENT_BINARY_DIR}/content-check.stamp)
add_custom_command(OUTPUT ${rex_content_check_stamp}
  COMMAND content-check --content ${CMAKE_CURRENT_SOURCE_DIR}/content --data ${REX_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${rex_content_check_stamp}
  DEPENDS content-check ${rex_content_check_inputs}
  COMMENT "Checking content" VERBATIM)
add_custom_target(content_check ALL DEPENDS ${rex_content_check_stamp})
add_dependencies(content_check rex_data)

# The shipped content has no errors (the exit code says so).
add_test(NAME content_check_shipped_content
  COMMAND content-check --content ${CMAKE_CURRENT_SOURCE_DIR}/content --data ${REX_DATA_DIR})
# A broken file stops it with a non-zero exit, as it stops the build.
add_test(NAME content_check_rejects_a_broken_scene
  COMMAND content-check --content ${CMAKE_CURRENT_SOURCE_DIR}/content --data ${REX_DATA_DIR}
          ${CMAKE_CURRENT_SOURCE_DIR}/tests/content_check/fixtures/unknown_sprite.json)
set_tests_properties(content_check_rejects_a_broken_scene PROPERTIES WILL_FAIL TRUE)

if(TARGET content_check_tests)
  target_link_libraries(content_check_tests PRIVATE content_check_lib)
  add_dependencies(content_check_tests rex_data)
  target_compile_definitions(content_check_tests PRIVATE REX_DATA_DIR="${REX_DATA_DIR}")
endif()

# What a check of the whole content costs, against parsing its JSON alone.
rex_bench(content_check_bench "bench/content_check/*.cpp" content_check_lib)
if(TARGET content_check_bench)
  add_dependencies(content_check_bench rex_data)
  target_compile_definitions(content_check_bench PRIVATE
    REX_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}" REX_DATA_DIR="${REX_DATA_DIR}")
endif()
