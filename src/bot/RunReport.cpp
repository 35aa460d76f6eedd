// Counting a run: the per-frame look at the scene, the minute timeline, the frame-cost figures
// and the JSON form. The chart is in RunReportSvg.cpp.
#include "bot/RunReport.h"
#include "core/Tags.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <memory>
#include <utility>
#include <vector>

#include "minigames/ShortingGamemanager.h"
#include "passengers/AI.h"
#include "persistence/DataManager.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"
#include "player/PlayerController.h"
#include "money/ATMMachine.h"
#include "progression/NextGoal.h"
#include "progression/UnlockCollecter.h"
#include "services/AdManager_Max.h"
#include "stations/CoffeeShopManager.h"
#include "stations/GateCounterManager.h"
#include "staff/AI_Ticketer.h"
#include "trains/TrainManager.h"
#include "tutorial/TutorialManager.h"
#include "upgrades/UpgradePads.h"

namespace {

constexpr const char* kGaveUpTag = tags::kGaveUp;  // what a passenger who gave up wears
constexpr double kMinuteDigits = 1e4;     // "minutes" in the JSON: a few milliseconds' grain
constexpr int kP99 = 99;                  // percentile of the frame cost's tail figure

// Invalid UTF-8 becomes U+FFFD, so any dump of the JSON (and the chart) can take the line.
std::string ValidUtf8(std::string_view in) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    const auto b = static_cast<unsigned char>(in[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= in.size();
    uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (size_t k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(in[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text either.
    if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
               (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
      ok = false;
    if (ok) {
      out.append(in.substr(i, len));
      i += len;
    } else {
      out.append(kReplacement);
      ++i;
    }
  }
  return out;
}

constexpr int64_t kWholeSceneEvery = 60;  // frames between looks at the whole scene

bool Awake(const ws::GameObject& object) { return object.activeInHierarchy() && !object.destroyed(); }

// A registered component that is still there, on an awake object.
template <class T>
T* Live(const ws::Ref<T>& ref) {
  T* c = ref.get();
  return c && !c->destroyed() && Awake(c->gameObject()) ? c : nullptr;
}

// Fills an empty slot with the first awake one of its kind. A slot whose object went to sleep is
// emptied at each whole-scene look, so that an awake one can take its place.
template <class T>
void AdoptFirst(const std::vector<ws::Ref<T>>& all, ws::Ref<T>& slot) {
  if (slot) return;
  for (const ws::Ref<T>& ref : all)
    if (T* found = Live(ref)) {
      slot = found->template ref<T>();
      return;
    }
}
template <class T>
void DropIfAsleep(ws::Ref<T>& slot) {
  if (T* held = slot.get(); held && !Awake(held->gameObject())) slot.reset();
}

nlohmann::json CountsAndStanding(const RunReport::Counters& c, const RunReport::Standing& s) {
  return {{"spawned", c.spawned},
          {"ticketed", c.ticketed},
          {"checked", c.checked},
          {"seated", c.seated},
          {"boarded", c.boarded},
          {"gave_up", c.gave_up},
          {"trains_departed", c.trains_departed},
          {"double_arrivals", c.double_arrivals},
          {"runner_deliveries", c.runner_deliveries},
          {"runner_paper_runs", c.runner_paper_runs},
          {"sorting_won", c.sorting_won},
          {"gate_passes", c.gate_passes},
          {"sorting_seconds", std::round(c.sorting_seconds * 10.0) / 10.0},
          {"ads_shown", c.ads_shown},
          {"ads_rewarded", c.ads_rewarded},
          {"ads_failed", c.ads_failed},
          {"stuck", c.stuck},
          {"guests_seated", c.guests_seated},
          {"meals_served", c.meals_served},
          {"tables_reset", c.tables_reset},
          {"coins", s.coins},
          {"stars", s.stars},
          {"level", s.level},
          {"tutorial_step", s.tutorial_step},
          {"unlocks", s.unlocks},
          {"coins_spent", s.coins_spent},
          {"atm_paid", s.atm_paid},
          {"next_goal", s.next_goal.empty() ? nlohmann::json() : nlohmann::json(s.next_goal)},
          {"player_speed_level", s.player_speed_level},
          {"player_capacity_level", s.player_capacity_level},
          {"hires", {{"cashier", s.hires.cashier},
                     {"security_checker", s.hires.security_checker},
                     {"cleaner", s.hires.cleaner},
                     {"runner", s.hires.runner},
                     {"gate_checker", s.hires.gate_checker}}},
          {"station_levels", s.station_levels},
          {"upgrades", {{"money", s.upgrades.money}, {"ad", s.upgrades.ad}}}};
}


// The level of each open station whose pads the data manager hands records to.
template <class VO>
void ReadLevels(const std::vector<ws::Ref<DataReceiver<VO>>>& pads, std::map<std::string, int>& levels) {
  for (const ws::Ref<DataReceiver<VO>>& ref : pads) {
    const auto* pad = dynamic_cast<const UpgradePad*>(ref.get());
    if (!pad || !pad->HasRecord() || pad->StationName().empty()) continue;
    const ws::Transform* place = pad->transform().parent();
    if (place && !place->gameObject().activeInHierarchy()) continue;  // not open yet
    levels[pad->StationName()] = pad->Levels().capacityLevel;
  }
}

double RoundedMinutes(double minutes) { return std::round(minutes * kMinuteDigits) / kMinuteDigits; }

bool WriteText(const std::string& path, const std::string& text, const char* what) {
  std::string error;
  if (ws::WriteTextFileAtomically(path, text, &error)) return true;
  ws::Log::Error(std::string("run report: cannot write the ") + what + " to " + path + ": " + error);
  return false;
}

}  // namespace

RunReport::Counters& RunReport::Counters::operator+=(const Counters& o) {
  spawned += o.spawned;
  ticketed += o.ticketed;
  checked += o.checked;
  seated += o.seated;
  boarded += o.boarded;
  gave_up += o.gave_up;
  trains_departed += o.trains_departed;
  double_arrivals += o.double_arrivals;
  runner_deliveries += o.runner_deliveries;
  runner_paper_runs += o.runner_paper_runs;
  sorting_won += o.sorting_won;
  gate_passes += o.gate_passes;
  sorting_seconds += o.sorting_seconds;
  ads_shown += o.ads_shown;
  ads_rewarded += o.ads_rewarded;
  ads_failed += o.ads_failed;
  stuck += o.stuck;
  guests_seated += o.guests_seated;
  meals_served += o.meals_served;
  tables_reset += o.tables_reset;
  return *this;
}

RunReport::RunReport(uint64_t seed)
    : seed_(seed),
      upgrades_money_before_(UpgradePad::purchases().money),
      upgrades_ad_before_(UpgradePad::purchases().ad) {}

void RunReport::Observe(ws::Scene& scene, double frame_cost_us) {
  if (finished_) return;
  const ws::Clock& clock = scene.clock();
  if (frames_ == 0) origin_seconds_ = clock.time - clock.delta_time;
  ++frames_;
  frame_costs_.Add(frame_cost_us);
  const double elapsed = clock.time - origin_seconds_;
  if (std::isfinite(elapsed) && elapsed > elapsed_seconds_) elapsed_seconds_ = elapsed;

  Look(scene, (frames_ - 1) % kWholeSceneEvery == 0);
  if (frames_ == 1) start_standing_ = standing();
  // The frame that reaches a minute's end still belongs to that minute. A long frame may
  // close several; its steps go to the first of them.
  while (elapsed_seconds_ + ws::kTimeEpsilon >=
         static_cast<double>(timeline_.size() + 1) * kSecondsPerMinute)
    CloseMinute();
}

void RunReport::Finish(ws::Scene& scene) {
  if (finished_) return;
  Look(scene, true);  // steps taken after the last observed frame still count
  standing();         // read while the scene is still there
  const double closed_seconds = static_cast<double>(timeline_.size()) * kSecondsPerMinute;
  if (elapsed_seconds_ > closed_seconds + ws::kTimeEpsilon || minute_ != Counters{}) CloseMinute();
  finished_ = true;
}

// Passengers at the scene's root are looked at every frame (the spawner makes them there); once a
// second every passenger is, wherever it is kept, and the trains, the player, the save record and
// the tutorial are looked for. All of them come from the scene's registries, not a walk of its
// thousands of objects. Singletons are found, never made: a scene singleton's Instance() would
// create a hidden object and wake it, and the report must not change the run it watches.
void RunReport::Look(ws::Scene& scene, bool whole_scene) {
  if (whole_scene) {
    DropIfAsleep(player_);
    DropIfAsleep(data_);
    DropIfAsleep(tutorial_);
    std::erase_if(trains_, [](const TrainSeen& t) { return !t.train; });
  }
  for (const ws::Ref<AI>& ref : ws::Registry<AI>::All(scene))
    if (AI* ai = Live(ref); ai && (whole_scene || !ai->transform().parent())) LookAtPassenger(*ai);
  if (whole_scene) {
    for (const ws::Ref<TrainManager>& ref : ws::Registry<TrainManager>::All(scene))
      if (TrainManager* train = Live(ref)) FoundTrain(*train);
    AdoptFirst(ws::Registry<PlayerController>::All(scene), player_);
    AdoptFirst(ws::Registry<DataManager>::All(scene), data_);
    AdoptFirst(ws::Registry<TutorialManager>::All(scene), tutorial_);
    if (ShortingGamemanager* game = sorting_ ? nullptr : ShortingGamemanager::Find())
      sorting_ = game->ref<ShortingGamemanager>();
  }
  LookAtSorting();
  LookAtGates();
  LookAtAds();
  LookAtCoffee();
  for (TrainSeen& train : trains_) LookAtTrain(train);
  LookAtPads(scene);
  LookAtRunners(scene);
  LookAtTutorial();
  // Gone passengers are forgotten; their steps stay counted.
  std::erase_if(passengers_, [](const auto& entry) { return entry.first.expired(); });
  standing_stale_ = true;
}

const RunReport::Standing& RunReport::standing() const {
  if (standing_stale_) {
    standing_ = ReadStanding();
    standing_stale_ = false;
  }
  return standing_;
}

void RunReport::LookAtTutorial() {
  const bool done = pref::TutorialComplete();
  if (frames_ == 1) tutorial_done_at_start_ = done;
  if (done && !tutorial_done_at_start_ && !tutorial_done_minute_) tutorial_done_minute_ = minutes();
  // The tutorial's list only grows: the names of steps new since the last look are added.
  if (TutorialManager* tutorial = tutorial_.get()) {
    const std::vector<TutorialSteps>& steps = tutorial->outOfOrder();
    for (size_t i = tutorial_out_of_order_.size(); i < steps.size(); ++i)
      tutorial_out_of_order_.emplace_back(tutorial::StepName(steps[i]));
  }
}

RunReport::Standing RunReport::ReadStanding() const {
  Standing s;
  if (PlayerController* player = player_.get()) {
    s.coins = player->coin();
    s.coins_spent = player->coinsSpent();
  }
  s.unlocks = unlocks_;
  s.atm_paid = atm_paid_;
  if (const NextGoal* goal = NextGoal::Instance.get()) s.next_goal = goal->TargetName();
  if (DataManager* data = data_.get()) {
    s.stars = data->data.StarCount;
    s.level = data->data.UnlockStarLevel + 1;  // the HUD's level number
    s.hires.cashier = HiredIn(data->data._ticketChekerVo);
    s.hires.security_checker = HiredIn(data->data._securityCheckersVos);
    s.hires.cleaner = HiredIn(data->data._traincleanerVos);
    s.hires.runner = HiredIn(data->data._ticketFillerVos);
    s.hires.gate_checker = HiredIn(data->data._gateTicketChekersVos);
    ReadLevels(data->_TMUpgrades, s.station_levels);
    ReadLevels(data->_TicketGUpgrade, s.station_levels);
    ReadLevels(data->_SMUpgrade, s.station_levels);
    ReadLevels(data->_TGUpgrade, s.station_levels);
    ReadLevels(data->_trainUpgrades, s.station_levels);
    if (const PlayerVO* levels = data->data._playerVO.get()) {
      s.player_speed_level = levels->SpeedLevel;
      s.player_capacity_level = levels->capacityLevel;
    }
  }
  s.upgrades.money = UpgradePad::purchases().money - upgrades_money_before_;
  s.upgrades.ad = UpgradePad::purchases().ad - upgrades_ad_before_;
  if (TutorialManager* tutorial = tutorial_.get(); tutorial && tutorial->isActiveAndEnabled())
    s.tutorial_step = static_cast<int>(tutorial->currentStep);
  return s;
}

void RunReport::LookAtPassenger(AI& ai) {
  auto [entry, first_sight] = passengers_.try_emplace(ai.ref<AI>().weak());
  PassengerSeen& seen = entry->second;
  if (first_sight) Count(&Counters::spawned);
  // Holding a ticket counts once the desk has sold it: at the line's front the passenger is
  // only registered, and is still in the ticket zone.
  if (!seen.ticketed && ai.isTicketCOllected && ai.currentZOne >= AI::kZoneSecurity) {
    seen.ticketed = true;
    Count(&Counters::ticketed);
  }
  if (!seen.checked && ai.isChekInPass) {
    seen.checked = true;
    Count(&Counters::checked);
  }
  if (!seen.seated && ai.isSeat && ai.isReched) {
    seen.seated = true;
    Count(&Counters::seated);
  }
  if (!seen.stuck && ai.BranchWait() > kStuckSeconds) {
    seen.stuck = true;
    Count(&Counters::stuck);
  }
  if (!seen.gave_up && ai.gameObject().CompareTag(kGaveUpTag)) {
    seen.gave_up = true;
    Count(&Counters::gave_up);
  }
}

void RunReport::FoundTrain(TrainManager& train) {
  for (const TrainSeen& seen : trains_)
    if (seen.train.get() == &train) return;
  trains_.push_back(TrainSeen{train.ref<TrainManager>()});
}

void RunReport::LookAtTrain(TrainSeen& seen) {
  TrainManager* train = seen.train.get();
  if (!train) return;
  // The count starts again at every arrival: only rises are passengers boarding.
  const int count = train->RecheAIsCount;
  if (count > seen.boarded_count) Count(&Counters::boarded, count - seen.boarded_count);
  seen.boarded_count = count;
  const bool departing = train->phase() == TrainPhase::kDeparting;
  if (departing && !seen.departing) Count(&Counters::trains_departed);
  seen.departing = departing;
  // Each arrival ends a departure or a model change; one that ends neither is a train arriving
  // twice for one trip.
  const TrainPhase phase = train->phase();
  if (phase == TrainPhase::kDeparting || phase == TrainPhase::kChangingModel) seen.moved_on = true;
  const bool standing = phase == TrainPhase::kAtPlatform;
  if (standing && !seen.standing) {
    if (!seen.moved_on) Count(&Counters::double_arrivals);
    seen.moved_on = false;
  }
  seen.standing = standing;
}

// Pads are few and each is looked at every frame, asleep ones too: a bought pad switches itself
// off. A pad seen bought at its first sighting was bought before the run (the save restored it)
// and counts among the pieces bought, not as an event; its stored flag says so even in the
// frame it wakes, before it has shown its reveal again. A pad that goes keeps its last reading.
void RunReport::LookAtPads(ws::Scene& scene) {
  for (const ws::Ref<UnlockCollecter>& ref : ws::Registry<UnlockCollecter>::All(scene)) {
    UnlockCollecter* pad = ref.get();
    if (!pad || pad->destroyed()) continue;
    auto [entry, first_sight] = pads_.try_emplace(ref.weak(), false);
    if (first_sight) {
      entry->second = pad->isUnlock || pad->Unlocked();
      continue;
    }
    if (pad->isUnlock && !entry->second)
      unlock_events_.push_back(UnlockEvent{ValidUtf8(pad->gameObject().name), minutes(), pad->UnlockCount});
    entry->second = entry->second || pad->isUnlock;
  }
  unlocks_ = static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const auto& e) { return e.second; }));
  atm_paid_ = 0;
  for (const ws::Ref<ATMMachine>& atm : ws::Registry<ATMMachine>::All(scene))
    if (atm) atm_paid_ += atm->paidOut();
}

// Runners are few and each is looked at every frame: what it handed over since the last look
// counts in this minute. A runner that goes keeps what it delivered counted.
void RunReport::LookAtRunners(ws::Scene& scene) {
  for (const ws::Ref<AI_Ticketer>& ref : ws::Registry<AI_Ticketer>::All(scene)) {
    AI_Ticketer* runner = ref.get();
    if (!runner || runner->destroyed()) continue;
    RunnerSeen& seen = runners_[ref.weak()];
    CountRise(&Counters::runner_deliveries, runner->deliveries(), seen.deliveries);
    CountRise(&Counters::runner_paper_runs, runner->paper_runs(), seen.paper_runs);
  }
  std::erase_if(runners_, [](const auto& entry) { return entry.first.expired(); });
}

void RunReport::LookAtGates() {
  // The gates' manager lives only once they are bought; its total never goes back.
  const GateCounterManager* gates = GateCounterManager::Find();
  if (!gates) return;
  CountRise(&Counters::gate_passes, gates->totalPasses(), gate_passes_seen_);
}

void RunReport::LookAtSorting() {
  const ShortingGamemanager* game = sorting_.get();
  if (!game) return;
  CountRise(&Counters::sorting_won, game->gamesWon(), sorting_won_seen_);
  const double played = game->SecondsPlayed();
  if (played > sorting_seconds_seen_) Count(&Counters::sorting_seconds, played - sorting_seconds_seen_);
  sorting_seconds_seen_ = played;
}

void RunReport::LookAtAds() {
  const AdManager_Max* ads = AdManager_Max::Instance.get();
  if (!ads || ads->destroyed()) return;
  const AdManager_Max::Tally& tally = ads->tally();
  CountRise(&Counters::ads_shown, tally.shown, ads_seen_[0]);
  CountRise(&Counters::ads_rewarded, tally.rewarded, ads_seen_[1]);
  CountRise(&Counters::ads_failed, tally.failed, ads_seen_[2]);
}

void RunReport::LookAtCoffee() {
  // One counter per scene; it wakes when its pad opens the shop.
  const CoffeeShopManager* shop = CoffeeShopManager::instance.get();
  if (!shop || shop->destroyed()) return;
  const CoffeeShopManager::Tally& tally = shop->tally;
  CountRise(&Counters::guests_seated, tally.guests_seated, coffee_seen_[0]);
  CountRise(&Counters::meals_served, tally.meals_served, coffee_seen_[1]);
  CountRise(&Counters::tables_reset, tally.tables_reset, coffee_seen_[2]);
}

void RunReport::CountRise(int Counters::*step, int now, int& seen) {
  if (now > seen) Count(step, now - seen);
  seen = now;
}

void RunReport::Count(int Counters::*step, int n) {
  minute_.*step += n;
  totals_.*step += n;
}

void RunReport::Count(double Counters::*step, double amount) {
  minute_.*step += amount;
  totals_.*step += amount;
}

void RunReport::CloseMinute() {
  Minute m;
  m.minute = static_cast<int>(timeline_.size()) + 1;
  m.end_minute = std::min(static_cast<double>(m.minute), elapsed_seconds_ / kSecondsPerMinute);
  m.counts = minute_;
  m.standing = standing();
  timeline_.push_back(m);
  minute_ = {};
}

void RunReport::AddError(std::string line) {
  std::string text = ValidUtf8(line);
  std::lock_guard<std::mutex> lock(errors_mutex_);
  errors_.push_back(std::move(text));
}

std::vector<std::string> RunReport::errors() const {
  std::lock_guard<std::mutex> lock(errors_mutex_);
  return errors_;
}

RunReport::FrameStats RunReport::frame_us() const {
  FrameStats stats;
  stats.median = frame_costs_.Median();
  stats.p99 = frame_costs_.Percentile(kP99);
  stats.max = frame_costs_.max();
  return stats;
}

nlohmann::json RunReport::ToJson() const {
  nlohmann::json j;
  j["seed"] = seed_;
  j["minutes"] = RoundedMinutes(minutes());
  j["frames"] = frames_;
  nlohmann::json timeline = nlohmann::json::array();
  for (const Minute& m : timeline_) {
    nlohmann::json entry = CountsAndStanding(m.counts, m.standing);
    entry["minute"] = m.minute;
    timeline.push_back(std::move(entry));
  }
  j["timeline"] = std::move(timeline);
  j["totals"] = CountsAndStanding(totals_, standing());
  j["totals"]["tutorial_done_minute"] =
      tutorial_done_minute_ ? nlohmann::json(RoundedMinutes(*tutorial_done_minute_)) : nlohmann::json();
  j["tutorial_out_of_order"] = tutorial_out_of_order_;
  nlohmann::json unlocks = nlohmann::json::array();
  for (const UnlockEvent& e : unlock_events_)
    unlocks.push_back({{"name", e.name}, {"minute", RoundedMinutes(e.minute)}, {"price", e.price}});
  j["unlock_events"] = std::move(unlocks);
  const FrameStats stats = frame_us();
  j["frame_us"] = {{"median", stats.median}, {"p99", stats.p99}, {"max", stats.max}};
  j["errors"] = errors();
  return j;
}

bool RunReport::WriteJson(const std::string& path) const {
  const std::string text =
      ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  return WriteText(path, text, "run report");
}

bool RunReport::WriteSvg(const std::string& path) const { return WriteText(path, ToSvg(), "run chart"); }
