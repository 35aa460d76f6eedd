# The game binary's command line, run as a person would run it.
add_test(NAME app_headless_runs COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/headless_runs.sh $<TARGET_FILE:whistlestop>)
# The real window under a virtual display (see window_test.cpp).
add_test(NAME app_window COMMAND ws_tests --gtest_filter=AppWindow.*)
set_tests_properties(app_window PROPERTIES ENVIRONMENT "WS_WINDOW_TEST=1" TIMEOUT 600)
# Autoplay runs killed with SIGKILL at several moments restart cleanly with their coins.
add_test(NAME app_kill_runs COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/kill_runs.sh $<TARGET_FILE:whistlestop>)
# Its first run buys the whole station (120 simulated minutes): a minute or more under the
# sanitizers on a busy machine.
set_tests_properties(app_kill_runs PROPERTIES TIMEOUT 360)
# The Debian package unpacked into a scratch root and started from there.
add_test(NAME app_install COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR}
  ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
set_tests_properties(app_install PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
