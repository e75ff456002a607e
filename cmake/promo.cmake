# The promotion's content hosts are real names: every test of this directory that runs the
# executable reaches no network but this machine's (REX_LOOPBACK_ONLY, read by app/main.cpp;
# the tests on the harness are held to loopback by engine/testing/Sim).
function(rex_tests_loopback_only)
  get_property(tests DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY TESTS)
  foreach(t ${tests})
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT REX_LOOPBACK_ONLY=1)
  endforeach()
endfunction()
cmake_language(DEFER CALL rex_tests_loopback_only)

# The demo server and the executable as the README runs them (python3 is on every machine the
# build runs on: the content scripts need it too).
find_program(REX_PYTHON3 python3)
if(REX_PYTHON3)
  add_test(NAME promo_demo_server_sync
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/game/promo_demo_check.sh
            ${CMAKE_CURRENT_SOURCE_DIR} $<TARGET_FILE:rex-rescue>)
  set_tests_properties(promo_demo_server_sync PROPERTIES
    PASS_REGULAR_EXPRESSION "promotion demo synced: [0-9]+ requests, then configurations only")
endif()
