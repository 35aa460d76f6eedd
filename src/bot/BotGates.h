#pragma once
// The bot at the ticket gates: stand on a gate's serving spot while its line has someone, the
// gates' pass limit for this train allows another pass and no gate checker is hired there.
#include <memory>

class BotGoal;

std::unique_ptr<BotGoal> MakeServeAGate();
