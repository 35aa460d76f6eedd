#pragma once
// The three sequence keepers: each reveals scene objects one after another and remembers in the
// preference store how far it got ("Unlock" + its object's name; the right-hand keeper also
// counts hire-pad payments under "USC" + its name before it starts).
//   UnlockMnager               - a general list, shown up to its position 4 s after start.
//   UnlockUpgradeManager       - the left side: the next object after each left upgrade bought.
//   UnlockUpgradeManager_RIght - the right side: starts after enough counted cleaner-pad
//                                payments, then like the left one.
#include <string>
#include <vector>

#include "core/GenericS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// The shared shape: the lists, the stored position and the camera shot. Each keeper is its
// scene's singleton (Self::Find() / Self::Instance()).
template <class Self>
class UnlockKeeperBase : public GenericS<Self> {
 public:
  std::vector<ws::Ref<ws::GameObject>> UnlockObjects;  // the sequence, in reveal order
  std::vector<ws::Ref<ws::GameObject>> Cameras;        // Cameras[i] shows UnlockObjects[i]
  int StartUnlockCount = 0;    // right side: counted payments before the sequence starts
  int CurrentUnlockCount = 0;  // copy of the stored position

  std::string PositionKey() const;  // "Unlock" + name
  std::string CountKey() const;     // "USC" + name
  int Position() const;

  void OnUnlockedObjects();  // show indexes 0 .. the stored position
  void Reset();              // hide every object of the list
  void ANimCamW();           // the close-up of the current object, skipped while isStadyCam
  void BackTONOrmalCamera();

 protected:
  void ShowAt(int index);  // an index past the list is ignored with an info line
};
class UnlockMnager;
class UnlockUpgradeManager;
class UnlockUpgradeManager_RIght;
extern template class UnlockKeeperBase<UnlockMnager>;
extern template class UnlockKeeperBase<UnlockUpgradeManager>;
extern template class UnlockKeeperBase<UnlockUpgradeManager_RIght>;

class UnlockMnager : public UnlockKeeperBase<UnlockMnager> {
 public:
  void Awake() override;
  void Start() override;
  void IncreseCount() {}
  void UnlockCOunt() {}
};

class UnlockUpgradeManager : public UnlockKeeperBase<UnlockUpgradeManager> {
 public:
  void Awake() override;
  void Start() override;
  void IncreseCount();  // advance and reveal the next object (6 s later, its close-up)
  void UnlockCOunt() {}
  void startUnlock();
};

class UnlockUpgradeManager_RIght : public UnlockKeeperBase<UnlockUpgradeManager_RIght> {
 public:
  void Awake() override;
  void Start() override;
  void IncreseCount();
  void UnlockCOunt();  // one counted hire-pad payment; starts the sequence at StartUnlockCount
  void startUnlock();
};
