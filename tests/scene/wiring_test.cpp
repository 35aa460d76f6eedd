// Required references: a load names every one left pointing at nothing, once, and warns
// when a bare name could mean more than one object.
#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "scene/ComponentRegistry.h"
#include "scene/SceneLoader.h"
#include "scene/TemplateBank.h"

namespace {

// A till that cannot work without its drawer and at least one key; its note is optional.
class Till : public ws::Component {
 public:
  ws::Ref<ws::GameObject> drawer;
  // Required here means more than present: an empty list, or a list with an empty entry, counts as
  // unwired.
  std::vector<ws::Ref<ws::GameObject>> keys;
  ws::Ref<ws::GameObject> note;
};

// Handed to the registry as Till's field table. The strings are the names used in scene JSON, and
// they also appear in the error lines the tests match, such as "Till.drawer".
void Fields(ws::FieldTable<Till>& f) {
  f.AddRequired("drawer", &Till::drawer);
  f.AddRequired("keys", &Till::keys);
  f.Add("note", &Till::note);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out.empty() ? "(nothing)" : out;
}

constexpr const char* kUnwiredText = "required, but wired to nothing";

class Wiring : public ::testing::Test {
 protected:
  void SetUp() override {
    ws::RegisterAllComponents();
    ws::ComponentRegistry& r = ws::ComponentRegistry::Global();
    // SetUp runs before each test, but the global registry outlives the fixture, so Till is
    // registered only the first time.
    if (!r.Has("Till")) r.AddComponent<Till>("Till", Fields);
  }

  // A hall with a desk whose till has the fields `till`, and a second Key elsewhere.
  ws::SceneLoadResult Load(ws::Scene& scene, const std::string& till) {
    // The argument is spliced in as raw JSON, so it must be a complete object. From Hall/Desk,
    // "../Key" leads to Hall/Key, while the bare name "Key" also fits Side/Key. The word "fixture"
    // is the source name that the log lines carry.
    return ws::LoadSceneJson(scene, R"({"objects": [
      {"name": "Hall", "children": [
        {"name": "Drawer"}, {"name": "Key"},
        {"name": "Desk", "components": {"Till": )" + till + R"(}}]},
      {"name": "Side", "children": [{"name": "Key"}]}]})",
                             "fixture", bank_);
  }
  // Warnings share the info level with other messages and are picked out by their marker. Only the
  // fixture's own capture is searched.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const std::string& line : log_.Lines(ws::LogLevel::kInfo))
      if (line.find(": warning: ") != std::string::npos) out.push_back(line);
    return out;
  }

  ws::Scene scene_;
  ws::TemplateBank bank_;
  ws::ScopedLogCapture log_;
};

TEST_F(Wiring, EachRequiredReferenceLeftUnwiredIsOneLineNamingObjectAndField) {
  // Each unwired reference is also counted as an error, so a missing drawer gives 1 and 1, and an
  // empty object gives 2 and 2. A path to nowhere gives 0 and 1, because it is reported as a bad
  // path and not again as unwired.
  struct Case {
    const char* till;
    int unwired;
    int errors;
    const char* line;  // what the one error line says, when there is one
  } cases[] = {
      {R"({"drawer": "../Drawer", "keys": ["../Key"]})", 0, 0, nullptr},
      {R"({"keys": ["../Key"]})", 1, 1,
       "scene: fixture: Hall/Desk: Till.drawer: required, but wired to nothing"},
      {R"({"drawer": "", "keys": ["../Key"]})", 1, 1, "Hall/Desk: Till.drawer: "},
      {R"({"drawer": "../Drawer", "keys": []})", 1, 1, "Hall/Desk: Till.keys: "},
      {R"({"drawer": "../Drawer", "keys": ["../Key", ""]})", 1, 1, "Hall/Desk: Till.keys: "},
      // A path that leads nowhere is its own fault, said once.
      {R"({"drawer": "../Nowhere", "keys": ["../Key"]})", 0, 1, "no object at \"../Nowhere\""},
      {R"({})", 2, 2, "Hall/Desk: Till.keys: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.till);
    // Each case loads into its own scene with its own capture, so neither objects nor error lines
    // carry over. Only the template bank is shared.
    ws::Scene scene;
    ws::ScopedLogCapture log;
    ws::SceneLoadResult result = Load(scene, c.till);
    ASSERT_TRUE(result.loaded);
    EXPECT_EQ(result.unwired, c.unwired);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(log.Count(ws::LogLevel::kError), static_cast<size_t>(c.errors));
    if (c.line) {
      EXPECT_TRUE(log.Contains(ws::LogLevel::kError, c.line)) << Joined(log.Lines(ws::LogLevel::kError));
    }
    // These cases use paths, never bare names, so there is nothing ambiguous to warn about.
    EXPECT_EQ(result.warnings, 0);
  }
}

TEST_F(Wiring, ABareNameSeveralObjectsCarryWarnsAndStillBindsTheFirst) {
  ws::SceneLoadResult result =
      Load(scene_, R"({"drawer": "Drawer", "keys": ["Key"], "note": "Side/Key"})");
  EXPECT_EQ(result.errors, 0) << Joined(log_.Lines(ws::LogLevel::kError));
  EXPECT_EQ(result.warnings, 1) << "\"Drawer\" is one object, and a path says which Key it means";
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0],
            "scene: fixture: Hall/Desk: Till.keys[0]: warning: \"Key\" names 2 objects; the first "
            "one is bound (a path would say which)");
  Till* till = scene_.Find("Hall/Desk")->GetComponent<Till>();
  // Hall is listed before Side in the fixture, so its Key is the first one and is the one bound.
  EXPECT_EQ(till->keys[0].get(), scene_.Find("Hall/Key"));
}

TEST_F(Wiring, ACopyMadeAtRunTimeIsCheckedWhenItIsBuilt) {
  // The template wires its drawer to its own child and leaves out the keys, so exactly one
  // required field stays empty.
  bank_.Add("till", ws::Json::parse(R"({"name": "Till", "components": {"Till": {
      "drawer": "./Drawer"}}, "children": [{"name": "Drawer"}]})"),
            "fixture");
  auto tmpl = bank_.Get("till");
  ASSERT_TRUE(tmpl);
  scene_.Instantiate(*tmpl);
  // Comparing the whole list proves there is one error line and no other. It names the template as
  // well as the source, and the object path is just "Till" because the copy is a root object.
  EXPECT_EQ(log_.Lines(ws::LogLevel::kError),
            std::vector<std::string>{
                "scene: fixture (template \"till\"): Till: Till.keys: " + std::string(kUnwiredText)});
}

}  // namespace
