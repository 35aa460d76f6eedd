#pragma once
// EventManager: the one door through which the game reports what happened (a pad bought, an
// upgrade, an ad shown) to the analytics and attribution services.
#include <map>
#include <string>

#include "core/GenericS.h"

// The analytics service's own numbers.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class AdAction { Show = 2, FailedShow = 3 };
enum class AdType { RewardedVideo = 2 };

class EventManager : public GenericS<EventManager> {
 public:
  using Parameters = std::map<std::string, std::string>;
  bool IsLogEvents = false;  // also write each event to the log

  void ProgressionEvent(ProgressionStatus status, const std::string& name);
  void DesignEvent(const std::string& name);
  void DesignEvent(const std::string& name, const Parameters& parameters);
  void AdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement,
               const Parameters* parameters = nullptr);
  void AttributionEvent(const std::string& name, const Parameters& parameters);
  // One paid ad impression, to the attribution service.
  void AdRevenue(const std::string& network, const std::string& mediation_platform, double revenue,
                 const std::string& currency, const Parameters& parameters);
};
