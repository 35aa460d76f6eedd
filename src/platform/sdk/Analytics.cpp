/*
 * Turns progression, design and ad calls into named text fields and hands them to one helper,
 * Send, which appends them to the event log under a single service name. Initialize and Reset only
 * flip a flag that IsInitialized reports: events are logged whether or not it is set. Remote
 * values take a separate path, from a settings file read on demand.
 */
#include "platform/sdk/Analytics.h"

#include "platform/sdk/EventLog.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace ws {

namespace {
bool initialized = false;

// The service's own names for its enumerations, so the lines read without a table.
std::string ProgressionName(int status) {
  switch (status) {
    case 1: return "start";
    case 2: return "complete";
    case 3: return "fail";
    default: return "undefined";
  }
}
// A code without a name here stays readable as digits, so 7 gives "7", while ProgressionName folds
// its unknown codes into "undefined".
std::string AdActionName(int action) {
  switch (action) {
    case 2: return "show";
    case 3: return "failed_show";
    default: return std::to_string(action);
  }
}
std::string AdTypeName(int type) { return type == 2 ? "rewarded_video" : std::to_string(type); }

// `fields` is a copy, so the extras can be merged into it. emplace skips a key already present: an
// extra "network" cannot replace an ad event's own.
void Send(const std::string& event, EventLog::Parameters fields, const Analytics::Parameters* extra) {
  if (extra)
    for (const auto& [key, value] : *extra) fields.emplace(key, value);  // the event's own win
  EventLog::Append(Analytics::kService, event, fields);
}
}  // namespace

void Analytics::Initialize(const std::function<void(bool success)>& on_initialized) {
  initialized = true;
  if (on_initialized) on_initialized(true);
}

bool Analytics::IsInitialized() { return initialized; }

void Analytics::ProgressionEvent(int status, const std::string& name) {
  Send("progression", {{"status", ProgressionName(status)}, {"name", name}}, nullptr);
}

void Analytics::DesignEvent(const std::string& name, const Parameters* parameters) {
  Send("design", {{"name", name}}, parameters);
}

void Analytics::AdEvent(int action, int type, const std::string& network,
                        const std::string& placement, const Parameters* parameters) {
  Send("ad",
       {{"action", AdActionName(action)}, {"ad_type", AdTypeName(type)}, {"network", network},
        {"placement", placement}},
       parameters);
}

std::string Analytics::GetRemoteConfigValue(const std::string& key, const std::string& fallback) {
  // Read on each ask: it is asked four times a start, and an edited file counts at once.
  Settings overrides;
  overrides.MergeFile(Services::DataDir() + "/" + kRemoteConfigFile);
  return overrides.Get(key, fallback);
}

void Analytics::Reset() { initialized = false; }

}  // namespace ws
