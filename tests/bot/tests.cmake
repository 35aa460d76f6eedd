# Two simulated hours of autoplay on the real station (see autoplay_test.cpp).
add_test(NAME bot_soak COMMAND ws_tests --gtest_filter=Autoplay.Soak*)
set_tests_properties(bot_soak PROPERTIES ENVIRONMENT "WS_SOAK=1" TIMEOUT 1800)
