#pragma once
// The player's model: its rig bones, and the bank of model templates.
#include <memory>
#include <vector>

#include "core/GenericS.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/graphics/Animator.h"

class PlayerModelVO : public ws::Component {
 public:
  ws::Ref<ws::Animator> _anim;
  ws::Ref<ws::GameObject> LeftFoot;
  ws::Ref<ws::GameObject> RIghtFoot;
  ws::Ref<ws::GameObject> MoneyObejct;  // the bone that carries the stacks
  float LocalScale = 1.f;

  // Rigs the model under the player and hangs the effects and anchors on its bones.
  void SetObject(ws::Transform* leftParticle, ws::Transform* RirghtParticle,
                 ws::Transform* moneyTrans, ws::Transform* tickettrans,
                 ws::Transform* PlayerParent, ws::Transform* GdgetHolder,
                 ws::Transform* thingHolder, ws::Transform* Vacume);
};

class PlayerModelBank : public GenericS<PlayerModelBank> {
 public:
  std::vector<std::shared_ptr<const ws::ObjectTemplate>> Characters;
};
