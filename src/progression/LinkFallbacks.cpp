// Weak stand-ins for the cash machine and the event facade, so the pads link while those are
// still being written. A real definition anywhere in the link replaces these; delete this file
// once ATMMachine.cpp and EventManager.cpp are in.
#include "money/ATMMachine.h"
#include "services/EventManager.h"

[[gnu::weak]] void ATMMachine::OnATm() {}
[[gnu::weak]] void EventManager::ProgressionEvent(ProgressionStatus, const std::string&) {}
[[gnu::weak]] void EventManager::AttributionEvent(const std::string&, const Parameters&) {}
