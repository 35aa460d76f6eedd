// Scene files split over several files: includes below a parent, patches of included objects,
// references across files, the shared palette, and the faults an include can have.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "scene/ComponentRegistry.h"
#include "scene/SceneLoader.h"
#include "scene/TemplateBank.h"
#include "support/World.h"

namespace {

// Loads scenes that are split over several JSON files and checks that they come out as one tree. A
// test first writes its files into a temporary folder, then loads the main one into a scene and
// reads the result back by object path, mostly through the fields of Wired. Wired has to be
// registered before a load can build it, which SetUp sees to. Loading reports trouble through the
// log, so the tests of good input also require that no error line was captured.
class Wired : public ws::Component {
 public:
  int count = 0;
  ws::Ref<ws::GameObject> target;
  ws::MaterialRef material;
};

// The strings are the keys a scene file uses, and the loader reaches a member only through its row
// here.
void Fields(ws::FieldTable<Wired>& f) {
  f.Add("count", &Wired::count);
  f.Add("target", &Wired::target);
  f.Add("material", &Wired::material);
}

class SceneInclude : public ::testing::Test {
 protected:
  void SetUp() override {
    ws::RegisterAllComponents();
    ws::ComponentRegistry& r = ws::ComponentRegistry::Global();
    // The registry is global and outlives the fixture, so from the second test on Wired is already
    // there and must not be added again.
    if (!r.Has("Wired")) r.AddComponent<Wired>("Wired", Fields);
    // Both folders must exist before a test writes into them, because std::ofstream does not
    // create directories and gives no error by itself.
    std::filesystem::create_directories(dir_.File("areas"));
    std::filesystem::create_directories(dir_.File("templates"));
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // load reads it. Writing a name again replaces the old text, which the fault test relies on for
  // station.json.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_.File(name)) << text;
  }
  ws::SceneLoadResult Load(const std::string& name) {
    return ws::LoadSceneFile(scene_, dir_.File(name), bank_);
  }
  // Null means either that no object is at the path or that the object there has no Wired.
  Wired* WiredAt(const char* path) {
    ws::GameObject* o = scene_.FindIncludingInactive(path);
    return o ? o->GetComponent<Wired>() : nullptr;
  }

  // Must stay above bank_, whose initialiser calls dir_.File: members are built in the order they
  // are declared.
  wstest::TempDir dir_;
  ws::Scene scene_;
  ws::TemplateBank bank_{dir_.File("templates")};
  ws::ScopedLogCapture log_;
};

TEST_F(SceneInclude, IncludedFilesBuildBelowTheirParentAndPatchesAddTheWiring) {
  Write("frame.json", R"({"objects": [
    {"name": "Manager", "components": {"Wired": {"count": 1}}, "children": [{"name": "Anchor"}]}]})");
  // The patch points at Station/Hall/Desk, which exists only once hall.json and desk.json have
  // been read, so references can be resolved only after the files are built.
  Write("station.json", R"({"objects": [
    {"include": "frame.json", "patch": {
      "Manager": {"components": {"Wired": {"target": "Station/Hall/Desk"}}, "children": [{"name": "Extra"}]},
      "Manager/Anchor": {"tag": "Spot"}}},
    {"name": "Station"},
    {"include": "areas/hall.json", "under": "Station"},
    {"name": "After"}]})");
  // File names and object paths start from different places: "desk.json" is looked up in areas,
  // beside hall.json, while "under" gives the full path from the scene's root.
  Write("areas/hall.json", R"({"objects": [
    {"name": "Hall", "components": {"Wired": {"target": "Station/Hall/Desk/Top"}}},
    {"include": "desk.json", "under": "Station/Hall"}]})");
  Write("areas/desk.json", R"({"objects": [{"name": "Desk", "children": [{"name": "Top"}]}]})");

  auto result = Load("station.json");
  ASSERT_TRUE(result.loaded);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_EQ(log_.Count(ws::LogLevel::kError), 0u) << log_.Lines(ws::LogLevel::kError).front();
  // Manager, Anchor, Extra, Station, Hall, Desk, Top and After make eight: a patch's new child
  // counts, a patched object does not count twice.
  EXPECT_EQ(result.objects, 8);
  ws::GameObject* desk = scene_.Find("Station/Hall/Desk");
  ASSERT_NE(desk, nullptr) << "a nested include finds its file beside the including one";
  Wired* manager = WiredAt("Manager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->count, 1) << "the included file's values stay";
  EXPECT_EQ(manager->target.get(), desk) << "the patch wires it to an object of a later file";
  EXPECT_EQ(scene_.Find("Manager/Anchor")->tag, "Spot");
  EXPECT_NE(scene_.Find("Manager/Extra"), nullptr);
  EXPECT_EQ(WiredAt("Station/Hall")->target.get(), scene_.Find("Station/Hall/Desk/Top"))
      << "a reference to an object a file includes after it";
  EXPECT_NE(scene_.Find("After"), nullptr);
}

TEST_F(SceneInclude, ASceneWrittenInMemoryIncludesFromBesideTheTemplatesFolder) {
  Write("areas/desk.json", R"({"objects": [{"name": "Desk"}]})");
  // Text in memory has no folder of its own, so "areas/desk.json" is found from the folder that
  // holds the bank's templates.
  auto result = ws::LoadSceneJson(scene_, R"({"objects": [{"include": "areas/desk.json"}]})",
                                  "fixture", bank_);
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(log_.Count(ws::LogLevel::kError), 0u) << log_.Lines(ws::LogLevel::kError).front();
  EXPECT_NE(scene_.Find("Desk"), nullptr);
}

TEST_F(SceneInclude, ThePaletteNamesMaterialsForEveryFileAndAFileMayNameItsOwn) {
  // Through "like", the palette's "soft" is red as brick and also unlit. The green "soft" in
  // station.json differs in colour, so the checks can tell which one an object got.
  Write("palette.json", R"({"materials": {"brick": {"color": "#ff0000"}, "soft": {"like": "brick", "unlit": true}}})");
  Write("templates/crate.json", R"({"object": {"name": "Crate", "components": {"Wired": {"material": "brick"}}}})");
  Write("station.json", R"({"materials": {"soft": {"color": "#00ff00"}}, "objects": [
    {"name": "Wall", "components": {"Wired": {"material": "brick"}}},
    {"name": "Pad", "components": {"Wired": {"material": "soft"}}},
    {"template": "crate"},
    {"include": "areas/more.json"}]})");
  // This file is included by station.json but does not inherit its "soft": a file's own material
  // names end with that file.
  Write("areas/more.json", R"({"objects": [{"name": "Cushion", "components": {"Wired": {"material": "soft"}}}]})");

  ASSERT_TRUE(Load("station.json").loaded);
  EXPECT_EQ(log_.Count(ws::LogLevel::kError), 0u) << log_.Lines(ws::LogLevel::kError).front();
  ws::MaterialRef brick = WiredAt("Wall")->material;
  ASSERT_TRUE(brick);
  EXPECT_EQ(brick->color, ws::Vec4(1, 0, 0, 1));
  EXPECT_EQ(WiredAt("Crate")->material, brick) << "a template and the scene share the palette's";
  EXPECT_EQ(WiredAt("Pad")->material->color, ws::Vec4(0, 1, 0, 1)) << "the file's own name wins";
  ws::MaterialRef soft = WiredAt("Cushion")->material;
  EXPECT_TRUE(soft->unlit) << "another file still sees the palette's";
  EXPECT_EQ(soft->color, brick->color);
}

TEST_F(SceneInclude, AFaultyIncludeLogsOneLineAndTheRestLoads) {
  // Includes itself without end, so only the depth limit stops it.
  Write("loop.json", R"({"objects": [{"include": "loop.json"}]})");
  Write("part.json", R"({"objects": [{"name": "Part"}]})");
  struct Case {
    const char* entry;
    const char* error;
  } cases[] = {
      {R"({"include": 7})", "include: expects a file name, got 7"},
      {R"({"include": "nowhere.json"})", "include \"nowhere.json\": cannot be read"},
      {R"({"include": "part.json", "under": "Nobody"})", "\"under\": no object at \"Nobody\""},
      {R"({"include": "part.json", "besides": 1})", "unknown key \"besides\""},
      {R"({"include": "part.json", "patch": {"Ghost": {"tag": "X"}}})", "patch \"Ghost\": no object there"},
      {R"({"include": "part.json", "patch": {"Part": {"template": "crate"}}})",
       "patch \"Part\": expects {overrides} without a template"},
      {R"({"include": "loop.json"})", "files included more than 8 deep"},
  };
  for (const Case& c : cases) {
    // A scene and a log for each case keep one case's objects and errors from satisfying the next.
    ws::Scene scene;
    ws::ScopedLogCapture log;
    // The faulty entry comes before After, so finding After shows that loading went on past the
    // fault.
    Write("station.json", std::string(R"({"objects": [)") + c.entry + R"(, {"name": "After"}]})");
    auto result = ws::LoadSceneFile(scene, dir_.File("station.json"), bank_);
    EXPECT_TRUE(result.loaded) << c.entry;
    EXPECT_GE(result.errors, 1) << c.entry;
    EXPECT_TRUE(log.Contains(ws::LogLevel::kError, c.error))
        << c.entry << " logged: " << (log.Lines(ws::LogLevel::kError).empty() ? "" : log.Lines(ws::LogLevel::kError).front());
    EXPECT_NE(scene.Find("After"), nullptr) << c.entry;
  }
}

}  // namespace
