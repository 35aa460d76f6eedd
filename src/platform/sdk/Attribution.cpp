/*
 * Passes events and revenue reports to the shared event log, without telling the caller whether a
 * line was kept.
 */
#include "platform/sdk/Attribution.h"

#include <cstdio>

#include "platform/sdk/EventLog.h"

namespace ws {

void Attribution::Event(const std::string& name, const Parameters& parameters) {
  EventLog::Append(kService, name, parameters);
}

void Attribution::AdRevenue(const std::string& network, const std::string& mediation_platform,
                            double revenue, const std::string& currency, const Parameters& parameters) {
  char amount[48];
  std::snprintf(amount, sizeof amount, "%.6f", revenue);
  Parameters all = parameters;
  // Assigned after the copy, these four replace caller entries of the same name; revenue 0.0123
  // becomes "0.012300".
  all["network"] = network;
  all["mediation_platform"] = mediation_platform;
  all["revenue"] = amount;
  all["currency"] = currency;
  EventLog::Append(kService, kRevenueEvent, all);
}

}  // namespace ws
