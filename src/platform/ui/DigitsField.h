#pragma once
// DigitsField: the smallest text entry there is: a whole number typed a digit at a time (from an
// on-screen keypad, or anything else that calls Type), shown on a Text. Anything but '0'..'9' is
// refused, and so is a digit past maxDigits, so what it holds is always digits only and short.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ws {

class DigitsField : public Component {
 public:
  static constexpr int kDefaultMaxDigits = 9;  // fits an int whatever is typed

  Ref<Text> textComponent;          // shows the digits, or the placeholder while empty
  std::string placeholder = "0";
  int maxDigits = kDefaultMaxDigits;

  void Start() override { Show(); }

  // Adds one character; false (and nothing changes) unless it is a digit with room for it.
  bool Type(char c);
  void Backspace();
  void Clear();
  const std::string& text() const { return text_; }

 private:
  void Show();
  std::string text_;
};

}  // namespace ws
