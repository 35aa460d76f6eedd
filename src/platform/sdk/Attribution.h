#pragma once
// Attribution: the local stand-in of the attribution service. Named events with text parameters
// and ad revenue reports are kept as lines of the event log (EventLog).
#include <map>
#include <string>

namespace ws {

class Attribution {
 public:
  using Parameters = std::map<std::string, std::string>;
  static constexpr const char* kService = "attribution";
  static constexpr const char* kRevenueEvent = "ad_revenue";

  static void Event(const std::string& name, const Parameters& parameters);
  // One paid ad impression: who paid, through which mediation platform, how much, in which
  // currency, and the ad's own parameters (country, ad unit, placement...).
  static void AdRevenue(const std::string& network, const std::string& mediation_platform,
                        double revenue, const std::string& currency, const Parameters& parameters);
};

}  // namespace ws
