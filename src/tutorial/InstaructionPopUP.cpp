/*
 * Drives the popup through tweens on three targets: the panel object's scale, its RectTransform's
 * height and the fill image. ActiveTutorial stops whatever still runs, resets the contents and
 * opens the panel; UpdateValue then refills the bar for each count, and EndPorcces fills it
 * completely and shrinks the panel. The shown instruction is kept in shown_, so a language change
 * can redraw the text at any moment.
 */
#include "tutorial/InstaructionPopUP.h"

#include "core/GameSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {

ws::GameObject* PanelObject(const ws::Ref<ws::RectTransform>& rt) {
  return rt ? &rt->gameObject() : nullptr;
}

void SetAnchoredY(const ws::Ref<ws::RectTransform>& rt, float y) {
  if (ws::RectTransform* r = rt.get()) r->anchoredPosition.y = y;
}

}  // namespace

void InstaructionPopUP::Awake() {
  GameSettings::Changed().Add(this, &InstaructionPopUP::ShowInstruction);
}

void InstaructionPopUP::OnDestroy() {
  // Must name the same object and method as the Add in Awake, or a later language change would
  // call a destroyed popup.
  GameSettings::Changed().Remove(this, &InstaructionPopUP::ShowInstruction);
}

void InstaructionPopUP::ShowInstruction() {
  const bool hindi = GameSettings::Current().language == Language::Hindi && !shown_.hindi.empty();
  if (ws::Text* t = instructionText.get()) t->text = hindi ? shown_.hindi : shown_.english;
}

void InstaructionPopUP::SetCountText(int min, int max) {
  if (ws::Text* t = countText.get()) t->text = std::to_string(min) + "/" + std::to_string(max);
}

void InstaructionPopUP::TweenFill(float to, float seconds, int id) {
  ws::Ref<ws::Image> fill = fillImage;
  if (!fill) return;
  ws::Tween& tween = ws::tw::To<float>(
      fill, [fill] { return fill ? fill->fillAmount : 0.f; },
      [fill](float v) {
        if (ws::Image* f = fill.get()) f->fillAmount = v;
      },
      to, seconds);
  // An id of 0 means untagged: killing by kFillTweenId does not reach such a tween.
  if (id != 0) tween.Id(id);
}

void InstaructionPopUP::ActiveTutorial(const Instruction& instru, const std::string& _icon,
                                       bool coun, int maxC) {
  ws::GameObject* panel = PanelObject(rt);
  // A popup reopened before the last one settled or shrank must not be pulled about by it.
  if (panel) ws::tw::KillTweensOf(*panel);
  // The move tween belongs to the RectTransform and the scale tweens to its object, so each needs
  // its own kill.
  if (rt) ws::tw::KillTweensOf(rt.get());
  ws::tw::KillTweens(kFillTweenId);
  // Catches the closing fill from EndPorcces, which carries no id.
  if (fillImage) ws::tw::KillTweensOf(fillImage.get());

  if (ws::GameObject* done = DOneImage.get()) done->transform().SetLocalScale(ws::Vec3(0.f));
  currentCOunt = 0;
  if (panel) panel->transform().SetLocalScale(ws::Vec3(0.f));

  shown_ = instru;
  ShowInstruction();
  if (ws::Image* i = icon.get()) i->icon = _icon;
  if (ws::RectTransform* r = rt.get()) r->anchoredPosition = {0.f, kOpenY};
  gameObject().SetActive(true);

  SetCountText(0, maxC);
  if (ws::Image* f = fillImage.get()) f->fillAmount = 0.f;
  if (panel) ws::tw::Scale(*panel, kPopScale, kPopSeconds);

  if (ws::Text* t = countText.get()) t->gameObject().SetActive(coun);
  if (coun) maxCount = maxC;

  if (ws::Ref<ws::RectTransform> rect = rt) {
    ws::tw::To<float>(
        rect, [rect] { return rect ? rect->anchoredPosition.y : 0.f; },
        [rect](float y) { SetAnchoredY(rect, y); }, kSettledY, kSettleMoveSeconds)
        .Delay(kSettleDelay);
  }
  // The pop ends at 0.6 s and this starts at 1 s, so the two scale tweens do not overlap; the
  // panel rests from 1.8 s, while its move runs until 2 s.
  if (panel)
    ws::tw::Scale(*panel, kSettledScale, kSettleScaleSeconds)
        .Ease(ws::Ease::InCubic)
        .Delay(kSettleDelay);
}

void InstaructionPopUP::UpdateValue(int min, int max) {
  ws::tw::KillTweens(kFillTweenId);
  maxCount = max;
  currentCOunt = min;
  SetCountText(min, max);
  // 3 of 5 fills the bar to 0.6; a max of 0 gives an empty bar instead of a division by zero.
  const float to = max > 0 ? static_cast<float>(min) / static_cast<float>(max) : 0.f;
  TweenFill(to, kFillSeconds, kFillTweenId);
}

void InstaructionPopUP::EndPorcces() {
  if (ws::GameObject* done = DOneImage.get())
    ws::tw::Scale(*done, 1.f, kDoneSeconds).Ease(ws::Ease::OutBounce);
  // A count still filling gives way to the full bar.
  ws::tw::KillTweens(kFillTweenId);
  TweenFill(1.f, kDoneSeconds, 0);
  // The panel waits 1.1 s, well past the 0.4 s of mark and bar, and is gone at 1.3 s.
  if (ws::GameObject* panel = PanelObject(rt))
    ws::tw::Scale(*panel, 0.f, kCloseSeconds).Delay(kCloseDelay);
}
