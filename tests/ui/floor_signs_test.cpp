// The station's area signs as the follow camera frames them while the player
// works in that area, in both of its views (the usual one and the steep one a
// walk past the gates leaves it in): each one whole on the window, below the
// HUD, and not covered by a "full" badge or a pillar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Shapes.h"
#include "platform/ui/Ui.h"
#include "player/CameraHelpers.h"
#include "support/OpenStation.h"
#include "support/World.h"
#include "ui/ScreenShot.h"

namespace {

constexpr float kEdge = 4.f;        // pixels kept clear at the window's edges
constexpr float kHudBottom = 80.f;  // the coin panel and level bar end here, at 540 x 960

// Where the player stands to work at a spot: the middle of its trigger, or the object itself.
ws::Vec3 StandAt(const ws::GameObject& spot) {
  ws::Vec3 at = spot.transform().position();
  if (const auto* zone = spot.GetComponent<ws::Collider>()) {
    const ws::Aabb b = zone->bounds();
    at = (b.min + b.max) * 0.5f;
  }
  at.y = 0.f;
  return at;
}

struct Area {
  const char* sign;
  std::vector<const char*> spots;
};

}  // namespace

TEST(FloorSigns, EachAreaSignIsWholeAndUncoveredWhereThePlayerWorks) {
  wstest::World world(wstest::WorldOptions{.station = true});
  world.Frames(1);
  wstest::OpenStation(world);  // every station bought, the player inside
  ws::Scene& scene = world.scene();
  ws::GameObject* camera = scene.FindIncludingInactive("PlayerCamera");
  ASSERT_TRUE(camera && camera->GetComponent<ws::Camera>());
  const ws::Camera& follow = *camera->GetComponent<ws::Camera>();

  // What may cover a sign: the "full" badges (shown or not) and the pillars.
  std::vector<const ws::Canvas*> badges;
  for (const ws::Canvas* c : scene.FindObjectsOfType<ws::Canvas>(true))
    if (c->renderMode == ws::Canvas::Mode::kWorldSpace && c->gameObject().name == "Full")
      badges.push_back(c);
  std::vector<const ws::MeshRenderer*> pillars;
  for (const ws::MeshRenderer* r : scene.FindObjectsOfType<ws::MeshRenderer>(true))
    for (const ws::Transform* t = &r->gameObject().transform(); t; t = t->parent())
      if (t->gameObject().name.find("Pillar") != std::string::npos) {
        pillars.push_back(r);
        break;
      }
  ASSERT_FALSE(badges.empty());
  ASSERT_FALSE(pillars.empty());

  const std::vector<Area> areas = {
      {"Station/Signs/TicketsSign", {"Station/Stations/Desk1", "Station/Stations/Desk1/DropZone",
                                     "Station/Stations/Desk1/Money"}},
      {"Station/Signs/TicketsLabel", {"Station/Stations/Desk1", "Station/Stations/Desk1/DropZone",
                                      "Station/Stations/Desk1/Money"}},
      {"Station/Signs/PaperLabel", {"Station/Stations/TicketGenerator/Pickup",
                                    "Station/Stations/TicketGenerator/PaperPlacer", "Station/Stations/PaperMachine"}},
      {"Station/Stations/TicketGenerator/PaperPlacer/Sign", {"Station/Stations/TicketGenerator/PaperPlacer",
                                             "Station/Stations/TicketGenerator/Pickup"}},
      // The player starts by the paper corner: its first view shows where rolls come from.
      {"Station/Stations/PaperMachine/Sign", {"Station/Stations/PaperMachine", "Player"}},
      {"Station/Signs/SecurityLabel", {"Station/Stations/Security1", "Station/Stations/Security2",
                                       "Station/Stations/Security1/Money"}},
      {"Station/Signs/WaitingLabel", {"Station/Floors/WaitingArea", "Station/Stations/Security1",
                                      "Station/Stations/Security1/Money"}},
      {"Station/Signs/CoffeeLabel", {"Station/Floors/CoffeeShop"}},
      {"Station/Signs/SeatsLabel", {"Station/Floors/SeatArea"}},
  };
  struct FollowView {
    const char* name;
    ws::Vec3 euler;
    float offset_x;
  };
  const FollowView modes[] = {
      {"usual", CamTiltController::kNormalView, CamTiltController::kNormalOffsetX},
      {"steep", CamTiltController::kSteepView, CamTiltController::kSteepOffsetX}};
  for (const Area& area : areas) {
    ws::GameObject* sign_object = scene.FindIncludingInactive(area.sign);
    ASSERT_TRUE(sign_object) << area.sign;
    const ws::Canvas* sign = sign_object->GetComponent<ws::Canvas>();
    ASSERT_TRUE(sign) << area.sign;
    for (const char* spot_path : area.spots)
    for (const FollowView& mode : modes) {
      ws::GameObject* spot = scene.FindIncludingInactive(spot_path);
      ASSERT_TRUE(spot) << spot_path;
      ws::Vec3 offset = follow.followOffset;
      offset.x = mode.offset_x;
      const shot::View view{StandAt(*spot) + offset, ws::Euler(mode.euler), follow.fieldOfView};
      const shot::Box box = view.OfCanvas(*sign);
      const std::string where =
          std::string(area.sign) + " seen from " + spot_path + " (" + mode.name + " view)";
      EXPECT_TRUE(box.Inside(kEdge, kHudBottom, shot::kWidth - kEdge, shot::kHeight - kEdge))
          << where << ": x " << box.x0 << ".." << box.x1 << ", y " << box.y0 << ".." << box.y1;
      for (const ws::Canvas* badge : badges)
        EXPECT_FALSE(view.OfCanvas(*badge).Overlaps(box))
            << where << ": under " << badge->gameObject().transform().parent()->gameObject().name
            << "'s full badge";
      const float sign_distance = glm::length(sign->transform().position() - view.position);
      for (const ws::MeshRenderer* pillar : pillars) {
        const ws::Transform& part = pillar->gameObject().transform();
        const bool in_front = glm::length(part.position() - view.position) < sign_distance;
        EXPECT_FALSE(in_front && view.OfMesh(pillar->gameObject()).Overlaps(box))
            << where << ": behind " << part.parent()->gameObject().name << "/" << part.gameObject().name;
      }
    }
  }
}
