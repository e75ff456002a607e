# Fuzz targets (tests/fuzz): one function per reader of outside or content bytes. The normal
# build links them all into fuzz_regressions, which replays tests/fuzz/regressions/<target>/;
# with -DREX_FUZZ=ON (clang) each also becomes a libFuzzer binary, fuzz_<target>, that
# scripts/fuzz runs.

file(GLOB rex_fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
add_library(rex_fuzz_targets STATIC ${rex_fuzz_sources})
target_link_libraries(rex_fuzz_targets PUBLIC game engine_testing nlohmann_json::nlohmann_json
  PRIVATE rex_warnings)
target_compile_definitions(rex_fuzz_targets PRIVATE ${REX_TEST_DEFINITIONS})
rex_use_pch(rex_fuzz_targets)

add_executable(fuzz_regressions ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/fuzz_regressions_test.cpp)
target_link_libraries(fuzz_regressions PRIVATE rex_fuzz_targets rex_warnings GTest::gtest_main)
target_compile_definitions(fuzz_regressions PRIVATE ${REX_TEST_DEFINITIONS})
target_precompile_headers(fuzz_regressions REUSE_FROM rex_pch_tests)
target_compile_options(fuzz_regressions PRIVATE ${REX_TEST_PCH_FLAGS})
# The scene and template targets run the built game data.
add_dependencies(fuzz_regressions rex_data)
# A kept input that hangs again fails here instead of stalling the run.
gtest_discover_tests(fuzz_regressions DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

if(REX_FUZZ)
  set(rex_fuzz_all)
  foreach(src ${rex_fuzz_sources})
    get_filename_component(stem ${src} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" target ${stem})
    # bundle_entry -> FuzzBundleEntry
    string(REPLACE "_" ";" words ${target})
    set(entry Fuzz)
    foreach(word ${words})
      string(SUBSTRING ${word} 0 1 first)
      string(TOUPPER ${first} first)
      string(SUBSTRING ${word} 1 -1 rest)
      string(APPEND entry ${first}${rest})
    endforeach()
    add_executable(fuzz_${target} ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/libfuzzer_main.cpp)
    target_compile_definitions(fuzz_${target} PRIVATE REX_FUZZ_ENTRY=${entry})
    target_link_libraries(fuzz_${target} PRIVATE rex_fuzz_targets rex_warnings)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    list(APPEND rex_fuzz_all fuzz_${target})
  endforeach()
  # What scripts/fuzz builds: the binaries and the data their seeds and targets read.
  add_custom_target(rex_fuzz DEPENDS ${rex_fuzz_all} rex_data bundle-pack rex-rescue)
endif()
