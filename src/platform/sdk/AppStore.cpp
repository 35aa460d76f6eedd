/*
 * Keeps one process-wide tally of rating requests; callers must check the update manager for null.
 */
#include "platform/sdk/AppStore.h"

namespace ws {

namespace {
int request_count = 0;
}  // namespace

void AppStore::RequestReview() { ++request_count; }

int AppStore::RequestCount() { return request_count; }

std::shared_ptr<AppUpdateManager> AppStore::CreateUpdateManager() { return nullptr; }

}  // namespace ws
