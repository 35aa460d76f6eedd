// The player: joystick movement through the camera, facing, dust, the movement lock, the
// coin flights, the model rig, the see-through of walls and the camera tilt zone.
#include <gtest/gtest.h>

#include "core/Tags.h"
#include "core/TimingClass.h"
#include "persistence/DataManager.h"
#include "platform/engine/Scene.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "player/CameraHelpers.h"
#include "player/PlayerController.h"
#include "player/PlayerModelVO.h"
#include "support/WalkingPlayer.h"
#include "support/World.h"

namespace {

using ws::Vec3;

// Builds a named object with one primitive child, as a template.
class LambdaTemplate : public ws::ObjectTemplate {
 public:
  std::string name = "tpl";
  std::function<ws::GameObject*(ws::Scene&, ws::Transform*)> build;
  // Counts the calls to Build, so a test can tell how many copies were made even after the copies
  // themselves are gone.
  int built = 0;
  const std::string& TemplateName() const override { return name; }
  ws::GameObject* Build(ws::Scene& s, ws::Transform* parent) const override {
    // Build is const in the interface, so the count is raised through a cast. This holds as long
    // as the template object itself is not const, as with the make_shared ones below.
    ++const_cast<LambdaTemplate*>(this)->built;
    return build(s, parent);
  }
};

// The scene's player with a mover, an animator, dust, a joystick and a camera pitched 45°.
struct PlayerRig {
  // Declared first, so the scene exists before the constructor body asks for the player and
  // outlives the plain pointers below.
  wstest::World world;
  PlayerController* player;
  ws::GameObject* camera;
  ws::ParticleSystem* dust;

  // The world resets input (and every other run static) as it starts and ends.
  PlayerRig() {
    ws::Scene& s = world.scene();
    player = PlayerController::Instance();
    ws::GameObject& p = player->gameObject();
    p.transform().SetPosition({0.f, 1.f, 0.f});
    auto* mover = p.AddComponent<ws::CharacterMover>();
    player->characterController = mover->ref<ws::CharacterMover>();
    player->anim = p.AddComponent<ws::Animator>()->ref<ws::Animator>();
    dust = s.CreateObject("dust")->AddComponent<ws::ParticleSystem>();
    // A looping effect does not run out by itself, so when a test sees isPlaying() turn false, the
    // player has stopped it.
    dust->loop = true;
    player->foot1 = dust->ref<ws::ParticleSystem>();
    camera = wstest::SteerByStick(s, *player);
    world.Step(0.2);  // start step, settle on the ground
  }
  Vec3 pos() const { return player->transform().position(); }
};

// Leaves out height, so settling on the ground or stepping over it does not count as walking.
float HorizontalDistance(Vec3 a, Vec3 b) { return glm::length(ws::Vec2(a.x - b.x, a.z - b.z)); }

// The stick is turned through the camera and flattened to the ground. At a pitch of 45° screen-up
// keeps cos 45°, about 0.71, of its length, so one second at speed 5 covers about 3.55 units.
// Sideways is level already and covers the full 5.
TEST(PlayerMovement, ScreenUpFollowsTheCameraSoItIsSlowerThanSideways) {
  PlayerRig rig;
  rig.player->speed = 5.f;
  Vec3 start = rig.pos();
  ws::Input::SetStick({0.f, 1.f});
  rig.world.Step(1.0);
  float up = HorizontalDistance(rig.pos(), start);
  EXPECT_NEAR(up, 0.71f * 5.f, 0.15f) << "cos 45° of the speed";
  EXPECT_GT(rig.pos().z, start.z) << "screen-up walks away from the camera";

  // Measured afresh from here, so the first walk does not add to the sideways distance.
  start = rig.pos();
  ws::Input::SetStick({1.f, 0.f});
  rig.world.Step(1.0);
  EXPECT_NEAR(HorizontalDistance(rig.pos(), start), 5.f, 0.15f);
  EXPECT_GT(rig.pos().x, start.x);
}

TEST(PlayerMovement, WallsStopThePlayerWhoSlidesAlongThem) {
  PlayerRig rig;
  ws::GameObject* wall = rig.world.scene().CreateObject("wall");
  // The wall is 0.4 thick around z = 2, so its near face is at 1.8. Taking off another 0.4 for the
  // capsule, the player's centre must stay below z = 1.4. The wall spans x from -5 to 5, so the
  // slide past x = 3 can happen in front of it.
  wall->transform().SetPosition({0.f, 1.5f, 2.f});
  wall->transform().SetLocalScale({10.f, 3.f, 0.4f});
  wall->AddComponent<ws::BoxCollider>();
  ws::GameObject* floor = rig.world.scene().CreateObject("floor");
  // Its top face lies at -0.5 + 0.5 = 0, ground height, so the mover touches it all the time while
  // walking.
  floor->transform().SetPosition({0.f, -0.5f, 0.f});
  floor->transform().SetLocalScale({40.f, 1.f, 40.f});
  floor->AddComponent<ws::BoxCollider>();  // under the feet: never in the way
  // A level camera takes the pitch out of the steering: screen-up is now straight along +z, square
  // to the wall, and only the x part of the push can carry on.
  rig.camera->transform().SetEulerAngles({0.f, 0.f, 0.f});
  ws::Input::SetStick({0.7f, 0.7f});  // up and right, into the wall
  rig.world.Step(1.5);
  EXPECT_LT(rig.pos().z, 2.f - 0.2f - 0.4f) << "the capsule stays on its side of the wall";
  EXPECT_GT(rig.pos().x, 3.f) << "and slides along it";
}

TEST(PlayerMovement, DustStopsTheFrameTheStickIsReleasedAndFacingIsKept) {
  PlayerRig rig;
  ws::Input::SetStick({1.f, 0.f});
  rig.world.Step(0.5);
  EXPECT_TRUE(rig.dust->isPlaying());
  EXPECT_TRUE(rig.player->IsPArticle);
  ws::Quat facing = rig.player->transform().rotation();
  EXPECT_NEAR(ws::Angle(facing, ws::LookRotation({1.f, 0.f, 0.f})), 0.f, 2.f) << "faces the way it walks";
  ws::Input::SetStick({0.f, 0.f});
  // Exactly one frame, because the dust has to end in the same frame that reads the empty stick,
  // not after a fade or a delay.
  rig.world.Frames(1);
  EXPECT_FALSE(rig.dust->isPlaying());
  EXPECT_FALSE(rig.player->IsPArticle);
  // Half a second more gives a slow turn back to some default facing time to show up.
  rig.world.Step(0.5);
  EXPECT_NEAR(ws::Angle(rig.player->transform().rotation(), facing), 0.f, 0.01f);
}

// Dust and turning answer to different limits. A push of 0.05 gives an input of 0.05 * 5 = 0.25,
// enough for dust, while the steering vector of length 0.05 is too short to turn the player.
TEST(PlayerMovement, ATinyPushPlaysDustWithoutTurning) {
  PlayerRig rig;
  ws::Quat facing = rig.player->transform().rotation();
  ws::Input::SetStick({0.05f, 0.f});  // 0.25 of input, a 0.05 long steering vector
  rig.world.Step(0.3);
  EXPECT_TRUE(rig.dust->isPlaying());
  EXPECT_NEAR(ws::Angle(rig.player->transform().rotation(), facing), 0.f, 0.01f);
}

// The lock holds the body, not the reading of the stick. The animator still gets the full push of
// 1 * 5 = 5, so code that relies on this parameter sees the input while the player stands still.
TEST(PlayerMovement, LockedMovementStillReportsTheStick) {
  PlayerRig rig;
  rig.player->isPlayerMovementStop = true;
  Vec3 start = rig.pos();
  ws::Input::SetStick({0.f, 1.f});
  rig.world.Step(0.5);
  EXPECT_NEAR(rig.player->anim->GetFloat(anims::kPlayerInput), 5.f, 1e-4f);
  EXPECT_LT(HorizontalDistance(rig.pos(), start), 1e-3f);
}

// The stick is not touched, so the walk of 5 units (4 across, 3 forward) comes from GoPlayerInside
// alone. The lock must hold at 1.0 s and be off at 2.1 s, which brackets the moment of arrival.
TEST(PlayerMovement, GoPlayerInsideWalksThereLockedThenHandsBackControl) {
  PlayerRig rig;
  ws::GameObject* inside = rig.world.scene().CreateObject("inside");
  inside->transform().SetPosition({4.f, 1.f, 3.f});
  rig.player->PlayerPoseInside = inside->ref();
  rig.player->GoPlayerInside();
  EXPECT_TRUE(rig.player->isPlayerMovementStop);
  // Checked before a frame has run: the record says inside from the start of the walk, not from
  // the arrival.
  EXPECT_TRUE(DataManager::Instance()->data.isPlayerInside);
  rig.world.Step(1.0);
  EXPECT_TRUE(rig.player->isPlayerMovementStop);
  rig.world.Step(1.1);
  EXPECT_FALSE(rig.player->isPlayerMovementStop);
  EXPECT_LT(HorizontalDistance(rig.pos(), inside->transform().position()), 0.05f);
}

TEST(PlayerCoins, OneNoteFliesForEveryFiveCoinsPaid) {
  PlayerRig rig;
  auto tpl = std::make_shared<LambdaTemplate>();
  tpl->build = [](ws::Scene& s, ws::Transform* parent) { return s.CreateObject("note", parent); };
  rig.player->noteTemplate = tpl;
  ws::GameObject* pad = rig.world.scene().CreateObject("pad");
  // No frame runs between the calls, so both notes must be built within movingMOny itself. Twelve
  // calls pass 5 and 10 and leave two over, which build nothing, while the haptic index moves at
  // each call.
  for (int i = 0; i < 12; ++i) rig.player->movingMOny(pad->transform());
  EXPECT_EQ(tpl->built, 2) << "at the 5th and the 10th coin";
  EXPECT_EQ(rig.player->hapticIndex, 12);
  rig.world.Step(0.4);
  EXPECT_EQ(rig.world.scene().Find("note"), nullptr) << "notes are gone 0.35 s after they appear";
}

TEST(PlayerModel, TheModelIsBuiltAtWakeAndRiggedWithTheAnchorValues) {
  wstest::World world(wstest::WorldOptions{.load = false});
  ws::Scene& s = world.scene();
  // Bank, player and references are all wired between BeginLoad and EndLoad, so the player finds
  // them complete when it wakes and builds its model.
  s.BeginLoad();
  auto model = std::make_shared<LambdaTemplate>();
  model->build = [](ws::Scene& sc, ws::Transform* parent) {
    ws::GameObject* root = sc.CreateObject("model", parent);
    auto* rig = root->AddComponent<PlayerModelVO>();
    // Set on the rig component only. The transform keeps its own scale until the player copies
    // this value over, which the check for 1.3 below proves.
    rig->LocalScale = 1.3f;
    rig->_anim = root->AddComponent<ws::Animator>()->ref<ws::Animator>();
    rig->LeftFoot = sc.CreateObject("LeftFoot", &root->transform())->ref();
    rig->RIghtFoot = sc.CreateObject("RIghtFoot", &root->transform())->ref();
    rig->MoneyObejct = sc.CreateObject("Chest", &root->transform())->ref();
    return root;
  };
  s.CreateObject("bank")->AddComponent<PlayerModelBank>()->Characters = {model};
  ws::GameObject* p = s.CreateObject("Player");
  auto* pc = p->AddComponent<PlayerController>();
  pc->moneyTrans = s.CreateObject("moneyTrans")->ref();
  pc->Vacume = s.CreateObject("vacuum")->ref();
  s.EndLoad();

  ASSERT_TRUE(pc->currentPlayer);
  EXPECT_EQ(pc->currentPlayer->transform().parent(), &p->transform());
  EXPECT_FLOAT_EQ(pc->currentPlayer->transform().localScale().x, 1.3f);
  EXPECT_EQ(pc->anim, pc->c_player->_anim);
  ws::Transform& money = pc->moneyTrans->transform();
  // The money anchor was created at the scene root, so this parent shows that waking moved it
  // under the model's MoneyObejct.
  EXPECT_EQ(money.parent()->gameObject().name, "Chest");
  EXPECT_FLOAT_EQ(money.localScale().x, 0.10771f);
  EXPECT_NEAR(glm::length(money.localPosition() - Vec3(0.001f, 0.017f, -0.013f)), 0.f, 1e-6f);
  EXPECT_FALSE(pc->Vacume->activeSelf()) << "the vacuum hides until cleaning";
  EXPECT_FLOAT_EQ(pc->Vacume->transform().localScale().x, 2.435f);
}

// A wall between the camera and the player, tagged for see-through or not.
ws::MeshRenderer* Wall(ws::Scene& s, float z, bool see_through) {
  ws::GameObject* w = s.CreateObject(see_through ? "glass" : "solid");
  if (see_through) w->tag = tags::kSeeThrough;
  w->transform().SetPosition({0.f, 1.f, z});
  w->transform().SetLocalScale({6.f, 4.f, 0.2f});
  w->AddComponent<ws::BoxCollider>();
  auto* r = w->AddComponent<ws::MeshRenderer>();
  // The test compares the alpha of two walls, so each needs its own material; a shared one would
  // fade both.
  r->OwnMaterial();
  return r;
}

// The player keeps hold of one faded wall at a time. Another tagged wall hit first neither fades
// nor releases it; only a hit on something untagged, here the player, restores the alpha and
// clears raycastHitProcessed.
TEST(PlayerSeeThrough, OnlyTheNearerOfTwoWallsFadesUntilSomethingSolidIsHitFirst) {
  PlayerRig rig;
  ws::Scene& s = rig.world.scene();
  // Camera, walls and player share x = 0 and y = 1, so a level ray along +z meets the walls at z =
  // -6 and z = -3 before the player at 0.
  rig.camera->transform().SetPosition({0.f, 1.f, -10.f});
  rig.camera->transform().SetEulerAngles({0.f, 0.f, 0.f});
  rig.player->transform().SetPosition({0.f, 1.f, 0.f});
  ws::MeshRenderer* near_wall = Wall(s, -6.f, true);
  ws::MeshRenderer* far_wall = Wall(s, -3.f, true);
  rig.world.Frames(2);
  EXPECT_FLOAT_EQ(near_wall->material->color.a, 0.25f);
  EXPECT_FLOAT_EQ(far_wall->material->color.a, 1.f) << "one wall at a time";

  near_wall->gameObject().SetActive(false);  // now the far wall is hit first: still no swap
  rig.world.Frames(2);
  EXPECT_FLOAT_EQ(far_wall->material->color.a, 1.f);

  far_wall->gameObject().SetActive(false);  // the player itself is hit first
  rig.world.Frames(2);
  EXPECT_FLOAT_EQ(near_wall->material->color.a, 1.f) << "restored";
  EXPECT_FALSE(rig.player->raycastHitProcessed);
}

TEST(CameraTilt, WalkingThroughSwingsTheViewOnceEachWayAndASecondSwitchRestartsIt) {
  PlayerRig rig;
  ws::Scene& s = rig.world.scene();
  auto* follow = rig.camera->GetComponent<ws::Camera>();
  follow->followOffset = {5.f, 10.f, -8.f};
  ws::GameObject* zone = s.CreateObject("tilt");
  zone->transform().SetPosition({10.f, 1.f, 0.f});
  auto* box = zone->AddComponent<ws::BoxCollider>();
  box->isTrigger = true;
  // Around x = 10 the zone reaches from 9 to 11. The walks stop at 11.7 and 8.3, each 0.7 beyond a
  // face, so the player has fully left it. The 20 units of depth keep the path from missing it.
  box->size = {2.f, 4.f, 20.f};
  auto* tilt = zone->AddComponent<CamTiltController>();
  tilt->player = rig.player->gameObject().ref();
  tilt->cineCam = follow->ref<ws::Camera>();
  tilt->cineTransposer = follow->ref<ws::Camera>();

  rig.player->transform().SetPosition({8.f, 1.f, 0.f});
  ws::Input::SetStick({1.f, 0.f});
  ASSERT_TRUE(rig.world.StepUntil([&] { return rig.pos().x > 11.7f; }, 5.0));
  ws::Input::SetStick({0.f, 0.f});
  // Longer than the 0.9 s swing, so the checks read the end values and not a point on the way.
  rig.world.Step(1.0);
  EXPECT_NEAR(ws::Angle(rig.camera->transform().rotation(), ws::Euler(45.f, -32.9f, 0.f)), 0.f, 0.1f);
  EXPECT_NEAR(follow->followOffset.x, 8.1f, 1e-4f);

  ws::Input::SetStick({-1.f, 0.f});
  ASSERT_TRUE(rig.world.StepUntil([&] { return rig.pos().x < 8.3f; }, 5.0));
  ws::Input::SetStick({0.f, 0.f});
  rig.world.Step(1.0);
  EXPECT_NEAR(ws::Angle(rig.camera->transform().rotation(), ws::Euler(60.f, -20.f, 0.f)), 0.f, 0.1f);
  // The way back ends at a fixed offset of 3.7, not at the 5 the camera started with.
  EXPECT_NEAR(follow->followOffset.x, 3.7f, 1e-4f);

  tilt->CHnageCam(true);
  rig.world.Step(0.3);
  float mid = follow->followOffset.x;
  tilt->CHnageCam(false);  // within 0.9 s: the running tweens stop, new ones start from here
  EXPECT_FLOAT_EQ(tilt->myFloat, mid);
  // Long enough for a leftover first swing to finish as well. If it still ran, it would fight the
  // new one and the offset would not rest at 3.7.
  rig.world.Step(1.0);
  EXPECT_NEAR(follow->followOffset.x, 3.7f, 1e-4f);
}

}  // namespace
