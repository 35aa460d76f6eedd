# The game binary's command line, run as a person would run it.
add_test(NAME app_headless_runs COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/headless_runs.sh $<TARGET_FILE:whistlestop>)
