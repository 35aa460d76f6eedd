/*
 * Turns tutorial steps into text and back. ProgressText writes the step list as JSON,
 * ParseProgress reads such text into SavedStep entries without touching a step record, and
 * ApplyProgress then sets IsComplete on the records that match. Only the IsComplete and tut_step
 * keys are read back; the rest of an entry is written but not restored.
 */
#include "tutorial/TutorialData.h"

#include <array>

#include <nlohmann/json.hpp>

namespace tutorial {

namespace {

// Indexed by the TutorialSteps number, so the order must follow the enum: StepName(collect_ticket)
// reads entry 4, and StepNamed turns a position back into a step.
constexpr std::array<std::string_view, kStepCount> kStepNames{
    "collect_first_money", "unlock_station", "unlock_ticket_machine", "unlock_ticket_generator",
    "collect_ticket",      "fill_ticket_machine", "unlock_check_in", "clean_train",
    "board_passange",      "unlock_chairs", "unlock_paper", "collect_paper", "drop_paper"};
constexpr std::array<std::string_view, 3> kTypeNames{"unlock", "count", "focus"};

constexpr int kIndent = 2;  // spaces per level in the progress file

}  // namespace

std::string_view StepName(TutorialSteps step) {
  const auto i = static_cast<size_t>(step);
  return i < kStepNames.size() ? kStepNames[i] : std::string_view("unknown");
}

std::optional<TutorialSteps> StepNamed(std::string_view name) {
  for (size_t i = 0; i < kStepNames.size(); ++i)
    if (kStepNames[i] == name) return static_cast<TutorialSteps>(i);
  return std::nullopt;
}

std::string_view TypeName(TutorialType type) {
  const auto i = static_cast<size_t>(type);
  return i < kTypeNames.size() ? kTypeNames[i] : std::string_view("unknown");
}

std::string ProgressText(const std::vector<TutorialData>& steps) {
  // ordered_json keeps the keys in the order they are inserted below; the plain json type would
  // sort them by name.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const TutorialData& d : steps) {
    nlohmann::ordered_json entry;
    entry["tutorialType"] = static_cast<int>(d.tutorialType);
    entry["ActionCount"] = d.ActionCount;
    entry["EnglishText"] = d.EnglishText;
    entry["HindiText"] = d.HindiText;
    entry["IsComplete"] = d.IsComplete;
    entry["tut_step"] = static_cast<int>(d.tut_step);
    entry["HasDelayAfterStep"] = d.HasDelayAfterStep;
    // A double, so a whole number of seconds is written with its decimal point (2.0).
    entry["BreakTime"] = static_cast<double>(d.BreakTime);
    entry["StepString"] = d.StepString();
    entry["TypeString"] = d.TypeString();
    list.push_back(std::move(entry));
  }
  return list.dump(kIndent);
}

std::optional<std::vector<SavedStep>> ParseProgress(std::string_view text, std::string& error) {
  // With exceptions off, bad text gives a discarded value instead of a throw, so a syntax error is
  // reported through `error`.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = text.empty() ? "it is empty" : "it is not JSON";
    return std::nullopt;
  }
  if (!root.is_array()) {
    error = "it is not a list of steps";
    return std::nullopt;
  }
  std::vector<SavedStep> saved;
  for (const nlohmann::json& entry : root) {
    if (!entry.is_object()) {
      error = "an entry is not a step record";
      return std::nullopt;
    }
    SavedStep s;
    if (auto c = entry.find("IsComplete"); c != entry.end() && c->is_boolean()) s.complete = *c;
    if (auto t = entry.find("tut_step"); t != entry.end() && t->is_number_integer()) {
      // Set before the range check: a tut_step of 13 leaves `named` true and `step` empty, which
      // ApplyProgress skips, while an entry with no integer tut_step falls back to its position.
      s.named = true;
      const long long n = t->get<long long>();
      if (n >= 0 && n < kStepCount) s.step = static_cast<TutorialSteps>(n);
    }
    saved.push_back(s);
  }
  return saved;
}

int ApplyProgress(const std::vector<SavedStep>& saved, std::vector<TutorialData>& steps) {
  int marked = 0;
  for (size_t i = 0; i < saved.size(); ++i) {
    if (!saved[i].complete) continue;
    TutorialData* record = nullptr;
    if (saved[i].step) {
      for (TutorialData& d : steps)
        if (d.tut_step == *saved[i].step) {
          record = &d;
          break;
        }
    } else if (!saved[i].named && i < steps.size()) {
      record = &steps[i];
    }
    // A record that is already complete is not counted, so two entries for the same step add one
    // to the result.
    if (record && !record->IsComplete) {
      record->IsComplete = true;
      ++marked;
    }
  }
  return marked;
}

}  // namespace tutorial

std::string TutorialData::StepString() const { return std::string(tutorial::StepName(tut_step)); }
std::string TutorialData::TypeString() const { return std::string(tutorial::TypeName(tutorialType)); }
