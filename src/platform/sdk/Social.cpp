/*
 * Keeps a started flag that Init sets and Reset clears; activation is logged without consulting
 * it, and an empty callback is skipped.
 */
#include "platform/sdk/Social.h"

#include "platform/sdk/EventLog.h"

namespace ws {

namespace {
bool initialized = false;
}  // namespace

bool Social::IsInitialized() { return initialized; }

void Social::Init(const std::function<void(bool success)>& done) {
  initialized = true;
  if (done) done(true);
}

void Social::ActivateApp() { EventLog::Append(kService, kActivateEvent, {}); }

void Social::Reset() { initialized = false; }

}  // namespace ws
