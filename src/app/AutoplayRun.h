#pragma once
// What --autoplay and --report add to a run, for the headless loop and the window alike: the
// bot's turn before each frame, the report's look after it, and the report written at the end.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/services/Log.h"

namespace ws {
class Scene;
}
class AutoplayBot;
class RunReport;

class AutoplayRun {
 public:
  AutoplayRun(const CommandLine& cl, ws::Scene& scene);
  ~AutoplayRun();
  AutoplayRun(const AutoplayRun&) = delete;
  AutoplayRun& operator=(const AutoplayRun&) = delete;

  // Before the frame: the bot pushes the stick or taps.
  void BeforeFrame();
  // After it: the report reads the scene; `cost_us` is what simulating the frame took.
  void AfterFrame(double cost_us);
  // A person touched the controls: the bot lets go for good.
  void HandBack();
  // Writes the report; false when a file could not be written.
  bool Finish();

  bool botPlaying() const { return bot_ != nullptr; }

 private:
  const CommandLine& cl_;
  ws::Scene& scene_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<RunReport> report_;
  std::mutex errors_mutex_;
  std::vector<std::string> errors_;  // error lines, from any thread
  ws::Log::SinkId sink_ = -1;
};
