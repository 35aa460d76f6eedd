/*
 * Formats money labels, delays a callback on a component's routine and remaps numbers between
 * ranges, keeping no state between calls.
 */
#include "core/Helper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
constexpr float kMaxMoneyLabel = 100000.f;  // labels never show more than this
constexpr float kThousandsFrom = 999.f;     // above this, labels switch to "K"

ws::Routine ExecuteAfter(std::function<void()> action, float seconds) {
  co_await ws::WaitForSecondsRealtime{seconds};
  if (action) action();
}
}  // namespace

std::string Helper::KFormator(float number) {
  float v = std::clamp(number, 0.f, kMaxMoneyLabel);
  // The clamp can't be relied on to remove NaN, so it becomes 0 here.
  if (std::isnan(number)) v = 0.f;
  // 1250 becomes 1.25, then floor(12.5 + 0.5) = 13 tenths, shown as "1.3K".
  if (v > kThousandsFrom) {
    // One decimal, halves rounded away from zero.
    double tenths = std::floor(static_cast<double>(v / 1000.f) * 10.0 + 0.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1fK", tenths / 10.0);
    return buf;
  }
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

ws::RoutineHandle Helper::Execute(ws::Component* host, std::function<void()> action, float seconds) {
  if (!host) return {};
  return host->StartRoutine(ExecuteAfter(std::move(action), seconds));
}

float Helper::Map(float current1, float current2, float target1, float target2, float val) {
  float t = 0.f;
  // Equal ends would divide by zero, so they give target1; a descending range works too: 3 on
  // 10..0 gives t = 0.7.
  if (current1 != current2) t = std::clamp((val - current1) / (current2 - current1), 0.f, 1.f);
  return target1 + (target2 - target1) * t;
}
