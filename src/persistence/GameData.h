#pragma once
// The save record: money, star progress, the player's levels and the state of every hireable
// staff member and station upgrade. Entries are shared with the components they are handed
// to, so a component's change to its entry is part of the record at once.

#include <iosfwd>
#include <memory>
#include <vector>

// The player's levels; `id` and `skin` are carried but not used.
struct PlayerVO {
  int id = 0;
  int capacityLevel = 0;  // index into the player's capacity table
  int SpeedLevel = 0;     // index into the player's speed table
  int skin = 0;
  bool operator==(const PlayerVO&) const = default;
};

// Hire entries, one per hire pad; `id` is the entry's index in its list.
struct TicketFillerVO {
  bool isBought = false;
  int id = 0;
  int capacity = 0;
  int Speed = 0;
  bool operator==(const TicketFillerVO&) const = default;
};
struct SecurityChekerVO {
  bool isBought = false;
  int id = 0;
  int capacity = 0;
  int Speed = 0;
  bool operator==(const SecurityChekerVO&) const = default;
};
struct TicketCheckerVO {
  bool isBought = false;
  int id = 0;
  int capacity = 0;
  int Speed = 0;
  bool operator==(const TicketCheckerVO&) const = default;
};
struct TrainCleanerVO {
  bool isBought = false;
  int id = 0;
  int capacity = 0;
  int Speed = 0;
  bool operator==(const TrainCleanerVO&) const = default;
};
struct GateTicketCheckerVO {
  bool isBought = false;
  int id = 0;
  int capacity = 0;
  int Speed = 0;
  bool operator==(const GateTicketCheckerVO&) const = default;
};

// Upgrade entries, one per upgrade pad; `isSpecial` marks the premium variant.
struct TrainVO {
  int id = 0;
  int capacityLevel = 0;
  int SpeedLevel = 0;
  bool isSpecial = false;
  bool operator==(const TrainVO&) const = default;
};
struct TMUpgradeVO {
  int id = 0;
  int capacityLevel = 0;
  int SpeedLevel = 0;
  bool isSpecial = false;
  bool operator==(const TMUpgradeVO&) const = default;
};
struct SMUpgradeVO {
  int id = 0;
  int capacityLevel = 0;
  int SpeedLevel = 0;
  bool isSpecial = false;
  bool operator==(const SMUpgradeVO&) const = default;
};
struct TicketGUpgradeVO {
  int id = 0;
  int capacityLevel = 0;
  int SpeedLevel = 0;
  bool isSpecial = false;
  bool operator==(const TicketGUpgradeVO&) const = default;
};
struct TGUpgradeVO {
  int id = 0;
  int capacityLevel = 0;
  int SpeedLevel = 0;
  bool isSpecial = false;
  bool operator==(const TGUpgradeVO&) const = default;
};

// How many of a list of hire records are hired.
template <class VO>
int HiredIn(const std::vector<std::shared_ptr<VO>>& records) {
  int n = 0;
  for (const std::shared_ptr<VO>& record : records) n += record && record->isBought ? 1 : 0;
  return n;
}

// Fields in declared order, which is also their order in the save file. Lists hold no null
// entries; `_playerVO` is never null.
struct GameData {
  // Coins a record built without scene values starts with.
  static constexpr int kFreshMoney = 30;

  bool isFirstLaunch = true;
  bool isPlayerInside = false;
  int Money = kFreshMoney;
  int StarCount = 0;
  int starIndex = 0;
  int UnlockStarLevel = 0;
  int currentUnlock = 0;
  std::shared_ptr<PlayerVO> _playerVO = std::make_shared<PlayerVO>();
  std::vector<std::shared_ptr<TicketFillerVO>> _ticketFillerVos;
  std::vector<std::shared_ptr<SecurityChekerVO>> _securityCheckersVos;
  std::vector<std::shared_ptr<TicketCheckerVO>> _ticketChekerVo;
  std::vector<std::shared_ptr<TrainCleanerVO>> _traincleanerVos;
  std::vector<std::shared_ptr<GateTicketCheckerVO>> _gateTicketChekersVos;
  std::vector<std::shared_ptr<TrainVO>> _trainVOs;
  std::vector<std::shared_ptr<TMUpgradeVO>> _TMVOs;
  std::vector<std::shared_ptr<SMUpgradeVO>> _SMUVOS;
  std::vector<std::shared_ptr<TicketGUpgradeVO>> _TicketGVos;
  std::vector<std::shared_ptr<TGUpgradeVO>> _TGUVos;

  // A copy whose entries are new objects; copying a GameData shares them instead.
  GameData Clone() const;
};

// Same field values and, entry by entry, equal entries (not the same entry objects).
bool operator==(const GameData& a, const GameData& b);
// Readable form for test failure messages.
void PrintTo(const GameData& data, std::ostream* out);
