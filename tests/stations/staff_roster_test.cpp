// A desk's runner binding: it reaches its runner while held, only one desk holds a runner, and
// the binding ends with it. The staff roster: a gate limit that registered is reached, one
// destroyed is not, and a scene without a roster makes none.
#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "stations/SecurityMachine.h"
#include "stations/StationRig.h"
#include "stations/StationSeams.h"

namespace {

using stationtest::Rig;

// The desk's side of a runner: what it was told.
struct FakeRunner : TicketRunnerSeam {
  // Minus one means never started. Zero would not do, since it is a value the tests pass as hid.
  int started_hid = -1;
  int updates = 0;
  void StartHelp(int hid, const std::shared_ptr<TicketFillerVO>&) override { started_hid = hid; }
  void UpdateValues(const std::shared_ptr<TicketFillerVO>&) override { ++updates; }
};

// Registers itself when it awakes, so the roster has to be in the scene before this component is
// added. Its level stays -1 until a call reaches it.
struct FakeGates : GateLimitSeam {
  int level = -1;
  void Awake() override { StaffRoster::Instance()->AddGateLimit(*this); }
  void UpdateMaxCOunt(int l) override { level = l; }
};

TEST(RunnerRegistration, TheDeskReachesItsRunnerWhileItHoldsTheBinding) {
  Rig rig;
  // Captures the log, so the refused second binding can be recognised by its message as well as by
  // its empty result.
  ws::ScopedLogCapture log;
  auto record = std::make_shared<TicketFillerVO>();
  auto* runner = rig.scene().CreateObject("Runner")->AddComponent<FakeRunner>();

  // The registration object owns the binding: calls go through it, and the runner counts as bound
  // for as long as it lives.
  RunnerRegistration binding = RunnerRegistration::Bind(runner->gameObject());
  EXPECT_TRUE(binding.StartHelp(2, record));
  EXPECT_TRUE(binding.UpdateValues(record));
  EXPECT_EQ(runner->started_hid, 2);
  EXPECT_EQ(runner->updates, 1);
  EXPECT_TRUE(runner->bound());

  // The refusal yields an empty registration that converts to false. The first binding keeps
  // working.
  RunnerRegistration second = RunnerRegistration::Bind(runner->gameObject());
  EXPECT_FALSE(second) << "a runner already working for a desk is not bound to another";
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "already works for a desk"));

  { RunnerRegistration moved = std::move(binding); }
  // The move handed the binding to the inner object, whose destruction at the end of the block
  // freed the runner.
  EXPECT_FALSE(runner->bound()) << "the binding ends with the registration that held it";
  // A registration that was moved from may still be called: it returns false and reaches nobody,
  // so the runner's count stays at 1.
  EXPECT_FALSE(binding.UpdateValues(record));
  EXPECT_EQ(runner->updates, 1);
  EXPECT_TRUE(RunnerRegistration::Bind(runner->gameObject())) << "a freed runner can be bound again";
}

TEST(RunnerRegistration, AGoneOrMissingRunnerIsNotReached) {
  Rig rig;
  ws::ScopedLogCapture log;
  auto record = std::make_shared<TicketFillerVO>();
  ws::GameObject* empty = rig.scene().CreateObject("NotARunner");
  // Binding an object without a runner logs an error and gives a registration whose calls return
  // false.
  EXPECT_FALSE(RunnerRegistration::Bind(*empty).StartHelp(0, record));
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "no ticket runner to bind"));

  auto* runner = rig.scene().CreateObject("Runner")->AddComponent<FakeRunner>();
  // A separate reference, used to read the runner's counter after the object has been marked for
  // destruction.
  ws::Ref<FakeRunner> kept = runner->ref<FakeRunner>();
  RunnerRegistration binding = RunnerRegistration::Bind(runner->gameObject());
  // No frame is stepped after this, so the object still exists in memory and the binding has to
  // notice the pending destruction itself.
  rig.scene().Destroy(&runner->gameObject());
  EXPECT_FALSE(binding.UpdateValues(record)) << "a runner destroyed this frame is no longer reached";
  EXPECT_EQ(kept->updates, 0);
}

TEST(StaffRoster, TheSecurityLevelReachesEveryLiveGateLimit) {
  Rig rig;
  // Created first, because both fake gates look up the roster while they are being added.
  rig.scene().CreateObject("Staff")->AddComponent<StaffRoster>();
  auto* kept = rig.scene().CreateObject("Gates")->AddComponent<FakeGates>();
  auto* dropped = rig.scene().CreateObject("OldGates")->AddComponent<FakeGates>();
  auto* machine = rig.scene().CreateObject("Machine")->AddComponent<SecurityMachine>();
  rig.scene().Destroy(&dropped->gameObject());  // still in memory until the frame ends

  // The level is handed on within this call: the test steps no frame before it reads the gates.
  machine->SetMachins(SMUpgradeVO{.capacityLevel = 2}, false);
  EXPECT_EQ(kept->level, 2) << "the security machine's level goes through the roster";
  EXPECT_EQ(dropped->level, -1) << "a gate limit destroyed this frame is not called";
}

TEST(StaffRoster, AStationWithoutARosterSkipsTheCallAndMakesNone) {
  Rig rig;
  ws::ScopedLogCapture log;
  stations::UpdateGateLimit(1);
  // Find reports a missing roster without making one, so this check cannot create what it is
  // looking for.
  EXPECT_EQ(StaffRoster::Find(), nullptr);
  // The log is checked too, because it would reveal a roster that had been made during the call.
  EXPECT_FALSE(log.Contains(ws::LogLevel::kInfo, "made on demand"));
}

}  // namespace
