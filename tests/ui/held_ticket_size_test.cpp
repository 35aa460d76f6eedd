// A ticket reads as a hand-sized card wherever the station holds one: on the
// player's stack, on the printer's tray, on a desk and in a passenger's hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "passengers/AI.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "player/PlayerController.h"
#include "scene/TemplateBank.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "support/OpenStation.h"
#include "support/World.h"

namespace {

// Longest and shortest world edge of everything a ticket draws.
struct Extent {
  float longest = 0.f;
  float thinnest = 0.f;
};

Extent WorldExtent(ws::GameObject& ticket) {
  ws::Vec3 lo{1e9f}, hi{-1e9f};
  for (ws::MeshRenderer* r : ticket.GetComponentsInChildren<ws::MeshRenderer>(true)) {
    for (int corner = 0; corner < 8; ++corner) {
      const ws::Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                           corner & 4 ? 0.5f : -0.5f};
      const ws::Vec3 p = r->gameObject().transform().TransformPoint(local);
      lo = ws::Vec3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = ws::Vec3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  const ws::Vec3 size = hi - lo;
  return {std::max({size.x, size.y, size.z}), std::min({size.x, size.y, size.z})};
}

// A card a hand holds: a palm to a forearm across, at most a few centimetres thick.
constexpr float kHandSizedMin = 0.12f;
constexpr float kHandSizedMax = 0.45f;
constexpr float kThickestCard = 0.1f;

ws::GameObject* Place(ws::Scene& scene, const ws::ObjectTemplate& ticket, ws::GameObject& parent,
                      const ws::Vec3& scale, const ws::Vec3& euler) {
  ws::GameObject* t = scene.Instantiate(ticket);
  t->transform().SetParent(&parent.transform(), false);
  t->transform().SetLocalPosition(ws::Vec3(0.f));
  t->transform().SetLocalEulerAngles(euler);
  t->transform().SetLocalScale(scale);
  return t;
}

}  // namespace

TEST(HeldTicket, EveryHolderShowsAHandSizedCard) {
  wstest::World world(wstest::WorldOptions{.station = true});
  world.Frames(1);
  wstest::OpenStation(world);  // every station bought, the player inside
  ws::Scene& scene = world.scene();
  auto generators = scene.FindObjectsOfType<TicketGenerator>(true);
  auto desks = scene.FindObjectsOfType<TicketMachine>(true);
  ASSERT_FALSE(generators.empty());
  ASSERT_FALSE(desks.empty());
  TicketGenerator& printer = *generators.front();
  ASSERT_TRUE(printer._ticket && printer.parentObject);
  PlayerController* player = PlayerController::Instance();
  ASSERT_TRUE(player && player->TicketTrans);
  ASSERT_TRUE(desks.front()->TicketPose);

  ws::TemplateBank bank(std::string(WS_ASSETS_DIR) + "/templates");
  auto passenger_template = bank.Get("passenger");
  ASSERT_TRUE(passenger_template);
  AI* passenger = scene.Instantiate(*passenger_template)->GetComponent<AI>();
  ASSERT_TRUE(passenger && passenger->ticketTrans);

  // The scales each holder gives a ticket it takes (the stack's, the printer's,
  // the desk keeps the stack's, the hand's).
  const ws::Vec3 carried{16.f, 48.f, 16.f};
  struct Case {
    const char* holder;
    ws::GameObject* parent;
    ws::Vec3 scale;
    ws::Vec3 euler;
  } cases[] = {
      {"player's stack", player->TicketTrans.get(), carried, ws::Vec3(0.f)},
      {"printer's tray", printer.parentObject.get(), ws::Vec3{1.f, 3.f, 1.f}, ws::Vec3(0.f)},
      {"desk", desks.front()->TicketPose.get(), carried, ws::Vec3{0.f, -90.f, 0.f}},
      {"passenger's hand", passenger->ticketTrans.get(), ws::Vec3(AI::kTicketScale),
       ws::Vec3{-90.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    const Extent e = WorldExtent(*Place(scene, *printer._ticket, *c.parent, c.scale, c.euler));
    EXPECT_GE(e.longest, kHandSizedMin) << c.holder;
    EXPECT_LE(e.longest, kHandSizedMax) << c.holder;
    EXPECT_LE(e.thinnest, kThickestCard) << c.holder;
  }
}
