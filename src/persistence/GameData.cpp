/*
 * Copies, compares and prints the save record by content. The record holds its entries through
 * shared pointers, so a plain copy would share them and a plain comparison would only compare
 * addresses; the helpers here look through the pointers instead. Clone, operator== and PrintTo
 * each name every member by hand, so a member added to GameData has to be added to all three. A
 * list left out of Clone would still be copied, but with its entries shared between the two
 * records.
 */
#include "persistence/GameData.h"

#include <ostream>

namespace {

// A null entry stays null at the same position, because entries are found by their index. An entry
// listed twice becomes two separate objects in the copy.
template <typename Entry>
std::vector<std::shared_ptr<Entry>> CloneList(const std::vector<std::shared_ptr<Entry>>& list) {
  std::vector<std::shared_ptr<Entry>> copy;
  copy.reserve(list.size());
  for (const auto& entry : list) {
    copy.push_back(entry ? std::make_shared<Entry>(*entry) : nullptr);
  }
  return copy;
}

template <typename Entry>
bool SamePointee(const std::shared_ptr<Entry>& a, const std::shared_ptr<Entry>& b) {
  // With two objects their fields are compared. With at least one null the pointers are compared,
  // which is true only when both are null.
  return a && b ? *a == *b : a == b;
}

template <typename Entry>
bool SameList(const std::vector<std::shared_ptr<Entry>>& a,
              const std::vector<std::shared_ptr<Entry>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SamePointee(a[i], b[i])) return false;
  }
  return true;
}

void PrintHire(std::ostream& out, const auto& entry) {
  out << "{bought " << entry.isBought << " id " << entry.id << " cap " << entry.capacity
      << " speed " << entry.Speed << "}";
}

void PrintUpgrade(std::ostream& out, const auto& entry) {
  out << "{id " << entry.id << " cap " << entry.capacityLevel << " speed " << entry.SpeedLevel
      << " special " << entry.isSpecial << "}";
}

template <typename Entry>
void PrintList(std::ostream& out, const char* name,
               const std::vector<std::shared_ptr<Entry>>& list) {
  out << "\n  " << name << " [";
  for (const auto& entry : list) {
    // The kind of entry is chosen at compile time by whether it has an isBought field, so the
    // printer for the other kind is never instantiated with a type that lacks its fields.
    if (!entry) {
      out << "null";
    } else if constexpr (requires { entry->isBought; }) {
      PrintHire(out, *entry);
    } else {
      PrintUpgrade(out, *entry);
    }
  }
  out << "]";
}

}  // namespace

GameData GameData::Clone() const {
  // The member-wise copy brings over the plain fields, but its pointers still lead to this
  // record's entries until the lines below replace them.
  GameData copy = *this;
  copy._playerVO = _playerVO ? std::make_shared<PlayerVO>(*_playerVO) : nullptr;
  copy._ticketFillerVos = CloneList(_ticketFillerVos);
  copy._securityCheckersVos = CloneList(_securityCheckersVos);
  copy._ticketChekerVo = CloneList(_ticketChekerVo);
  copy._traincleanerVos = CloneList(_traincleanerVos);
  copy._gateTicketChekersVos = CloneList(_gateTicketChekersVos);
  copy._trainVOs = CloneList(_trainVOs);
  copy._TMVOs = CloneList(_TMVOs);
  copy._SMUVOS = CloneList(_SMUVOS);
  copy._TicketGVos = CloneList(_TicketGVos);
  copy._TGUVos = CloneList(_TGUVos);
  return copy;
}

bool operator==(const GameData& a, const GameData& b) {
  // The plain fields come first, so records that differ there are told apart without walking the
  // lists.
  return a.isFirstLaunch == b.isFirstLaunch && a.isPlayerInside == b.isPlayerInside &&
         a.Money == b.Money && a.StarCount == b.StarCount && a.starIndex == b.starIndex &&
         a.UnlockStarLevel == b.UnlockStarLevel && a.currentUnlock == b.currentUnlock &&
         SamePointee(a._playerVO, b._playerVO) &&
         SameList(a._ticketFillerVos, b._ticketFillerVos) &&
         SameList(a._securityCheckersVos, b._securityCheckersVos) &&
         SameList(a._ticketChekerVo, b._ticketChekerVo) &&
         SameList(a._traincleanerVos, b._traincleanerVos) &&
         SameList(a._gateTicketChekersVos, b._gateTicketChekersVos) &&
         SameList(a._trainVOs, b._trainVOs) && SameList(a._TMVOs, b._TMVOs) &&
         SameList(a._SMUVOS, b._SMUVOS) && SameList(a._TicketGVos, b._TicketGVos) &&
         SameList(a._TGUVos, b._TGUVos);
}

void PrintTo(const GameData& data, std::ostream* out) {
  std::ostream& os = *out;
  os << "GameData{firstLaunch " << data.isFirstLaunch << " inside " << data.isPlayerInside
     << " money " << data.Money << " stars " << data.StarCount << " starIndex " << data.starIndex
     << " unlockStarLevel " << data.UnlockStarLevel << " currentUnlock " << data.currentUnlock;
  // Unlike the encoder, which writes a default player for a missing one, this shows the null, so a
  // failed comparison can be explained.
  if (data._playerVO) {
    const PlayerVO& player = *data._playerVO;
    os << "\n  player {id " << player.id << " cap " << player.capacityLevel << " speed "
       << player.SpeedLevel << " skin " << player.skin << "}";
  } else {
    os << "\n  player null";
  }
  PrintList(os, "_ticketFillerVos", data._ticketFillerVos);
  PrintList(os, "_securityCheckersVos", data._securityCheckersVos);
  PrintList(os, "_ticketChekerVo", data._ticketChekerVo);
  PrintList(os, "_traincleanerVos", data._traincleanerVos);
  PrintList(os, "_gateTicketChekersVos", data._gateTicketChekersVos);
  PrintList(os, "_trainVOs", data._trainVOs);
  PrintList(os, "_TMVOs", data._TMVOs);
  PrintList(os, "_SMUVOS", data._SMUVOS);
  PrintList(os, "_TicketGVos", data._TicketGVos);
  PrintList(os, "_TGUVos", data._TGUVos);
  os << "}";
}
