#pragma once
// Where the game's assets are: the one place every loader asks.
#include <string>
#include <string_view>

namespace ws {

const std::string& AssetsDir();                       // the assets folder, no trailing slash
std::string AssetPath(std::string_view relative);     // AssetsDir() + "/" + relative

}  // namespace ws
