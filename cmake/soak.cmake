# The random-touch soak, short form: two seeds into every scene (and from the start of the
# chain), 40 simulated seconds each, with a fresh data folder per run. scripts/soak runs the
# long form in the sanitizer build.
set(rex_soak_scenes start splash logo title selectmap Loading e_01 e_02 e_03 e_04 e_05 e_06)
foreach(scene ${rex_soak_scenes})
  foreach(seed 1 2)
    set(name rex_rescue_soak_${scene}_seed${seed})
    set(scene_args)
    if(NOT scene STREQUAL "start")
      set(scene_args --scene ${scene})
    endif()
    add_test(NAME ${name}
      COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:rex-rescue>
              -DDATA=${CMAKE_CURRENT_BINARY_DIR}/soak-data/${scene}-${seed}
              "-DARGS=--headless;--soak;--seed;${seed};--seconds;40;${scene_args}"
              -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/soak_run.cmake)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "\nsoak passed: [^\n]*\n$")
  endforeach()
endforeach()
