#pragma once
// GameManager: holds the ad facade for the scene; no behaviour of its own.
#include "core/GenericS.h"

class AdManager_Max;

class GameManager : public GenericS<GameManager> {
 public:
  ws::Ref<AdManager_Max> m_AdManager_max;
};
