/*
 * Answers the bot's questions about the scene through cached handles. Refresh finds the single
 * objects and reruns each lookup that All has registered, and the accessors read what those
 * handles hold. Until a player is found, coins read 0 and the position is the origin. The zone
 * queries flatten trigger bounds onto the ground, and NextStep turns a distant target into the
 * next point to steer to.
 */
#include "bot/BotWorld.h"

#include "minigames/CleaningGameManager.h"
#include "platform/engine/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"
#include "ui/AwayPopUp.h"
#include "ui/Screens.h"

namespace {

// A path corner this close counts as reached.
constexpr float kCornerReached = 0.35f;
// How far off the walk mesh a point may lie and still be snapped onto it.
const ws::Vec3 kMeshReach{3.f, 2.f, 3.f};

// The scene's one T (placed objects count even while switched off).
template <class T>
void FindOne(const ws::Scene& scene, ws::Ref<T>* slot) {
  // The scene is searched only while the handle is empty, so a found object is kept until it is
  // gone.
  if (slot->get()) return;
  std::vector<T*> found = scene.FindObjectsOfType<T>(true);
  if (!found.empty()) *slot = found.front()->template ref<T>();
}

}  // namespace

void BotWorld::Refresh() {
  FindOne(scene_, &player_);
  FindOne(scene_, &cleaning_game_);
  FindOne(scene_, &main_menu_);
  FindOne(scene_, &level_complete_);
  FindOne(scene_, &game_over_);
  FindOne(scene_, &away_);
  // Each lookup refills its vector in place: references handed out by All stay valid, but a loop
  // over one must not span a Refresh.
  for (auto& [type, kind] : kinds_) kind.look_up(scene_);
}

double BotWorld::now() const { return scene_.clock().time; }

PlayerController* BotWorld::player() const { return player_.get(); }

int BotWorld::coins() const {
  PlayerController* p = player();
  return p ? p->coin() : 0;
}

ws::Vec3 BotWorld::playerPosition() const {
  PlayerController* p = player();
  return p ? p->transform().position() : ws::Vec3(0.f);
}

bool BotWorld::cleaning() const {
  const PlayerController* p = player();
  return p && p->isCleanning;
}

CleaningGameManager* BotWorld::cleaningGame() const { return cleaning_game_.get(); }

// An entry may be null when a screen's button handle is empty; TapPoint accepts that.
std::vector<const ws::Button*> BotWorld::screenButtons() const {
  std::vector<const ws::Button*> out;
  if (const MainMenuScreen* s = main_menu_.get()) out.push_back(s->Start_btn.get());
  if (const LevelCompleteScreen* s = level_complete_.get()) out.push_back(s->Next_btn.get());
  if (const GameOverScreen* s = game_over_.get()) out.push_back(s->Retrybtn.get());
  if (const AwayPopUp* s = away_.get()) out.push_back(s->Collect_btn.get());
  return out;
}

std::optional<ws::Vec3> BotWorld::ZoneOf(const ws::GameObject& object, const std::string& tag) const {
  const ws::Collider* zone = nullptr;
  object.VisitComponentsInChildren<ws::Collider>([&](const ws::Collider* c) {
    if (!c->isTrigger || !c->isActiveAndEnabled()) return false;
    // With no tag only a trigger on the object itself counts, so a child's zone is not mistaken
    // for it; with a tag, children count too.
    if (tag.empty() ? &c->gameObject() != &object : !c->gameObject().CompareTag(tag)) return false;
    zone = c;
    return true;
  });
  if (!zone) return std::nullopt;
  const ws::Aabb box = zone->bounds();
  return ws::Vec3((box.min.x + box.max.x) * 0.5f, 0.f, (box.min.z + box.max.z) * 0.5f);
}

std::optional<FlatBox> BotWorld::TriggerOf(const ws::GameObject& object) const {
  const ws::Collider* zone = nullptr;
  object.VisitComponentsInChildren<ws::Collider>([&](const ws::Collider* c) {
    if (!c->isTrigger || !c->isActiveAndEnabled()) return false;
    zone = c;
    return true;
  });
  if (!zone) return std::nullopt;
  const ws::Aabb box = zone->bounds();
  return FlatBox{ws::Vec2(box.min.x, box.min.z), ws::Vec2(box.max.x, box.max.z)};
}

bool BotWorld::PlayerInside(const FlatBox& box) const {
  const ws::Vec3 at = playerPosition();
  // FlatBox is two-dimensional: its y holds the world's z. Edges count as inside.
  return at.x >= box.min.x && at.x <= box.max.x && at.z >= box.min.y && at.z <= box.max.y;
}

ws::Vec3 BotWorld::NextStep(const ws::Vec3& target) const {
  // Looked up afresh each frame: a walk kept from an earlier frame starts where the player was,
  // and would send it back there.
  const ws::Vec3 from = playerPosition();
  const ws::NavigationWorld* nav = ws::NavigationWorld::Find(scene_);
  // With no path found the target itself is returned, so the bot heads straight for it.
  if (!nav || !nav->mesh() || !nav->mesh()->FindPath(from, target, kMeshReach, &path_)) return target;
  // With corners 0.2 and 1.5 metres away, the first is skipped as reached and the second returned.
  for (size_t i = 1; i < path_.size(); ++i)  // corner 0 is where the player stands
    if (FlatDistance(path_[i], from) > kCornerReached) return path_[i];
  return target;
}
