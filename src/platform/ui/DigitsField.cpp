/*
 * Type, Backspace and Clear edit text_, then pass the result to the label through Show.
 */
#include "platform/ui/DigitsField.h"

namespace ws {

bool DigitsField::Type(char c) {
  if (c < '0' || c > '9' || static_cast<int>(text_.size()) >= maxDigits) return false;
  text_.push_back(c);
  Show();
  return true;
}

void DigitsField::Backspace() {
  if (!text_.empty()) text_.pop_back();
  Show();
}

void DigitsField::Clear() {
  text_.clear();
  Show();
}

void DigitsField::Show() {
  // Without a label the digits are still kept.
  if (Text* label = textComponent.get()) label->text = text_.empty() ? placeholder : text_;
}

}  // namespace ws
