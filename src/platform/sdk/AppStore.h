#pragma once
// The store's rating prompt. Desktop builds have no store: a request is only
// counted, so the game can ask at the moment it would on a phone.
namespace ws {

class AppStore {
 public:
  // Asks the store to show its rating and review prompt.
  static void RequestReview();
  // Requests made since the program started (the desktop build's only trace of them).
  static int RequestCount();
};

}  // namespace ws
