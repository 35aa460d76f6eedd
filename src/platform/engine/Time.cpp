/*
 * Lets game code read and set the current scene's clock, or one shared fallback clock when there
 * is no scene; inside a fixed step, time and delta follow the physics step, not the frame.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Scene.h"

namespace ws {

namespace {
Clock& Current() {
  static Clock no_scene;
  Scene* s = Scene::Current();
  return s ? s->clock() : no_scene;
}
}  // namespace

double Time::time() {
  const Clock& c = Current();
  return c.in_fixed_step ? c.fixed_time : c.time;
}
double Time::unscaledTime() { return Current().unscaled_time; }
float Time::deltaTime() {
  const Clock& c = Current();
  return c.in_fixed_step ? kFixedDeltaTime * c.time_scale : c.delta_time;
}
float Time::unscaledDeltaTime() { return Current().unscaled_delta_time; }
int64_t Time::frameCount() { return Current().frame_count; }
float Time::timeScale() { return Current().time_scale; }
// Negative scales become 0, which stops game time while unscaled time runs on.
void Time::SetTimeScale(float s) { Current().time_scale = s < 0.f ? 0.f : s; }
void Time::SetTargetFrameRate(int fps) { Current().target_frame_rate = fps; }
int Time::targetFrameRate() { return Current().target_frame_rate; }

}  // namespace ws
