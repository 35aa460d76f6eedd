#pragma once
// How a tutorial step is shown, and when finishing it closes the popup.
enum class TutorialType {
  unlock = 0,  // a pad to buy: the arrow, the popup and a camera shot of the pad
  count = 1,   // something to do a number of times: the arrow and the popup
  focus = 2,   // nothing shown but the step's objects
};
