/*
 * Loads the frame file into a scene through the ordinary scene loader, marked as a piece, and
 * reports whether it could be read.
 */
#include "scene/FrameScene.h"

#include <string>

#include "platform/services/Log.h"
#include "platform/storage/AssetDir.h"
#include "scene/SceneLoader.h"
#include "scene/TemplateBank.h"

namespace {
constexpr const char* kFrameFile = "frame.json";
}  // namespace

bool BuildFrameObjects(ws::Scene& scene) {
  std::string path = ws::AssetPath(kFrameFile);
  ws::TemplateBank none;
  // With no current bank the local one serves, and it lasts only for this call.
  ws::TemplateBank* bank = ws::TemplateBank::Current() ? ws::TemplateBank::Current() : &none;
  ws::SceneLoadResult result = ws::LoadSceneFile(scene, path, *bank, ws::SceneLoadCheck::kPiece);
  if (!result.loaded) ws::Log::Error("the game frame could not be loaded from " + path);
  return result.loaded;
}
