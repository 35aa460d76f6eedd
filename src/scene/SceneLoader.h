#pragma once
// Loads a scene file into a scene: its named materials, its inline templates
// and its root objects ({"materials": {...}, "templates": {...}, "objects": [...]}).
// An entry {"include": "areas/hall.json", "under": "Station", "patch": {...}} in
// the list of objects makes another scene file's objects there (below "under",
// a path from the root), then applies the patch ({"Root/Path": {overrides}}) to
// objects made so far; an included file names its includes from its own folder,
// a scene written in memory from the folder that holds the templates folder.
// Every file of a load is one build: a reference may name an object any file
// makes. Everything wakes together when the load ends (Scene::EndLoad), after
// every field and reference is set.
#include <string>

#include "platform/engine/Scene.h"

namespace ws {

class TemplateBank;

struct SceneLoadResult {
  bool loaded = false;  // the file was read and held a scene; faults inside it do not count
  int errors = 0;       // error lines logged
  int objects = 0;      // objects made
  int unwired = 0;      // of the errors, required references left pointing at nothing
  int warnings = 0;     // warning lines logged (a bare name several objects carry)
};

// Both run between BeginLoad and EndLoad; they begin and end a load of their own unless the
// caller has begun one.
// A whole scene reports every required reference left unwired; a piece (the game frame on its
// own, whose wiring the station adds when it includes it) does not.
enum class SceneLoadCheck { kWhole, kPiece };

SceneLoadResult LoadSceneFile(Scene& scene, const std::string& path, TemplateBank& bank,
                              SceneLoadCheck check = SceneLoadCheck::kWhole);
SceneLoadResult LoadSceneJson(Scene& scene, const std::string& json_text,
                              const std::string& origin, TemplateBank& bank);

}  // namespace ws
