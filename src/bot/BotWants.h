#pragma once
// The bot's wants, in one table: the ladder below, highest first, is how the bot weighs its
// errands. An errand's want is its row's `base`, plus `per` for each unit of what waits for it
// (passengers in line, printed tickets, notes in a pile), the plus at most `most`. The bot keeps
// an errand under way until another is wanted AutoplayBot::kSwitchMargin more, so the rows of
// errands half done (hands part full) sit above the ones that start them. A new errand adds
// its rows here, in their place on the ladder, and its goal in BotGoals.cpp.
//
// Buying comes soon after affording: a pad the player can pay outranks every errand that only
// starts work, but not hands half full (rolls or tickets are dropped first, a walk's worth of
// work) and not a long line (four passengers lift serving above it). Once on the pad, only the
// cleaning game and the tutorial's money outrank it: a payment takes seconds, a walk back more.
// Short of the cheapest pad, piles are wanted above printing and paper, below serving, which is
// what fills them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

enum class BotWant {
  kWatchTheAd,
  kSweepTheTrain,
  kSortTheSeats,
  kTutorialMoney,
  kPayAPadUnderWay,
  kHireUnderWay,
  kUpgradeUnderWay,
  kUpgradeAtTheCounterUnderWay,
  kTryTheTestAd,
  kUseTheAtmUnderWay,
  kCleanATrain,
  kStartSorting,
  kFillUpOnRolls,
  kDropRollsFull,
  kFillUpOnTickets,
  kServeTheGuest,
  kStockDeskFull,
  kPayAPad,
  kHireStaff,
  kUpgradeAtTheCounter,
  kBuyAnUpgrade,
  kTicketsForDryDesks,
  kStockFood,
  kPaperForDryPlacers,
  kResetATable,
  kServeSecurity,
  kServeAGate,
  kServeDesk,
  kMoneyForAPad,
  kPickUpLooseNotes,
  kCollectTickets,
  kUseTheAtm,
  kFetchPaper,
  kCollectMoney,
  kDropRollsEarly,
  kStockDeskEarly,
  kFollowTheArrow,
};

inline constexpr float kNoCap = std::numeric_limits<float>::infinity();

struct BotWantRow {
  BotWant want;
  float base;
  float per;   // added for each unit of work waiting
  float most;  // the most the units add
  const char* when;  // when the row applies, as the ladder reads
};

// clang-format off
inline constexpr std::array kBotWants{
  //                                       base  per   most
  BotWantRow{BotWant::kWatchTheAd,         2000, 0,    kNoCap, "an ad plays: wait for its end, then close it"},
  BotWantRow{BotWant::kSweepTheTrain,      1000, 0,    kNoCap, "the cleaning game is open: sweep its pieces"},
  BotWantRow{BotWant::kSortTheSeats,       1000, 0,    kNoCap, "the coach is open: tap a standing passenger, then its seat"},
  BotWantRow{BotWant::kTutorialMoney,       100, 0,    kNoCap, "the tutorial's first money lies on the floor"},
  BotWantRow{BotWant::kPayAPadUnderWay,      90, 0,    kNoCap, "standing on a pad it can pay: stay until it is bought"},
  BotWantRow{BotWant::kHireUnderWay,         90, 0,    kNoCap, "standing on a hire pad it can pay: stay until hired"},
  BotWantRow{BotWant::kUpgradeUnderWay,      90, 0,    kNoCap, "on an upgrade pad it can pay, or its popup is open: buy"},
  BotWantRow{BotWant::kUpgradeAtTheCounterUnderWay, 90, 0, kNoCap, "on the upgrade kiosk's plate, or its screen open: buy, then close"},
  BotWantRow{BotWant::kTryTheTestAd,         88, 0,    kNoCap, "with --cheats, now and then: the cheat panel's test ad (three taps)"},
  BotWantRow{BotWant::kUseTheAtmUnderWay,    86, 0,    kNoCap, "on the cash machine's plate: stay until it pays"},
  BotWantRow{BotWant::kCleanATrain,          85, 0,    kNoCap, "a standing train waits for cleaning"},
  BotWantRow{BotWant::kStartSorting,         84, 0,    kNoCap, "a train's zone asks for its seats sorted"},
  BotWantRow{BotWant::kFillUpOnRolls,        82, 0,    kNoCap, "rolls in hand and room for more: fetch paper"},
  BotWantRow{BotWant::kDropRollsFull,        80, 0,    kNoCap, "hands full of rolls, or none left: drop them"},
  BotWantRow{BotWant::kFillUpOnTickets,      78, 0,    kNoCap, "tickets in hand, room for more: collect more"},
  BotWantRow{BotWant::kServeTheGuest,        76, 0,    kNoCap, "food in hand that a seated guest's bubble asks for: walk into its seat"},
  BotWantRow{BotWant::kStockDeskFull,        75, 0,    kNoCap, "hands full of tickets, or none left: stock a desk"},
  BotWantRow{BotWant::kPayAPad,              72, 0,    kNoCap, "a shown pad is affordable: walk onto the cheapest"},
  BotWantRow{BotWant::kHireStaff,            71, 0,    kNoCap, "no unlock pad waits, a hire pad is affordable: walk onto it"},
  BotWantRow{BotWant::kUpgradeAtTheCounter,  71, 0,    kNoCap, "no unlock pad waits, a level at the kiosk is affordable (a hire comes first on a tie)"},
  BotWantRow{BotWant::kBuyAnUpgrade,         70, 0,    kNoCap, "no unlock pad waits, an upgrade pad is affordable: walk onto it"},
  BotWantRow{BotWant::kTicketsForDryDesks,   70, 0,    kNoCap, "every desk is out of tickets: collect tickets"},
  BotWantRow{BotWant::kStockFood,            66, 4,    12,     "a seated guest waits for food not in hand: stand at its shelf (per guest; it leaves unfed in a minute)"},
  BotWantRow{BotWant::kPaperForDryPlacers,   65, 0,    kNoCap, "no rolls placed, no tickets printed: fetch paper"},
  BotWantRow{BotWant::kResetATable,          61, 3,    8,      "a coffee table its guest left (per passenger in the coffee line): stand on its plate"},
  BotWantRow{BotWant::kServeSecurity,        60, 4,    kNoCap, "security's line waits (per passenger in it)"},
  BotWantRow{BotWant::kServeAGate,           59, 4,    kNoCap, "a gate's line waits and the train's pass limit allows (per passenger in it)"},
  BotWantRow{BotWant::kServeDesk,            58, 4,    kNoCap, "a desk's line waits (per passenger in it)"},
  BotWantRow{BotWant::kMoneyForAPad,         50, 0.5f, 15,     "a shown pad costs more than is held: a pile (per note)"},
  BotWantRow{BotWant::kPickUpLooseNotes,     46, 1,    10,     "a coffee guest's note lies on the floor (per note): walk over it"},
  BotWantRow{BotWant::kCollectTickets,       45, 1,    kNoCap, "tickets are printed (per ticket): collect them"},
  BotWantRow{BotWant::kUseTheAtm,            44, 0.5f, 15,     "the cash machine holds enough (per coin in it)"},
  BotWantRow{BotWant::kFetchPaper,           40, 0,    kNoCap, "a placer has room: fetch paper"},
  BotWantRow{BotWant::kCollectMoney,         30, 0.5f, 45,     "a pile holds money (per note)"},
  BotWantRow{BotWant::kDropRollsEarly,       30, 0,    kNoCap, "rolls in hand, more to fetch: drop them anyway"},
  BotWantRow{BotWant::kStockDeskEarly,       30, 0,    kNoCap, "tickets in hand, more to fetch: stock anyway"},
  BotWantRow{BotWant::kFollowTheArrow,       25, 0,    kNoCap, "added to an errand that does the tutorial's shown step (BotTutorial.h)"},
};
// clang-format on

// Each row sits at its errand's place, and the ladder only goes down.
constexpr bool BotWantsInOrder() {
  for (size_t i = 0; i < kBotWants.size(); ++i) {
    if (kBotWants[i].want != static_cast<BotWant>(i)) return false;
    if (i > 0 && kBotWants[i].base > kBotWants[i - 1].base) return false;
  }
  return true;
}
static_assert(BotWantsInOrder(), "kBotWants: one row per BotWant, in enum order, highest base first");

// How much `want` is wanted with `amount` of its work waiting.
constexpr float WantOf(BotWant want, float amount = 0.f) {
  const BotWantRow& row = kBotWants[static_cast<size_t>(want)];
  return row.base + std::min(row.most, row.per * amount);
}
