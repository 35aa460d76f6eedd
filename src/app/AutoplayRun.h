#pragma once
// What --autoplay and --report add to a run, for the headless loop and the window alike: the
// bot's turn before each frame, the report's look after it, and the report written at the end.
// Made before the game session, so the report's error list holds what start-up and loading
// logged; it quits the session itself before writing, so the final save's errors are there too.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/services/Log.h"

namespace ws {
class GameSession;
class Scene;
}
class AutoplayBot;
class RunReport;

class AutoplayRun {
 public:
  explicit AutoplayRun(const CommandLine& cl);
  ~AutoplayRun();
  AutoplayRun(const AutoplayRun&) = delete;
  AutoplayRun& operator=(const AutoplayRun&) = delete;

  // The session's scene is loaded: the bot and the report start watching it.
  void Start(ws::Scene& scene);
  // The session put a new scene in place (a reset of progress): the report reads that one,
  // and a bot still playing lets go (it knew the old one).
  void Watch(ws::Scene& scene);
  // Before the frame: the bot pushes the stick or taps.
  void BeforeFrame();
  // After it: the report reads the scene; `cost_us` is what simulating the frame took.
  void AfterFrame(double cost_us);
  // A person touched the controls: the bot lets go for good.
  void HandBack();
  // Closes the report, quits `session` (its final save) and writes the report; false when a
  // file could not be written.
  bool Finish(ws::GameSession& session);

  bool botPlaying() const { return bot_ != nullptr; }

 private:
  const CommandLine& cl_;
  ws::Scene* scene_ = nullptr;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<RunReport> report_;
  std::mutex errors_mutex_;
  std::vector<std::string> errors_;  // error lines, from any thread
  ws::Log::SinkId sink_ = -1;
};
