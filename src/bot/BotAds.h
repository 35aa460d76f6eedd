#pragma once
// The bot and a rewarded ad: while an ad plays on the full-screen panel the bot lets it run to
// its end, then taps the panel's close button. It never closes an ad early and never asks for
// one itself; the watch-ad buttons are other errands' taps.
#include <memory>

class BotGoal;

std::unique_ptr<BotGoal> MakeWatchTheAd();
