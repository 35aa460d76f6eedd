#pragma once
// AppRating: asks the app store for its in-app review flow. The store decides whether a dialog
// is shown; on the desktop the request is only counted.
#include "platform/engine/Component.h"

class AppRating : public ws::Component {
 public:
  void RateAndReview();

 private:
  ws::Routine Review();
};
