// The string table: the player's language, English where a Hindi text is missing, the key
// where the table has none; and a scene label that follows the language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/GameSettings.h"
#include "platform/storage/AssetDir.h"
#include "platform/ui/Text.h"
#include "support/World.h"
#include "tutorial/InstaructionPopUP.h"
#include "ui/LocalizedText.h"
#include "ui/Strings.h"

namespace {

struct StringsFixture : ::testing::Test {
  wstest::TempDir dir;  // its own folder: ctest runs the cases side by side
  std::filesystem::path folder{dir.path()};
  void SetUp() override {
    std::ofstream(folder / "a.json")
        << R"({"both": {"en": "PLAY", "hi": "खेलें"}, "english_only": {"en": "NEXT"}})";
    std::ofstream(folder / "b.json") << R"({"empty_hindi": {"en": "RETRY", "hi": ""}})";
    std::ofstream(folder / "broken.json") << "{ not json";
    strings::LoadFolder(folder.string());
  }
  void TearDown() override {
    GameSettings::Reset();
    strings::LoadFolder(ws::AssetPath("strings"));
  }
};

void SetLanguage(Language language) {
  PlayerSettings settings = GameSettings::Current();
  settings.language = language;
  GameSettings::Set(settings);
}

}  // namespace

TEST_F(StringsFixture, LanguageFallsBackToEnglishThenToTheKey) {
  struct Case {
    const char* key;
    Language language;
    const char* shown;
  };
  const Case cases[] = {
      {"both", Language::English, "PLAY"},         {"both", Language::Hindi, "खेलें"},
      {"english_only", Language::Hindi, "NEXT"},   {"empty_hindi", Language::Hindi, "RETRY"},
      {"unknown.key", Language::Hindi, "unknown.key"},
  };
  for (const Case& c : cases) EXPECT_EQ(strings::Tr(c.key, c.language), c.shown) << c.key;
  EXPECT_TRUE(strings::Has("empty_hindi")) << "files after a broken one still load";
  EXPECT_FALSE(strings::Has("unknown.key"));
  SetLanguage(Language::Hindi);
  EXPECT_EQ(strings::Tr("both"), "खेलें") << "the one-argument form reads the settings";
}

TEST_F(StringsFixture, LabelFollowsTheLanguage) {
  wstest::World world{wstest::WorldOptions{.load = false}};
  world.scene().BeginLoad();  // as a scene file makes it: fields first, then it wakes
  ws::GameObject* label = world.scene().CreateObject("Label");
  auto* text = label->AddComponent<ws::Text>();
  label->AddComponent<LocalizedText>()->key = "both";
  world.scene().EndLoad();
  EXPECT_EQ(text->text, "PLAY");
  SetLanguage(Language::Hindi);
  EXPECT_EQ(text->text, "खेलें");
  SetLanguage(Language::English);
  EXPECT_EQ(text->text, "PLAY");
}

// A text of the wrong kind (a number, a list) is left out with the rest of its file kept: an
// edited strings file never stops the game.
TEST_F(StringsFixture, TextsOfTheWrongKindAreLeftOut) {
  std::ofstream(folder / "c.json")
      << R"({"number": {"en": 5, "hi": "पाँच"}, "list": {"en": "GO", "hi": ["जाओ"]}, "fine": {"en": "OK"}})";
  strings::LoadFolder(folder.string());
  EXPECT_EQ(strings::Tr("number", Language::English), "") << "no English text to show";
  EXPECT_EQ(strings::Tr("number", Language::Hindi), "पाँच");
  EXPECT_EQ(strings::Tr("list", Language::Hindi), "GO");
  EXPECT_EQ(strings::Tr("fine", Language::English), "OK");
  EXPECT_EQ(strings::Tr("both", Language::English), "PLAY") << "the other files still load";
}

// Every text of the HUD's table has both languages, so switching never leaves English behind.
TEST(HudStrings, EveryHudTextHasHindi) {
  std::ifstream in(ws::AssetPath("strings/hud.json"));
  const nlohmann::json doc = nlohmann::json::parse(in);
  for (const auto& [key, value] : doc.items()) {
    if (key == "//") continue;
    EXPECT_FALSE(value.value("hi", std::string()).empty()) << key;
    EXPECT_FALSE(value.value("en", std::string()).empty()) << key;
  }
}

// The tutorial's popup shows the step in the player's language and follows a change while open.
TEST_F(StringsFixture, TutorialPopupShowsTheStepInThePlayersLanguage) {
  wstest::World world{wstest::WorldOptions{.load = false}};
  ws::GameObject* holder = world.scene().CreateObject("InstructionPopUp");
  holder->AddComponent<ws::RectTransform>();
  auto* popup = holder->AddComponent<InstaructionPopUP>();
  ws::GameObject* label = world.scene().CreateObject("Text", &holder->transform());
  popup->instructionText = label->AddComponent<ws::Text>()->ref<ws::Text>();
  const std::string& shown = popup->instructionText->text;

  SetLanguage(Language::Hindi);
  popup->ActiveTutorial(InstaructionPopUP::Instruction{"Sell tickets", "टिकट बेचें"}, "ticket", false, 0);
  EXPECT_EQ(shown, "टिकट बेचें");
  SetLanguage(Language::English);
  EXPECT_EQ(shown, "Sell tickets");
  popup->ActiveTutorial(InstaructionPopUP::Instruction{"Take paper rolls", ""}, "roll", false, 0);
  SetLanguage(Language::Hindi);
  EXPECT_EQ(shown, "Take paper rolls") << "a step without Hindi stays in English";
}
