#pragma once
// UIToast: a warning that slides in from the top of the screen, stays a
// moment and slides back. A toast asked for while one shows is dropped.
#include <string>

#include "core/GenericS.h"
#include "platform/ui/Ui.h"

class UIToast : public GenericS<UIToast> {
 public:
  static constexpr float kHiddenY = 350.f;   // above the visible area
  static constexpr float kShownY = -350.f;
  static constexpr float kSlideSeconds = 1.f;
  static constexpr float kStaySeconds = 3.f;  // from the start of the slide in to the fade
  static constexpr float kFadeSeconds = 1.f;
  static constexpr float kFadedAlpha = 0.5f;

  ws::Ref<ws::CanvasGroup> m_CanvasGroup;
  ws::Ref<ws::Text> m_MsgText;
  ws::Vec4 m_PositiveColor{0.2f, 0.7f, 0.25f, 1.f};
  ws::Vec4 m_NagativeColor{0.85f, 0.15f, 0.1f, 1.f};
  ws::Ref<ws::Image> m_BG;
  ws::Ref<ws::Image> m_Exclamation;
  // The pictures of each kind: a colour for the background, an icon name.
  ws::Vec4 m_PositiveBG{0.9f, 1.f, 0.9f, 1.f};
  ws::Vec4 m_NagattiveBG{1.f, 0.93f, 0.85f, 1.f};
  std::string m_PositiveExclamation = "check";
  std::string m_NagattiveExclamation = "cross";
  bool isMsgLive = false;

  void Start() override;
  // `msg`: a key of the string table (shown in the player's language) or a text as it stands.
  void ShowTost(const std::string& msg, bool isPositive);

 private:
  ws::RectTransform* Rect();
  void SetY(float y);
};
