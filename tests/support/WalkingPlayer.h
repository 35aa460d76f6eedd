#pragma once
// Small pieces several rigs share: a world on a data folder or in memory, and the frame's
// player able to walk (a character mover) with a follow camera.
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/input/VariableJoystick.h"
#include "platform/physics/CharacterMover.h"
#include "player/PlayerController.h"
#include "support/World.h"

namespace wstest {

// A world on `data_dir` (a restart keeps what the last one wrote), or in memory when empty.
inline std::unique_ptr<World> WorldOn(const std::string& data_dir) {
  const WorldOptions options{.memory_preferences = data_dir.empty()};
  return data_dir.empty() ? std::make_unique<World>(options) : std::make_unique<World>(data_dir, options);
}

// The frame's player with a character mover, standing at `at`, and a follow camera.
inline PlayerController* WalkingPlayer(ws::Scene& scene, const ws::Vec3& at) {
  PlayerController* player = PlayerController::Instance();
  auto* mover = player->gameObject().AddComponent<ws::CharacterMover>();
  player->characterController = mover->ref<ws::CharacterMover>();
  player->transform().SetPosition(at);
  player->PlayerCamera = scene.CreateObject("FollowCamera")->ref();
  return player;
}

// Steering as a person does: an on-screen stick with no dead zone, and the camera the stick's
// directions are read against, looking down 45 degrees. Returns the camera.
inline ws::GameObject* SteerByStick(ws::Scene& scene, PlayerController& player) {
  auto* stick = scene.CreateObject("Joystick")->AddComponent<ws::VariableJoystick>();
  stick->deadZone = 0.f;
  player.variableJoystick = stick->ref<ws::VariableJoystick>();
  ws::GameObject* camera = scene.CreateObject("PlayerCamera");
  camera->transform().SetEulerAngles({45.f, 0.f, 0.f});
  camera->AddComponent<ws::Camera>();
  player.PlayerCamera = camera->ref();
  return camera;
}

}  // namespace wstest
