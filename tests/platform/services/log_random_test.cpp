/*
 * Checks logging and random numbers, both of which keep shared static state. The log tests attach
 * a capture and compare exact lines and counts, one of them through a file as well; the fixture
 * closes the file and undoes the quiet setting afterwards. The random tests pin a seeded sequence
 * to known values, restart the shared one by reseeding, and draw many times to see that the bounds
 * hold.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace ws {
namespace {

class LogTest : public ::testing::Test {
 protected:
  LogTest() { Log::SetQuiet(true); }
  ~LogTest() override {
    // Closing comes before the delete. A test that opened no file passes through here too, and
    // removing a missing file merely returns an error.
    Log::CloseFile();
    Log::SetQuiet(false);
    std::remove(file_.c_str());
  }
  const std::string file_ = ::testing::TempDir() + "ws-log-test.log";
};

TEST_F(LogTest, LinesReachTheFileAndListenersAndErrorsAreCounted) {
  std::remove(file_.c_str());
  ASSERT_TRUE(Log::OpenFile(file_));
  // Other tests may have logged errors already, so only the difference counts.
  const std::size_t errors_before = Log::ErrorLines();
  {
    ScopedLogCapture capture;
    Log::Info("station opened");
    Log::Error("save is damaged");
    EXPECT_EQ(capture.Lines(LogLevel::kInfo), std::vector<std::string>{"station opened"});
    EXPECT_EQ(capture.Lines(LogLevel::kError), std::vector<std::string>{"save is damaged"});
  }
  Log::Info("after the capture ended");
  Log::CloseFile();
  EXPECT_EQ(Log::ErrorLines(), errors_before + 1);

  std::ifstream in(file_);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The third line is here though the capture was gone: file output does not depend on a listener.
  EXPECT_EQ(text, "info: station opened\nerror: save is damaged\ninfo: after the capture ended\n");
}

TEST_F(LogTest, ManyThreadsLoggingAtOnceLoseNoLine) {
  constexpr int kThreads = 8;
  constexpr int kLinesEach = 200;
  ScopedLogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kLinesEach; ++i) Log::Error("disk full");
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(capture.Count(LogLevel::kError), static_cast<std::size_t>(kThreads * kLinesEach));
}

TEST(RandomTest, ASeedGivesTheSameSequenceOnEveryPlatform) {
  // xoshiro256** seeded through splitmix64 from 42, worked out independently of this code. If
  // this changes, every recorded --seed run plays differently.
  RandomGenerator generator(42);
  EXPECT_EQ(generator.NextBits(), 0x15780b2e0c2ec716ULL);
  EXPECT_EQ(generator.NextBits(), 0x6104d9866d113a7eULL);
  EXPECT_EQ(generator.NextBits(), 0xae17533239e499a1ULL);

  Random::Seed(7);
  // Value and Range draw from one sequence, so the repeat has to call them in this same order.
  const float first = Random::Value();
  const int second = Random::Range(0, 1000);
  Random::Seed(7);
  EXPECT_EQ(Random::Value(), first) << "reseeding must restart the sequence";
  EXPECT_EQ(Random::Range(0, 1000), second);
}

TEST(RandomTest, EveryDrawStaysWithinItsBounds) {
  RandomGenerator generator(1);
  constexpr int kDraws = 20000;
  std::set<int> dice;
  for (int i = 0; i < kDraws; ++i) {
    const int die = generator.Range(1, 7);
    ASSERT_GE(die, 1);
    ASSERT_LT(die, 7);
    dice.insert(die);
    // The span INT_MAX - INT_MIN is 4294967295 and overflows an int, so the range has to be worked
    // out in a wider or unsigned type.
    const int wide = generator.Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
    const int negative = generator.Range(-3, -1);
    ASSERT_TRUE(negative == -3 || negative == -2);
    const float value = generator.Value();
    ASSERT_GE(value, 0.f);
    ASSERT_LE(value, 1.f);
    const float ranged = generator.Range(2.5f, 3.f);
    ASSERT_GE(ranged, 2.5f);
    ASSERT_LE(ranged, 3.f);
    // For floats a reversed range still spans both ends; for ints, as checked after the loop, it
    // gives the first argument.
    const float reversed = generator.Range(3.f, -1.f);
    ASSERT_GE(reversed, -1.f);
    ASSERT_LE(reversed, 3.f);
    ASSERT_FALSE(generator.Chance(0.f));
    ASSERT_TRUE(generator.Chance(1.f));
  }
  EXPECT_EQ(dice.size(), 6u) << "every face of a die should come up";
  EXPECT_EQ(generator.Range(5, 5), 5) << "an empty range gives its minimum";
  EXPECT_EQ(generator.Range(5, 3), 5);
  EXPECT_EQ(generator.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace ws
