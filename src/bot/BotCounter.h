#pragma once
// The bot at the player's upgrade kiosk: once it is bought and one of the player's own rows is
// affordable, walk onto its plate, wait for the upgrade screen, tap the row's money button (now
// and then its ad button, when an ad is ready) and close the screen when nothing more is bought.
#include <memory>

class BotGoal;
class BotWorld;

// The kiosk comes before hiring while the player has fewer levels than staff hired, so coins go
// to both in turn, a hire first: then a hire pad waits until a level is bought.
bool CounterComesFirst(const BotWorld& world);

std::unique_ptr<BotGoal> MakeUpgradeAtTheCounter();
