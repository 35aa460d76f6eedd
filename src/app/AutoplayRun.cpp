/*
 * Holds a run's optional bot and report, each made only when the command line asks for it, so a
 * null pointer means that half is off. Start picks the scene, BeforeFrame and AfterFrame run
 * around each frame, and Finish closes things down. Error lines gather in errors_ under a mutex,
 * and join the report only in Finish.
 */
#include "app/AutoplayRun.h"

#include "bot/AutoplayBot.h"
#include "bot/RunReport.h"
#include "scene/GameSession.h"

AutoplayRun::AutoplayRun(const CommandLine& cl) : cl_(cl) {
  if (!cl.report.empty() || !cl.report_svg.empty()) {
    report_ = std::make_unique<RunReport>(cl.seed);
    // Under the log's lock, from whatever thread logged: only keep the line.
    sink_ = ws::Log::AddSink([this](ws::LogLevel level, std::string_view line) {
      if (level != ws::LogLevel::kError) return;
      std::lock_guard<std::mutex> lock(errors_mutex_);
      errors_.emplace_back(line);
    });
  }
}

AutoplayRun::~AutoplayRun() {
  if (sink_ >= 0) ws::Log::RemoveSink(sink_);
}

void AutoplayRun::Start(ws::Scene& scene) {
  scene_ = &scene;
  if (cl_.autoplay) bot_ = std::make_unique<AutoplayBot>(scene);
}

void AutoplayRun::Watch(ws::Scene& scene) {
  if (scene_ == &scene) return;
  scene_ = &scene;
  HandBack();
}

void AutoplayRun::BeforeFrame() {
  if (bot_) bot_->Tick();
}

void AutoplayRun::AfterFrame(double cost_us) {
  if (report_ && scene_) report_->Observe(*scene_, cost_us);
}

void AutoplayRun::HandBack() {
  if (!bot_) return;
  bot_.reset();  // lets go of the stick
  ws::Log::Info("autoplay: a player took over");
}

bool AutoplayRun::Finish(ws::GameSession& session) {
  if (bot_) bot_->Release();
  if (report_ && scene_) report_->Finish(*scene_);
  session.Quit();
  if (!report_) return true;
  if (sink_ >= 0) {
    ws::Log::RemoveSink(sink_);
    // Marks the sink as gone, so the destructor does not remove it a second time.
    sink_ = -1;
  }
  {
    std::lock_guard<std::mutex> lock(errors_mutex_);
    for (std::string& line : errors_) report_->AddError(std::move(line));
    errors_.clear();
  }
  bool ok = true;
  if (!cl_.report.empty()) ok = report_->WriteJson(cl_.report) && ok;
  // The write stands left of &&, so the chart is still written when the JSON failed.
  if (!cl_.report_svg.empty()) ok = report_->WriteSvg(cl_.report_svg) && ok;
  return ok;
}
