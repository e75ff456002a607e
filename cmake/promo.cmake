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
