#pragma once
// The bot and a rewarded ad: while an ad plays on the full-screen panel the bot lets it run to
// its end, then taps the panel's close button. It never closes an ad early. The watch-ad buttons
// are other errands' taps; when the cheat panel is there (--cheats), the bot also tries its test
// ad now and then: tab, TEST AD, and after the ad the panel's close button.
#include <memory>

class BotGoal;

std::unique_ptr<BotGoal> MakeWatchTheAd();
std::unique_ptr<BotGoal> MakeTryTheTestAd();
