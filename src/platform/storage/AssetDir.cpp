#include "platform/storage/AssetDir.h"

namespace ws {

const std::string& AssetsDir() {
  static const std::string dir = WS_ASSETS_DIR;
  return dir;
}

std::string AssetPath(std::string_view relative) { return AssetsDir() + "/" + std::string(relative); }

}  // namespace ws
