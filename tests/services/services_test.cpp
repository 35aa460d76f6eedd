// The outside services' local stand-ins: the event lines in the data folder, what the event
// facade logs, the size cap of the file, a folder that cannot be written, the starters and the
// update check that asks nothing where there is no store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GD.h"
#include "platform/sdk/AppStore.h"
#include "platform/sdk/EventLog.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "services/AnalyticsStarter.h"
#include "services/AppRating.h"
#include "services/AppUpdate.h"
#include "services/EventManager.h"
#include "services/SocialStarter.h"
#include "support/World.h"

namespace {

// The file's lines; the social service's start report (the frame starts it) is left out unless
// asked for.
std::vector<nlohmann::json> EventLines(const std::string& path, bool with_social = false) {
  std::vector<nlohmann::json> out;
  // A file that does not exist reads as no lines, so callers get an empty list instead of an
  // error.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions turned off, a bad line comes back as a discarded value, which fails the
    // check below without ending the test.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not a JSON object: " << line;
    // The discarded check must come before value(), which throws on anything but an object. A
    // broken line is still added to the result, so it counts in the callers' size checks.
    if (!with_social && !j.is_discarded() && j.value("service", "") == "social") continue;
    out.push_back(std::move(j));
  }
  return out;
}

// Adds an event facade to the test's own scene. The scene owns it, so the pointer is good only
// while that world lives.
EventManager* Events(wstest::World& world) {
  ws::GameObject* o = world.scene().CreateObject("EventManager");
  return o->AddComponent<EventManager>();
}

TEST(EventLines, EveryEventIsOneJsonObjectWithTimeEventAndParameters) {
  wstest::World world;
  EventManager* events = Events(world);
  events->ProgressionEvent(ProgressionStatus::Complete, "desk");
  events->DesignEvent("environment_upgrade:ticket_generator:money");
  events->DesignEvent("level", {{"index", "3"}});
  // AdEvent takes its extra parameters by pointer, so they need a named variable that lives
  // through the call.
  EventManager::Parameters error{{"error_code", "-1"}, {"error_message", "no fill"}};
  events->AdEvent(AdAction::FailedShow, AdType::RewardedVideo, "local", "RewardedVideo", &error);
  events->AttributionEvent("environment_upgrade", {{"upgrade_property", "ticket_generator"}});

  // The file is read while the world is still running, so each event must have reached the disk by
  // the time its call returns.
  const auto lines = EventLines(world.data_dir() + "/analytics.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& j : lines) {
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(j["time"].is_string());
    EXPECT_TRUE(j["event"].is_string());
    EXPECT_TRUE(j["parameters"].is_object());
  }
  EXPECT_EQ(lines[0]["parameters"]["status"], "complete");
  EXPECT_EQ(lines[0]["parameters"]["name"], "desk");
  EXPECT_EQ(lines[2]["parameters"]["index"], "3");
  EXPECT_EQ(lines[3]["parameters"]["action"], "failed_show");
  EXPECT_EQ(lines[3]["parameters"]["error_message"], "no fill");
  // Attribution events share the file with the analytics ones and are told apart by the service
  // field. The order of the lines is the order of the calls.
  EXPECT_EQ(lines[4]["service"], "attribution");
  EXPECT_EQ(lines[4]["event"], "environment_upgrade");
}

// What a pad without an event value sends when it completes.
TEST(EventLines, APadWithoutAnEventValueSendsEmptyTextInBothEvents) {
  wstest::World world;
  EventManager* events = Events(world);
  const std::string unset;
  events->ProgressionEvent(ProgressionStatus::Complete, unset);
  events->AttributionEvent(GD::EventKeys::ProgressComplete, {{"complete", unset}});
  const auto lines = EventLines(world.data_dir() + "/analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "progression");
  // A missing value is written as a key with empty text; the key is not left out.
  EXPECT_EQ(lines[0]["parameters"]["name"], "");
  EXPECT_EQ(lines[1]["event"], "progress_complete");
  EXPECT_EQ(lines[1]["parameters"]["complete"], "");
}

TEST(EventLines, LoggingFollowsIsLogEventsAndTheEventIsSentEitherWay) {
  for (bool log_events : {false, true}) {
    // A new world on each pass gives an empty data folder, so the count of one line below belongs
    // to this pass alone.
    wstest::World world;
    EventManager* events = Events(world);
    events->IsLogEvents = log_events;
    ws::ScopedLogCapture capture;
    events->DesignEvent("collect_all_money");
    EXPECT_EQ(capture.Contains(ws::LogLevel::kInfo, "collect_all_money"), log_events);
    EXPECT_EQ(EventLines(world.data_dir() + "/analytics.jsonl").size(), 1u)
        << "the event is kept whether or not it is logged";
  }
}

TEST(EventLines, AFullFileIsMovedAsideAndOnlyOneEarlierFileIsKept) {
  wstest::World world;
  const std::string path = world.data_dir() + "/analytics.jsonl";
  // With its newline the file ends 9 bytes short of kRotateBytes. An event line is longer than
  // that, so the size check has to include the line about to be written.
  const std::string filler(ws::EventLog::kRotateBytes - 10, 'x');
  {
    // Both streams are temporaries that close at the end of their statement, so the text is on
    // disk before the event is sent.
    std::ofstream(path + ".1") << "the oldest file\n";
    std::ofstream(path) << filler << "\n";
  }
  Events(world)->DesignEvent("after_the_cap");
  // The extra byte is the filler's newline. This size shows that the full file was moved whole,
  // without the new event in it.
  EXPECT_EQ(std::filesystem::file_size(path + ".1"), filler.size() + 1)
      << "the full file should have replaced the oldest one";
  const auto lines = EventLines(path);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["parameters"]["name"], "after_the_cap");
}

TEST(EventLines, AFolderThatCannotBeWrittenLogsOnceAndTheGameGoesOn) {
  wstest::World world;
  EventManager* events = Events(world);
  // A plain file stands at the path used as the data folder, so no file can be opened beneath it.
  const std::string blocker = world.data_dir() + "/not_a_folder";
  std::ofstream(blocker) << "a file where a folder should be";
  ws::Services::SetDataDir(blocker);
  ws::ScopedLogCapture capture;
  events->DesignEvent("one");
  events->DesignEvent("two");
  world.Frames(2);
  EXPECT_EQ(capture.Count(ws::LogLevel::kError), 1u) << "one line for the fault, not one per event";
  EXPECT_TRUE(capture.Contains(ws::LogLevel::kError, "analytics.jsonl"));
  // Going back to a usable folder is enough for writing to resume. The single line is "three": the
  // two events sent during the fault are lost, not queued.
  ws::Services::SetDataDir(world.data_dir());
  events->DesignEvent("three");
  EXPECT_EQ(EventLines(world.data_dir() + "/analytics.jsonl").size(), 1u);
}

TEST(ServiceStarters, AnalyticsLogsTheRemoteValuesAFrameAfterStartAndSocialReportsActivation) {
  wstest::World world;
  {
    // The inner block closes the file, and it is written before the starter exists, so the values
    // are there whenever they are read.
    std::ofstream(world.data_dir() + "/remote_config.json") << R"({"ad_show_ist": "false"})";
  }
  ws::ScopedLogCapture capture;
  world.scene().CreateObject("Analytics")->AddComponent<AnalyticsStarter>();
  world.scene().CreateObject("Social")->AddComponent<SocialStarter>();
  world.Frames(1);  // the starter's start step
  EXPECT_FALSE(capture.Contains(ws::LogLevel::kInfo, "Remote config"));
  world.Frames(2);
  // Only ad_show_ist comes from the file written above. The other three show their defaults, and
  // ad_ist_time's is empty text.
  EXPECT_TRUE(capture.Contains(ws::LogLevel::kInfo,
                               "ad_ist_time= ad_show_banner=true ad_show_ist=false ad_show_rew=true"));
  EXPECT_EQ(capture.Count(ws::LogLevel::kError), 0u);
  // The line looked for comes from the social service, which EventLines leaves out by default.
  const auto lines = EventLines(world.data_dir() + "/analytics.jsonl", true);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["event"], "activate_app");
}

// A store that gives a preset answer and counts what is asked of it. The test holds a shared
// pointer to it, so the counts can be read while AppUpdate uses it.
class FakeStore : public ws::AppUpdateManager {
 public:
  ws::AppUpdateInfo answer;
  int requests = 0;
  int started = 0;
  ws::AppUpdateInfo RequestAppUpdateInfo() override {
    ++requests;
    return answer;
  }
  void StartImmediateUpdate(const ws::AppUpdateInfo&) override { ++started; }
};

TEST(AppUpdateCheck, NoStoreMeansNoRequestAndAStoreIsAskedOnceAfterTheDelay) {
  {
    wstest::World world;
    AppUpdate* update = world.scene().CreateObject("AppUpdate")->AddComponent<AppUpdate>();
    // Two seconds past the 10 s delay, so a request would have been made by now if there were a
    // store.
    world.Step(12.0);
    EXPECT_EQ(update->appUpdateManager, nullptr) << "this platform has no store to ask";
    EXPECT_EQ(update->delayStart, 10.f);
  }
  struct Case {
    bool immediate;
    int started;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    wstest::World world;
    auto store = std::make_shared<FakeStore>();
    // An update is available in both cases and only the last field differs, so that field alone
    // decides whether the update starts.
    store->answer = {true, 0, ws::AppUpdateInfo::kUpdateAvailable, c.immediate};
    AppUpdate* update = world.scene().CreateObject("AppUpdate")->AddComponent<AppUpdate>();
    // Set before the first frame is stepped, so the store is already in place when the component
    // starts and its delay runs out.
    update->appUpdateManager = store;
    // The checks fall at 9.5 s, just before the 10 s delay ends, and at 15.5 s, well after it. The
    // last 5 s would reveal a second request.
    world.Step(9.5);
    EXPECT_EQ(store->requests, 0) << "asked before its delay";
    world.Step(1.0);
    world.Step(5.0);
    EXPECT_EQ(store->requests, 1);
    EXPECT_EQ(store->started, c.started) << "a flexible-only update is never started";
  }
}

TEST(AppRatingRequest, RateAndReviewAsksTheStore) {
  wstest::World world;
  AppRating* rating = world.scene().CreateObject("AppRating")->AddComponent<AppRating>();
  world.Frames(1);
  // The counter is static and may already hold requests from other tests, so only the increase is
  // checked.
  const int before = ws::AppStore::RequestCount();
  rating->RateAndReview();
  EXPECT_EQ(ws::AppStore::RequestCount(), before + 1);
}

}  // namespace
