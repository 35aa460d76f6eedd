#pragma once
// The tutorial's instruction popup at the bottom of the screen: the step's text and icon, an
// optional counter ("3/5") with its fill bar, and a done mark that pops in when the step is
// finished. Stations counting toward a goal call UpdateValue; the tutorial opens and closes it.
#include <string>

#include "core/GenericS.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

class InstaructionPopUP : public GenericS<InstaructionPopUP> {
 public:
  // Opening: the panel pops up low on the screen, then settles higher and smaller.
  static constexpr float kOpenY = -501.f;           // anchored y where it pops up
  static constexpr float kSettledY = -300.f;        // anchored y it moves up to
  static constexpr float kPopScale = 1.2f;
  static constexpr float kPopSeconds = 0.6f;
  static constexpr float kSettleDelay = 1.f;        // after the pop has started
  static constexpr float kSettleMoveSeconds = 1.f;
  static constexpr float kSettledScale = 0.72f;
  static constexpr float kSettleScaleSeconds = 0.8f;
  // Counting: the fill follows each new count; a new count replaces a running fill.
  static constexpr float kFillSeconds = 0.3f;
  static constexpr int kFillTweenId = 4343;
  // Closing: the done mark bounces in and the bar fills, then the panel shrinks away.
  static constexpr float kDoneSeconds = 0.4f;
  static constexpr float kCloseDelay = 1.1f;
  static constexpr float kCloseSeconds = 0.2f;

  ws::Ref<ws::Image> icon;
  ws::Ref<ws::Text> countText;
  ws::Ref<ws::Text> instructionText;
  ws::Ref<ws::RectTransform> rt;  // the panel
  int maxCount = 0;
  int currentCOunt = 0;
  ws::Ref<ws::Image> fillImage;
  ws::Ref<ws::GameObject> DOneImage;

  // A step's instruction in both languages; the popup shows the player's (English when
  // the Hindi one is missing) and switches when the language changes.
  struct Instruction {
    std::string english;
    std::string hindi;
  };

  // Opens the popup with `instru` and the icon named `_icon`; `coun` shows a counter to `maxC`.
  void ActiveTutorial(const Instruction& instru, const std::string& _icon, bool coun, int maxC);
  void ActiveTutorial(const std::string& instru, const std::string& _icon, bool coun, int maxC) {
    ActiveTutorial(Instruction{instru, {}}, _icon, coun, maxC);
  }
  // Shows `min` of `max` and fills the bar to match.
  void UpdateValue(int min, int max);
  // Marks the step done and shrinks the popup away (it stays active, only shrunk).
  void EndPorcces();

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowInstruction();
  void SetCountText(int min, int max);
  Instruction shown_;
  void TweenFill(float to, float seconds, int id);
};
