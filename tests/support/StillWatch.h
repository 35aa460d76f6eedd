#pragma once
// StillWatch: how long each passenger has stood still outside a line or a seat. Long-running
// station tests feed it the passengers now and then; `worst` is the longest such stand seen.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "passengers/AI.h"

namespace wstest {

class StillWatch {
 public:
  static constexpr float kStillDistance = 0.05f;  // moving less than this is standing still

  // `placed`: the passenger stands where it should (in a line, on a seat, waiting).
  explicit StillWatch(std::function<bool(const AI&)> placed) : placed_(std::move(placed)) {}

  // The passengers as they are now, `dt` seconds after the last look.
  void Look(const std::vector<AI*>& passengers, double dt) {
    std::map<const AI*, Stand> next;
    for (AI* ai : passengers) {
      auto it = stands_.find(ai);
      Stand s = it != stands_.end() ? it->second : Stand{ai->transform().position(), 0};
      const ws::Vec3 now = ai->transform().position();
      s.seconds = (!placed_(*ai) && ws::Distance(now, s.at) < kStillDistance) ? s.seconds + dt : 0;
      s.at = now;
      if (s.seconds > worst) {
        worst = s.seconds;
        worst_name = ai->gameObject().name;
      }
      next[ai] = s;
    }
    stands_.swap(next);
  }

  double worst = 0;
  std::string worst_name;

 private:
  struct Stand {
    ws::Vec3 at;
    double seconds = 0;
  };
  std::function<bool(const AI&)> placed_;
  std::map<const AI*, Stand> stands_;
};

}  // namespace wstest
