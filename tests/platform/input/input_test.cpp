// Input as the game reads it: key axes, keys pressed this frame, debug keys, pointer events.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "scene/RunState.h"

namespace {

using ws::Input;
using ws::Key;
using ws::Vec2;

// Feeds raw key, stick and pointer events into Input and reads back what the game would see. All
// of that state is reached through static calls and outlives a single test, so the fixture resets
// it and switches debug keys off both before and after each one. Presses made this frame last
// until EndFrame, held keys and pointers last until they are let go or Reset, and event serials
// run on across both.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws::ResetRunState();
    Input::SetDebugKeys(false);
  }
  void TearDown() override {
    ws::ResetRunState();
    Input::SetDebugKeys(false);
  }
};

TEST_F(InputTest, KeyAxesFromWasdAndArrowsAreAtMostOneLong) {
  // W and D add up to (1, 1), about 1.414 long; scaled back to length 1 that is 0.7071 on each
  // axis.
  constexpr float kDiagonal = 0.70710678f;
  struct Case {
    std::string name;
    std::vector<Key> keys;
    Vec2 axes;
  };
  const std::vector<Case> cases = {
      {"W", {Key::kW}, {0.f, 1.f}},
      {"S", {Key::kS}, {0.f, -1.f}},
      {"left arrow", {Key::kLeft}, {-1.f, 0.f}},
      {"W and D", {Key::kW, Key::kD}, {kDiagonal, kDiagonal}},
      {"down and left arrows", {Key::kDown, Key::kLeft}, {-kDiagonal, -kDiagonal}},
      {"W and up arrow together", {Key::kW, Key::kUp}, {0.f, 1.f}},
      {"W and S cancel", {Key::kW, Key::kS}, {0.f, 0.f}},
      {"space moves nothing", {Key::kSpace}, {0.f, 0.f}},
  };
  for (const Case& c : cases) {
    // Lets go of the previous row's keys; W left held from the first row would cancel S in the
    // second.
    Input::Reset();
    for (Key k : c.keys) Input::SetKey(k, true);
    Vec2 got = Input::KeyAxes();
    EXPECT_NEAR(got.x, c.axes.x, 1e-5f) << c.name;
    EXPECT_NEAR(got.y, c.axes.y, 1e-5f) << c.name;
  }
}

TEST_F(InputTest, KeyDownAndPointerBeganLastOnlyUntilTheFrameEnds) {
  Input::SetKey(Key::kSpace, true);
  Input::PointerDown({10.f, 20.f});
  EXPECT_TRUE(Input::GetKeyDown(Key::kSpace));
  EXPECT_TRUE(Input::PointerBeganThisFrame());
  Input::EndFrame();
  EXPECT_FALSE(Input::GetKeyDown(Key::kSpace));
  EXPECT_FALSE(Input::PointerBeganThisFrame());
  EXPECT_TRUE(Input::GetKey(Key::kSpace));
  EXPECT_TRUE(Input::PointerHeld());
  Input::SetKey(Key::kSpace, true);  // still held: not pressed again
  EXPECT_FALSE(Input::GetKeyDown(Key::kSpace));
}

TEST_F(InputTest, DebugKeysWorkOnlyWhenSwitchedOn) {
  Input::SetKey(Key::kDebugA, true);
  EXPECT_FALSE(Input::GetKey(Key::kDebugA));
  Input::SetDebugKeys(true);
  Input::SetKey(Key::kDebugA, true);
  EXPECT_TRUE(Input::GetKeyDown(Key::kDebugA));
  Input::SetDebugKeys(false);
  EXPECT_FALSE(Input::GetKey(Key::kDebugA));
}

TEST_F(InputTest, PointerEventsKeepTheirOrderAndSerials) {
  // Serials carry on from whatever earlier tests sent, so the checks below count from this value.
  uint64_t before = Input::LastEventSerial();
  Input::PointerDown({1.f, 1.f}, 0);
  Input::PointerDown({5.f, 5.f}, 1);
  Input::PointerDown({2.f, 2.f}, 0);  // already held: a move
  Input::PointerUp({3.f, 3.f}, 0);
  Input::PointerUp({9.f, 9.f}, 7);  // never pressed: nothing
  const auto& events = Input::PointerEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2].kind, ws::PointerEvent::Kind::kMove);
  EXPECT_EQ(events[3].kind, ws::PointerEvent::Kind::kUp);
  // The repeated press of pointer 0 takes before + 3 as a move, and the release takes before + 4.
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].serial, before + 1 + i);
  EXPECT_TRUE(Input::PointerHeld(1));
  EXPECT_FALSE(Input::PointerHeld(0));
  EXPECT_EQ(Input::PointerPosition(), Vec2(5.f, 5.f));  // the finger still down

  Input::Reset();  // lets go of everything, but serials never repeat
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_TRUE(Input::PointerEvents().empty());
  Input::PointerDown({1.f, 1.f});
  // The fifth number, so neither the ignored release of pointer 7 nor the Reset changed the count.
  EXPECT_EQ(Input::PointerEvents().back().serial, before + 5);
}

TEST_F(InputTest, BadValuesAreClampedOrIgnored) {
  Input::SetStick({3.f, 3.f});
  // (3, 3) is about 4.24 long and comes back cut to length 1.
  EXPECT_NEAR(glm::length(Input::StickAxes()), 1.f, 1e-5f);
  Input::SetStick({NAN, 0.f});
  EXPECT_EQ(Input::StickAxes(), Vec2(0.f, 0.f));
  Vec2 screen = Input::ScreenSize();
  Input::SetScreenSize({0.f, 0.f});  // a minimised window
  EXPECT_GT(Input::ScreenSize().x, 0.f);
  Input::SetScreenSize(screen);
  // One NaN coordinate is enough for the whole press to be dropped.
  Input::PointerDown({NAN, 1.f});
  EXPECT_FALSE(Input::PointerHeld());
}

}  // namespace
