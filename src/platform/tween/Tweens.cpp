#include "platform/tween/Tweens.h"

namespace ws::tw {

TweenEngine& Engine() {
  if (Scene* scene = Scene::Current()) return scene->tweens();
  // FIXME: tweens made with no scene alive go nowhere; only start-up code can hit this.
  static TweenEngine detached;
  return detached;
}

}  // namespace ws::tw
