/*
 * Runs one tween from its settings to its end. The chained setters fill in the options; Step then
 * does a frame's work: it checks the target, uses up the delay, lets Begin capture the start
 * value, turns time into progress in Advance, and writes the result through Apply before calling
 * the callbacks. dead_ is the shared stop flag: Kill, a lost target and completion all set it, and
 * Step does nothing once it is set. Reset returns the object to its defaults for another use,
 * which is why handles compare serial numbers.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/tween/TweenCurves.h"

namespace ws {

namespace {

// a at 0, b exactly at 1 (a + (b - a) * s can miss b by a rounding step).
float Mix(float a, float b, float s) { return a * (1.f - s) + b * s; }
Vec3 Mix(const Vec3& a, const Vec3& b, float s) { return a * (1.f - s) + b * s; }
Vec4 Mix(const Vec4& a, const Vec4& b, float s) { return a * (1.f - s) + b * s; }

// UTF-8 continuation bytes have the form 10xxxxxx. An "é" is C3 A9: C3 counts as a letter and A9
// does not.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of a rich-text tag starting at `i` ("<b>", "</color>"), or npos when it is not one.
size_t TagEnd(const std::string& s, size_t i, bool rich) {
  if (!rich || s[i] != '<') return std::string::npos;
  size_t close = s.find('>', i + 1);
  // npos is passed on unchanged, because adding 1 would wrap to 0 and send the callers' loops back
  // to the start. A '<' with no later '>' therefore counts as an ordinary letter.
  return close == std::string::npos ? close : close + 1;
}

// Letters a reader sees: UTF-8 characters outside tags.
int VisibleLength(const std::string& s, bool rich) {
  int n = 0;
  for (size_t i = 0; i < s.size();) {
    if (size_t end = TagEnd(s, i, rich); end != std::string::npos) {
      i = end;
      continue;
    }
    if (!IsContinuationByte(s[i])) ++n;
    ++i;
  }
  return n;
}

// Bytes that show the first `count` letters, with the tags that follow them.
size_t PrefixBytes(const std::string& s, int count, bool rich) {
  int seen = 0;
  for (size_t i = 0; i < s.size();) {
    if (size_t end = TagEnd(s, i, rich); end != std::string::npos) {
      i = end;
      continue;
    }
    if (!IsContinuationByte(s[i])) {
      // Stops at the first byte of the next letter, so a character is never split and closing tags
      // are kept. For "<b>Hi</b>!" and a count of 2 this returns 9, just before the "!".
      if (seen == count) return i;
      ++seen;
    }
    ++i;
  }
  return s.size();
}

}  // namespace

bool TweenHandle::active() const {
  std::shared_ptr<Tween> t = tween_.lock();
  // The object may still exist but have been given to a newer tween; the serial keeps an old
  // handle from acting on it.
  return t && t->serial_ == serial_ && !t->dead_;
}

void TweenHandle::Kill() const {
  std::shared_ptr<Tween> t = tween_.lock();
  // Only marks the tween. The next Step returns at once, and the completion callback is not
  // called.
  if (t && t->serial_ == serial_) t->dead_ = true;
}

Tween& Tween::Ease(ws::Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::Delay(float seconds) {
  delay_ = std::max(seconds, 0.f);
  return *this;
}

Tween& Tween::Loops(int count, LoopType type) {
  // Any negative count means forever, and 0 is raised to 1.
  loops_ = count < 0 ? kLoopForever : std::max(count, 1);
  loop_type_ = type;
  return *this;
}

Tween& Tween::Id(int id) {
  id_ = id;
  // A separate flag, so that 0 can be used as an id.
  has_id_ = true;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  on_update_ = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  on_complete_ = std::move(fn);
  return *this;
}

Tween& Tween::Unscaled(bool on) {
  unscaled_ = on;
  return *this;
}

// Anything left unset here would leak into the next tween using this object. kind_ and serial_ are
// not touched.
void Tween::Reset() {
  // Let go of whatever the callbacks hold as soon as the tween is over.
  object_.reset();
  target_ = TweenTarget();
  key_ = nullptr;
  get_ = nullptr;
  set_ = nullptr;
  on_value_ = nullptr;
  set_text_ = nullptr;
  on_update_ = nullptr;
  on_complete_ = nullptr;
  text_.clear();
  shown_text_.clear();
  text_length_ = 0;
  text_shown_ = -1;
  rich_text_ = true;
  local_ = punch_scale_ = false;
  axis_ = 0;
  from_ = to_ = Vec4(0.f);
  rotation_from_ = rotation_to_ = QuatIdentity();
  jump_height_ = 0.f;
  jumps_ = 1;
  punch_swings_ = 2;
  elasticity_ = 1.f;
  ease_ = kDefaultEase;
  duration_ = delay_ = 0.f;
  loops_ = 1;
  loop_type_ = LoopType::Restart;
  id_ = 0;
  has_id_ = unscaled_ = false;
  begun_ = false;
  dead_ = true;  // a spare slot is no running tween
  waited_ = elapsed_ = 0.0;
  loop_ = 0;
}

bool Tween::TargetAlive() const {
  switch (kind_) {
    case Kind::Value:
    case Kind::Float:
    case Kind::Text: return target_.alive();
    default: {
      GameObject* o = object_.get();
      return o && !o->destroyed();
    }
  }
}

void Tween::Step(float scaled_delta, float unscaled_delta) {
  if (dead_) return;
  if (!TargetAlive()) {
    dead_ = true;
    return;
  }
  double dt = unscaled_ ? unscaled_delta : scaled_delta;
  if (!begun_) {
    // With a delay of 0.5 and 0.48 already waited, a frame of 0.03 passes 0.01 on to the tween.
    // The epsilon keeps rounding in the summed deltas from costing an extra frame.
    waited_ += dt;
    if (waited_ + kTimeEpsilon < delay_) return;
    dt = std::max(waited_ - delay_, 0.0);  // the rest of this frame goes to the tween
    begun_ = true;
    // Done after the delay, so the tween starts from where the target is now, not from where it
    // was when the tween was made.
    Begin();
  }
  bool finished = false;
  float progress = Advance(dt, finished);
  Apply(progress);
  // Apply may run a caller's setter that kills this tween, so dead_ is checked again before each
  // callback.
  if (on_update_ && !dead_) on_update_();
  if (!finished || dead_) return;
  dead_ = true;
  // Moved to a local so the function survives its own call even if that call leads to Reset. The
  // tween is already dead by then, so its handle reports inactive.
  std::function<void()> done = std::move(on_complete_);
  if (done) done();
}

void Tween::Begin() {
  if (kind_ == Kind::Value) {
    if (get_) from_ = get_();
    return;
  }
  // These kinds use the start already in from_ or in the text, and do not go through object_.
  if (kind_ == Kind::Float || kind_ == Kind::Text) return;
  // Dereferenced without a check because Step has just confirmed the object through TargetAlive.
  Transform& t = object_.get()->transform();
  switch (kind_) {
    case Kind::Move:
    case Kind::MoveAxis:
    case Kind::Jump: from_ = Vec4(local_ ? t.localPosition() : t.position(), 0.f); break;
    case Kind::Rotate: rotation_from_ = local_ ? t.localRotation() : t.rotation(); break;
    case Kind::Scale: from_ = Vec4(t.localScale(), 0.f); break;
    case Kind::Punch: from_ = Vec4(punch_scale_ ? t.localScale() : t.localPosition(), 0.f); break;
    default: break;
  }
}

// Example: duration 0.5, 3 loops, elapsed 0.4 and dt 0.3 give 0.7, so one whole loop is counted,
// 0.2 is carried over and progress is 0.4. For Yoyo, loop 1 runs backwards and gives 0.6.
float Tween::Advance(double dt, bool& finished) {
  elapsed_ += dt;
  finished = false;
  // Returns before the divisions by duration_. An endless tween of zero length stays at its end
  // value without finishing.
  if (duration_ <= 0.f) {
    finished = loops_ != kLoopForever;
    return 1.f;
  }
  if (elapsed_ + kTimeEpsilon >= duration_) {
    double whole = std::floor((elapsed_ + kTimeEpsilon) / duration_);
    if (loops_ != kLoopForever && loop_ + whole >= loops_) {
      finished = true;
      // The last loop's index decides the direction, so a Yoyo of 2 loops finishes at progress 0,
      // back at its start.
      loop_ = loops_ - 1;
      elapsed_ = duration_;
    } else {
      loop_ += static_cast<int>(whole);
      // The epsilon can count a loop slightly early, which would leave a tiny negative remainder.
      elapsed_ = std::max(elapsed_ - whole * duration_, 0.0);
    }
  }
  float progress = finished ? 1.f : static_cast<float>(elapsed_ / duration_);
  if (loop_type_ == LoopType::Yoyo && loop_ % 2 != 0) progress = 1.f - progress;
  return progress;
}

void Tween::Apply(float progress) {
  float eased = EaseValue(ease_, progress);
  switch (kind_) {
    case Kind::Value:
      if (set_) set_(Mix(from_, to_, eased));
      return;
    case Kind::Float:
      if (on_value_) on_value_(Mix(from_.x, to_.x, eased));
      return;
    case Kind::Text: ApplyText(eased); return;
    default:
      if (GameObject* o = object_.get()) ApplyTransform(o->transform(), progress, eased);
      return;
  }
}

void Tween::ApplyTransform(Transform& t, float progress, float eased) {
  Vec3 from(from_), to(to_);
  switch (kind_) {
    case Kind::Move: {
      Vec3 p = Mix(from, to, eased);
      local_ ? t.SetLocalPosition(p) : t.SetPosition(p);
      return;
    }
    case Kind::MoveAxis: {
      // Reads the current position and replaces one component, leaving the other axes free for
      // other movement.
      Vec3 p = local_ ? t.localPosition() : t.position();
      p[axis_] = Mix(from[axis_], to[axis_], eased);
      local_ ? t.SetLocalPosition(p) : t.SetPosition(p);
      return;
    }
    case Kind::Jump: {
      Vec3 p = Mix(from, to, eased);
      p.y += JumpArcHeight(eased, jump_height_, jumps_);
      local_ ? t.SetLocalPosition(p) : t.SetPosition(p);
      return;
    }
    case Kind::Rotate: {
      // The ends bypass Slerp, so the rotation lands on the exact stored values.
      Quat q = eased >= 1.f   ? rotation_to_
               : eased <= 0.f ? rotation_from_
                              : Slerp(rotation_from_, rotation_to_, eased);
      local_ ? t.SetLocalRotation(q) : t.SetRotation(q);
      return;
    }
    case Kind::Scale: t.SetLocalScale(Mix(from, to, eased)); return;
    // Here to_ is an offset added to the start, not an end value.
    case Kind::Punch: {
      // The ease shapes each swing, so the punch reads the plain progress.
      Vec3 v = from + to * PunchFactor(progress, punch_swings_, elasticity_, ease_);
      punch_scale_ ? t.SetLocalScale(v) : t.SetLocalPosition(v);
      return;
    }
    default: return;
  }
}

void Tween::ApplyText(float eased) {
  // Rounds to the nearest letter: 5 letters at 0.5 give 2.5, which becomes 3.
  int count = static_cast<int>(std::lround(static_cast<float>(text_length_) * eased));
  if (count == text_shown_) return;  // the label only changes when a letter comes or goes
  text_shown_ = count;
  shown_text_.assign(text_, 0, PrefixBytes(text_, count, rich_text_));
  if (set_text_) set_text_(shown_text_);
}

void Tween::SetText(std::string text, bool rich) {
  text_ = std::move(text);
  rich_text_ = rich;
  text_length_ = VisibleLength(text_, rich);
  // No letter count equals -1, so the first ApplyText writes the label even when it shows nothing
  // yet.
  text_shown_ = -1;
}

}  // namespace ws
