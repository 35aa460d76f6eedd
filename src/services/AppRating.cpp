#include "services/AppRating.h"

#include "platform/sdk/AppStore.h"

void AppRating::RateAndReview() { StartRoutine(Review()); }

// The store needs no review information ahead on this platform, so the request goes at once.
ws::Routine AppRating::Review() {
  ws::AppStore::RequestReview();
  co_return;
}
