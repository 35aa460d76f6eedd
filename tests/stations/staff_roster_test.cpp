// The staff roster: a runner or a gate limit that registered is reached, one that never
// registered or was destroyed is not, and a scene without a roster makes none.
#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "stations/SecurityMachine.h"
#include "stations/StationRig.h"
#include "stations/StationSeams.h"

namespace {

using stationtest::Rig;

// Registers itself when it wakes, as a real runner would.
struct FakeRunner : TicketRunnerSeam {
  int started_hid = -1;
  int updates = 0;
  void Awake() override { StaffRoster::Instance()->AddRunner(*this); }
  void StartHelp(int hid, const std::shared_ptr<TicketFillerVO>&) override { started_hid = hid; }
  void UpdateValues(const std::shared_ptr<TicketFillerVO>&) override { ++updates; }
};

struct FakeGates : GateLimitSeam {
  int level = -1;
  void Awake() override { StaffRoster::Instance()->AddGateLimit(*this); }
  void UpdateMaxCOunt(int l) override { level = l; }
};

// A runner whose seam never registered.
struct StrayRunner : FakeRunner {
  void Awake() override {}
};

template <class R>
R* Runner(Rig& rig) {
  return rig.scene().CreateObject("Runner")->AddComponent<R>();
}

TEST(StaffRoster, OnlyARegisteredLiveRunnerIsReached) {
  Rig rig;
  rig.scene().CreateObject("Staff")->AddComponent<StaffRoster>();
  auto record = std::make_shared<TicketFillerVO>();
  FakeRunner* hired = Runner<FakeRunner>(rig);
  FakeRunner* stranger = Runner<StrayRunner>(rig);
  FakeRunner* gone = Runner<FakeRunner>(rig);

  stations::StartRunner(hired->gameObject(), 2, record);
  stations::UpdateRunner(hired->gameObject(), record);
  EXPECT_EQ(hired->started_hid, 2);
  EXPECT_EQ(hired->updates, 1);

  EXPECT_FALSE(StaffRoster::Find()->StartHelp(stranger->gameObject(), 2, record));
  EXPECT_EQ(stranger->started_hid, -1) << "a runner that never registered is not a member";

  ws::Ref<FakeRunner> gone_ref = gone->ref<FakeRunner>();
  ws::GameObject& gone_object = gone->gameObject();
  EXPECT_TRUE(StaffRoster::Find()->UpdateValues(gone_object, record));
  rig.scene().Destroy(&gone_object);
  EXPECT_FALSE(StaffRoster::Find()->UpdateValues(gone_object, record))
      << "a runner destroyed this frame is no longer reached";
  EXPECT_EQ(gone_ref->updates, 1);
}

TEST(StaffRoster, TheSecurityLevelReachesEveryLiveGateLimit) {
  Rig rig;
  rig.scene().CreateObject("Staff")->AddComponent<StaffRoster>();
  auto* kept = rig.scene().CreateObject("Gates")->AddComponent<FakeGates>();
  auto* dropped = rig.scene().CreateObject("OldGates")->AddComponent<FakeGates>();
  auto* machine = rig.scene().CreateObject("Machine")->AddComponent<SecurityMachine>();
  rig.scene().Destroy(&dropped->gameObject());  // still in memory until the frame ends

  machine->SetMachins(SMUpgradeVO{.capacityLevel = 2}, false);
  EXPECT_EQ(kept->level, 2) << "the security machine's level goes through the roster";
  EXPECT_EQ(dropped->level, -1) << "a gate limit destroyed this frame is not called";
}

TEST(StaffRoster, AStationWithoutARosterSkipsTheCallAndMakesNone) {
  Rig rig;
  ws::ScopedLogCapture log;
  stations::UpdateGateLimit(1);
  auto* runner = rig.scene().CreateObject("Runner");
  stations::StartRunner(*runner, 0, std::make_shared<TicketFillerVO>());
  EXPECT_EQ(StaffRoster::Find(), nullptr);
  EXPECT_FALSE(log.Contains(ws::LogLevel::kInfo, "made on demand"));
}

}  // namespace
