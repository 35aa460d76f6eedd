#pragma once
// AIGeneration: the passenger spawner. Every two seconds, while the ticket
// lines have room for everybody already on the way, one more passenger comes
// in at a spawn point and heads for an entry point.
#include <memory>
#include <vector>

#include "core/GenericS.h"
#include "platform/engine/ObjectTemplate.h"

class EntryPoint;

class AIGeneration : public GenericS<AIGeneration> {
 public:
  static constexpr float kFirstSpawn = 1.f;   // seconds after the scene starts
  static constexpr float kSpawnPeriod = 2.f;  // seconds between attempts
  static constexpr const char* kNamePrefix = "AI_";

  ws::Ref<ws::GameObject> dethTransform;  // the exit point
  std::vector<std::shared_ptr<const ws::ObjectTemplate>> _aIS;
  std::vector<ws::Ref<ws::GameObject>> _generationPoints;
  ws::Ref<EntryPoint> EP;
  int cout = 0;  // passengers made so far; numbers their names

  void StartGeneration();
  void Start() override;

 private:
  bool warned_ = false;  // a scene without templates or spawn points says so once
};
