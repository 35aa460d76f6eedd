/*
 * Passes game events on to the reporting services, with an optional log line first. Progression,
 * design and ad events go to Analytics, while attribution events and ad revenue go to Attribution.
 * IsLogEvents controls only the log line; the event is forwarded either way.
 */
#include "services/EventManager.h"

#include "platform/sdk/Analytics.h"
#include "platform/sdk/Attribution.h"
#include "platform/services/Log.h"

namespace {

// Each pair brings its own leading space, so the result can be appended directly: a=1 and b=2 give
// " a=1 b=2", and no pairs add nothing.
std::string Listed(const EventManager::Parameters& parameters) {
  std::string text;
  for (const auto& [key, value] : parameters) text += " " + key + "=" + value;
  return text;
}

}  // namespace

void EventManager::ProgressionEvent(ProgressionStatus status, const std::string& name) {
  if (IsLogEvents)
    ws::Log::Info("Event progression " + std::to_string(static_cast<int>(status)) + " " + name);
  ws::Analytics::ProgressionEvent(static_cast<int>(status), name);
}

void EventManager::DesignEvent(const std::string& name) {
  if (IsLogEvents) ws::Log::Info("Event design " + name);
  ws::Analytics::DesignEvent(name, nullptr);
}

void EventManager::DesignEvent(const std::string& name, const Parameters& parameters) {
  if (IsLogEvents) ws::Log::Info("Event design " + name + Listed(parameters));
  ws::Analytics::DesignEvent(name, &parameters);
}

void EventManager::AdEvent(AdAction action, AdType type, const std::string& network,
                           const std::string& placement, const Parameters* parameters) {
  if (IsLogEvents)
    ws::Log::Info("Event ad " + std::to_string(static_cast<int>(action)) + " " +
                  std::to_string(static_cast<int>(type)) + " " + network + " " + placement +
                  (parameters ? Listed(*parameters) : std::string()));
  // The enums travel as their integer values, so reordering AdAction or AdType would change what
  // is reported. A null parameters pointer is passed on as it is.
  ws::Analytics::AdEvent(static_cast<int>(action), static_cast<int>(type), network, placement,
                         parameters);
}

void EventManager::AttributionEvent(const std::string& name, const Parameters& parameters) {
  if (IsLogEvents) ws::Log::Info("Event attribution " + name + Listed(parameters));
  ws::Attribution::Event(name, parameters);
}

void EventManager::AdRevenue(const std::string& network, const std::string& mediation_platform,
                             double revenue, const std::string& currency, const Parameters& parameters) {
  // The log shows revenue with six decimals, so 0.0012346 reads 0.001235; the service below gets
  // the unrounded value.
  if (IsLogEvents)
    ws::Log::Info("Event ad revenue " + network + " " + mediation_platform + " " + std::to_string(revenue) +
                  " " + currency + Listed(parameters));
  ws::Attribution::AdRevenue(network, mediation_platform, revenue, currency, parameters);
}
