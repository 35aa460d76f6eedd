/*
 * Shows one short message at a time by sliding and fading a single reused panel. ShowTost fills in
 * the text, colours and icon, then queues three tweens: a slide in at once, and a slide back and a
 * fade that both wait 3 s. isMsgLive is set on entry and cleared when the fade completes, about 4
 * s later, so a request in between returns without effect.
 */
#include "ui/UIToast.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "ui/Strings.h"

ws::RectTransform* UIToast::Rect() { return GetComponent<ws::RectTransform>(); }

void UIToast::SetY(float y) {
  if (auto* r = Rect()) r->anchoredPosition = {0.f, y};
}

void UIToast::Start() { SetY(kHiddenY); }

void UIToast::ShowTost(const std::string& msg, bool isPositive) {
  if (isMsgLive) return;
  isMsgLive = true;
  if (auto* t = m_MsgText.get()) {
    t->color = isPositive ? m_PositiveColor : m_NagativeColor;
    t->text = strings::Has(msg) ? strings::Tr(msg) : msg;
  }
  if (auto* bg = m_BG.get()) bg->color = isPositive ? m_PositiveBG : m_NagattiveBG;
  if (auto* icon = m_Exclamation.get())
    icon->icon = isPositive ? m_PositiveExclamation : m_NagattiveExclamation;
  gameObject().SetActive(true);
  auto* group = m_CanvasGroup.get();
  // The fade of the toast before this one ended at alpha 0.5, so full opacity has to be restored.
  if (group) group->alpha = 1.f;

  // A toast without a layout still times its stay, so the next toast can show.
  ws::RectTransform* rect = Rect();
  if (!rect) rect = gameObject().AddComponent<ws::RectTransform>();
  ws::Ref<ws::RectTransform> r = rect->ref<ws::RectTransform>();
  auto get_y = [r] { return r ? r->anchoredPosition.y : 0.f; };
  auto set_y = [r](float y) {
    if (auto* rt = r.get()) rt->anchoredPosition = {0.f, y};
  };
  ws::tw::Engine().To<float>(r, get_y, set_y, kShownY, kSlideSeconds).Ease(ws::Ease::OutExpo);

  ws::Ref<UIToast> self = ref<UIToast>();
  ws::Ref<ws::CanvasGroup> g = m_CanvasGroup;
  // Both slides drive the same y: the first runs from 0 to 1 s, this one from 3 to 4 s, so they
  // never pull against each other.
  ws::tw::Engine().To<float>(r, get_y, set_y, kHiddenY, kSlideSeconds).Delay(kStaySeconds);
  ws::tw::Engine()
      .Value(ws::TweenTarget(r), 1.f, kFadedAlpha, kFadeSeconds,
             [g](float a) {
               if (auto* cg = g.get()) cg->alpha = a;
             })
      .Delay(kStaySeconds)
      .OnComplete([self] {
        if (auto* toast = self.get()) {
          toast->isMsgLive = false;
          toast->SetY(kHiddenY);
        }
      });
}
