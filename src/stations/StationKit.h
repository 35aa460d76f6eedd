#pragma once
// What the stations share: the serve meter's end test, the level models, the
// serving spot the player is snapped onto, floor plate looks and the line that
// every station with passengers keeps.
#include <algorithm>
#include <vector>

#include "core/Tags.h"
#include "passengers/AI.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/MeshRenderer.h"

namespace stations {

inline constexpr ws::Vec4 kPlateGreen{0.f, 1.f, 0.f, 1.f};
inline constexpr ws::Vec4 kPlateWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr const char* kPlayerTag = tags::kPlayer;

// Fifty steps of 0.02 add up to a hair under 1 in float; the meter counts them as full.
inline constexpr float kMeterSlack = 1e-4f;
bool MeterFull(float value);

bool TutorialComplete();

// Hides every model of both lists and shows the one of `level` (premium when `special`).
void ShowLevelModel(const std::vector<ws::Ref<ws::GameObject>>& normal,
                    const std::vector<ws::Ref<ws::GameObject>>& premium, int level, bool special);

// The player steps onto a serving spot: its collider is off while it is moved there and turned
// to face the counter, and on again once the turn is done.
void SnapPlayerToSpot(ws::GameObject* spot, float facing_y);

void SetPlateColor(ws::MeshRenderer* plate, const ws::Vec4& color);
// Scale and colour of a floor plate, tweened together (the paper stations).
void TweenPlate(ws::GameObject* plate, float scale, const ws::Vec4& color, float seconds, int id);

// Shows or hides an object's mesh without touching its children.
void ShowMesh(ws::GameObject* object, bool on);
void SetActive(const ws::Ref<ws::GameObject>& object, bool on);

// Drops passengers that have left the station from a list.
void PruneGone(std::vector<ws::Ref<AI>>& list);
bool RemoveFirst(std::vector<ws::Ref<AI>>& list, const AI* ai);

// The served passenger leaves the line and the front of the served-next list; the line moves up.
template <class Station>
void LeaveLineServed(Station& s, const ws::Ref<AI>& served) {
  RemoveFirst(s._AIs, served.get());
  if (!s._AIsConected.empty() && s._AIsConected.front() == served)
    s._AIsConected.erase(s._AIsConected.begin());
  s.ResetPoses();
}

// A passenger joins the back of a line: its stand position, or null when the line is full.
template <class Station>
ws::Transform* JoinLine(Station& s, AI* ai) {
  if (!ai || s._AIs.size() >= s.StandPositions.size()) return nullptr;
  s._AIs.push_back(ai->template ref<AI>());
  ws::GameObject* stand = s.StandPositions[s._AIs.size() - 1].get();
  return stand ? &stand->transform() : nullptr;
}

// Those who have waited in the line longer than `longest` seconds on the coffee branch's clock
// leave it for the security waiting area; the line moves up behind them.
template <class Station>
void SendLongWaitsToSecurity(Station& s, float longest) {
  std::vector<ws::Ref<AI>> leaving;
  for (const ws::Ref<AI>& r : s._AIs)
    if (r && r->BranchWait() > longest) leaving.push_back(r);
  if (leaving.empty()) return;
  for (const ws::Ref<AI>& r : leaving) {
    RemoveFirst(s._AIs, r.get());
    RemoveFirst(s._AIsConected, r.get());
    r->JoinSecurityWaiting();
  }
  s.ResetPoses();
}

// After a serve everyone left moves up one place; the last place stays where it was.
template <class Station>
void MoveLineUp(Station& s) {
  if (s.StandPositions.empty()) return;
  const size_t places = std::min(s._AIs.size(), s.StandPositions.size() - 1);
  for (size_t i = 0; i < places; ++i) {
    AI* ai = s._AIs[i].get();
    ws::GameObject* stand = s.StandPositions[i].get();
    if (ai && stand) ai->SetSequrityPos(&stand->transform());
  }
}

}  // namespace stations
