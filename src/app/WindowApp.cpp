#ifdef WS_HAVE_WINDOW
#include "app/WindowApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/AutoplayRun.h"
#include "app/FramePacer.h"
#include "app/QuitSignal.h"
#include "app/RenderTestScene.h"
#include "app/ResidentMemory.h"
#include "app/SdlAudio.h"
#include "app/SdlEvents.h"
#include "app/StartClock.h"
#include "app/XFaults.h"
#include "core/GameSettings.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/services/Haptics.h"
#include "platform/services/Log.h"
#include "platform/ui/UiInput.h"
#include "scene/GameSession.h"

namespace {
constexpr int kPausedWaitMs = 100;  // while away, wake this often to look for events
constexpr const char* kAutoplayBanner = "AUTOPLAY - tap or press a key to play";
// Frames after this much play time are past the loading screen (2 + 3 + 0.5 s) and count
// towards the gameplay frame cost the render benchmark reads from the log.
constexpr double kLoadingScreenSeconds = 6.0;

// A light tap, a firm knock, a heavy thud: low and high motor strength (0..0xFFFF) and length.
struct Rumble {
  Uint16 low, high;
  Uint32 ms;
};
constexpr Rumble kRumbles[] = {{0x3000, 0x6000, 40}, {0x7000, 0x9000, 70}, {0xFFFF, 0xC000, 110}};

void InstallRumble(SdlEvents& events) {
  ws::Haptics::SetBackend([&events](ws::HapticImpact impact) {
    SDL_GameController* c = events.controller();
    // The player's vibration switch silences every impact, the facade's and the direct ones.
    if (!c || !GameSettings::Current().vibration) return;
    const Rumble& r = kRumbles[static_cast<int>(impact)];
    SDL_GameControllerRumble(c, r.low, r.high, r.ms);
  });
}

// Seconds since the previous call, from the high-resolution counter.
class FrameClock {
 public:
  FrameClock() : last_(SDL_GetPerformanceCounter()) {}
  double Tick() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = double(now - last_) / double(SDL_GetPerformanceFrequency());
    last_ = now;
    return dt;
  }

 private:
  Uint64 last_;
};

bool TakeScreenshot(ws::Window& window, const ws::Renderer& renderer, const std::string& path) {
  int w = 0, h = 0;
  window.DrawableSize(&w, &h);
  std::string error;
  if (!ws::SaveScreenshot(path, w, h, &error)) {
    ws::Log::Error("Screenshot: " + error);
    return false;
  }
  const ws::RenderStats& s = renderer.stats();
  ws::Log::Info("Screenshot: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ", " +
                std::to_string(s.renderers) + " meshes, " + std::to_string(s.ui_quads) + " ui quads, " +
                std::to_string(s.draw_calls) + " draw calls)");
  return true;
}
}  // namespace

int RunWindow(const CommandLine& cl, const std::string& data_dir) {
  KeepOneHeapArena();  // before the first thread starts
  SdlAudio audio;  // before the session, so its music starts on the real device
  AutoplayRun run(cl);  // before the session, so the report hears what start-up logs
  ws::Input::SetDebugKeys(cl.debug_keys);
  ws::SessionOptions options;
  options.data_dir = data_dir;
  options.seed = cl.seed;
  // The station loads on a worker while the window opens and the renderer warms up;
  // neither side touches the other's state until the join.
  std::unique_ptr<ws::GameSession> loaded;
  std::thread loader([&] {
    loaded = std::make_unique<ws::GameSession>(options);
    loaded->Load();
  });
  auto stop_loading = [&loader] {
    if (loader.joinable()) loader.join();
  };

  ws::WindowOptions window_options;
  window_options.width = cl.window_width;
  window_options.height = cl.window_height;
  std::string error;
  std::unique_ptr<ws::Window> window = ws::Window::Open(window_options, &error);
  if (!window) {
    std::fprintf(stderr, "whistlestop: the game needs a display to play on: %s\n", error.c_str());
    stop_loading();
    return 2;
  }
  ws::Renderer renderer;
  if (!renderer.Init(data_dir, &error)) {
    std::fprintf(stderr, "whistlestop: the renderer cannot start: %s\n", error.c_str());
    stop_loading();
    return 1;
  }
  renderer.SetShowStats(cl.stats);
  {
    int w = 0, h = 0;
    window->DrawableSize(&w, &h);
    renderer.Warm(w, h);
  }
  stop_loading();
  ws::GameSession& session = *loaded;
  SdlEvents events(*window, session, /*follow_focus=*/cl.frames < 0);
  InstallRumble(events);
  ws::Scene& scene = session.scene();
  if (cl.render_test) BuildRenderTestScene(scene);

  float frame_ms = 0.f;
  run.Start(scene);
  // This scene and each one a reset of progress puts in its place are drawn and watched.
  session.SetSceneReady([&](ws::Scene& now_playing) {
    ws::Scene* drawn = &now_playing;
    now_playing.SetRenderStep([&window, &renderer, &frame_ms, drawn] {
      int w = 0, h = 0;
      window->DrawableSize(&w, &h);
      renderer.Draw(*drawn, w, h, frame_ms);
    });
    run.Watch(now_playing);
  });
  x_faults::Install([&run, &session] { run.Finish(session); });
  if (run.botPlaying()) renderer.SetBanner(kAutoplayBanner);
  FrameClock clock;
  FramePacer pacer(FramePacer::Clock::now());
  long frames = 0;
  long gameplay_frames = 0;
  double gameplay_ms = 0.0;  // update, draw and present, without any wait between frames
  int exit_code = 0;
  auto leaving = [&] { return events.quit() || quit_signal::Requested() || x_faults::WindowLost(); };
  while (!leaving()) {
    events.Pump(events.paused() ? kPausedWaitMs : 0);
    double dt = clock.Tick();
    if (leaving()) break;
    if (events.paused()) continue;  // the game stands still while the app is away
    frame_ms = float(dt * 1000.0);
    if (events.TakeTouched() && run.botPlaying()) {
      run.HandBack();
      renderer.SetBanner("");
    }
    run.BeforeFrame();
    const auto start = std::chrono::steady_clock::now();
    session.Frame(dt);
    const std::chrono::duration<double, std::micro> cost = std::chrono::steady_clock::now() - start;
    run.AfterFrame(cost.count());
    ++frames;
    if (cl.frames >= 0 && frames >= cl.frames) {
      if (!cl.screenshot.empty() && !TakeScreenshot(*window, renderer, cl.screenshot)) exit_code = 1;
      window->Swap();  // so even a one-frame run has shown its frame
      NoteFirstFrame("window");
      break;
    }
    window->Swap();
    NoteFirstFrame("window");
    if (ws::Time::unscaledTime() > kLoadingScreenSeconds) {
      ++gameplay_frames;
      gameplay_ms +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (cl.no_frame_cap) continue;
    const int rate =
        FramePacer::Rate(session.scene().clock().target_frame_rate, GameSettings::Current().frameCap);
    std::this_thread::sleep_for(pacer.Next(FramePacer::Clock::now(), rate));
  }
  if (gameplay_frames > 0) {
    char line[128];
    std::snprintf(line, sizeof(line),
                  "render: %ld gameplay frames, %.2f ms a frame (update, draw, present)",
                  gameplay_frames, gameplay_ms / double(gameplay_frames));
    ws::Log::Info(line);
  }
  if (ResidentMemory memory; ReadResidentMemory(&memory))
    ws::Log::Info(DescribeResidentMemory(memory));
  if (quit_signal::Requested()) ws::Log::Info("quit signal: saving and leaving");
  if (!run.Finish(session)) exit_code = 1;
  x_faults::Disarm();
  ws::Haptics::SetBackend(nullptr);
  return exit_code;
}
#endif  // WS_HAVE_WINDOW
