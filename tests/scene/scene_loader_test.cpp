// Scene files into objects: every kind of field, references by path, template
// instances with overrides, and bad input that is logged while loading goes on.
#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "scene/ComponentRegistry.h"
#include "scene/SceneLoader.h"
#include "scene/TemplateBank.h"

namespace {

// Loads scenes from JSON text and compares the objects with what the text asked for. Probe offers
// a field of each kind, and the Fields tables tie its members to JSON keys once the fixture has
// put them in the global registry. Most tests load through the fixture and then look a Probe up by
// path; one fills the bank directly and makes a copy at run time. Awake notes what it found, which
// lets the tests check that filling comes before waking.
enum class Flavour { kPlain, kSpicy };

struct Entry {
  int count = 0;
  // May stay empty: an entry written as {"count": 5} loads without an error and leaves this unset.
  ws::Ref<ws::GameObject> where;
};

// A component with a field of every kind a scene file can fill.
class Probe : public ws::Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0.f;
  std::string label;
  ws::Vec3 spot{0.f};
  ws::Vec4 tint{1.f};
  ws::Quat turn = ws::QuatIdentity();
  Flavour flavour = Flavour::kPlain;
  std::vector<float> steps;
  ws::Ref<ws::GameObject> target;
  ws::Ref<ws::Text> caption;
  std::vector<ws::Ref<ws::GameObject>> targets;
  ws::MaterialRef material;
  ws::AudioClipRef clip;
  std::shared_ptr<const ws::ObjectTemplate> spawn;
  std::vector<Entry> entries;

  // What Awake saw: fields and references are in place before anything wakes.
  int count_at_awake = -1;
  bool target_at_awake = false;
  // Starts at (-1, -1, -1), so a Probe that has not woken cannot be mistaken for one that woke at
  // the origin.
  ws::Vec3 position_at_awake{-1.f};
  // Only records, and leaves the judging to the tests, which can look at the values after the load
  // or copy is finished. The position is the world position, so a parent's transform counts too.
  void Awake() override {
    count_at_awake = count;
    target_at_awake = target.alive();
    position_at_awake = transform().position();
  }
};

// Shares its name with the table for Probe. AddRecord<Entry> and AddComponent<Probe> each pick the
// overload whose table type fits.
void Fields(ws::FieldTable<Entry>& f) {
  f.Add("count", &Entry::count);
  f.Add("where", &Entry::where);
}

// A new Probe field needs a row here before a scene file can set it; a key without a row is logged
// as an unknown field. The values Awake records have no rows, so a file cannot fill them in. The
// same strings appear in error lines, as in "Probe.count".
void Fields(ws::FieldTable<Probe>& f) {
  f.Add("flag", &Probe::flag);
  f.Add("count", &Probe::count);
  f.Add("speed", &Probe::speed);
  f.Add("label", &Probe::label);
  f.Add("spot", &Probe::spot);
  f.Add("tint", &Probe::tint);
  f.Add("turn", &Probe::turn);
  f.Add("flavour", &Probe::flavour);
  f.Add("steps", &Probe::steps);
  f.Add("target", &Probe::target);
  f.Add("caption", &Probe::caption);
  f.Add("targets", &Probe::targets);
  f.Add("material", &Probe::material);
  f.Add("clip", &Probe::clip);
  f.Add("spawn", &Probe::spawn);
  f.Add("entries", &Probe::entries);
}

class SceneLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    ws::RegisterAllComponents();
    ws::ComponentRegistry& r = ws::ComponentRegistry::Global();
    // One check guards all three registrations, since they are made together and the registry
    // outlives each test. The enum and the record go in ahead of the component whose fields use
    // them.
    if (!r.Has("Probe")) {
      // Scene files write these texts, not numbers, and the error for a wrong value lists them in
      // this order.
      r.AddEnum<Flavour>("Flavour", {{"Plain", Flavour::kPlain}, {"Spicy", Flavour::kSpicy}});
      r.AddRecord<Entry>("Entry", Fields);
      r.AddComponent<Probe>("Probe", Fields);
    }
  }

  ws::SceneLoadResult Load(const std::string& json) {
    return ws::LoadSceneJson(scene_, json, "fixture", bank_);
  }
  // Gives null when the object is missing and also when it has no Probe, and finds inactive
  // objects too.
  Probe* ProbeAt(const char* path) {
    ws::GameObject* o = scene_.FindIncludingInactive(path);
    return o ? o->GetComponent<Probe>() : nullptr;
  }

  // GoogleTest builds a new fixture for each test, so objects, templates and captured lines do not
  // carry over, unlike the registrations.
  ws::Scene scene_;
  ws::TemplateBank bank_;
  ws::ScopedLogCapture log_;
};

TEST_F(SceneLoader, FillsEveryKindOfFieldAndResolvesPathsRelativePathsAndLists) {
  // Paths with dots start at the object that holds the component. From Station/Hall/Probe,
  // "../Desk1" goes up to Hall and down to Desk1, "./Anchor" is a child, and ".." is Hall itself.
  // A path without dots, such as "Station", starts at the scene's root.
  auto result = Load(R"({
    "materials": {"brick": {"color": "#ff8000"}},
    "objects": [
      {"name": "Station", "children": [
        {"name": "Hall", "children": [
          {"name": "Desk1", "components": {"Text": {"text": "desk"}}},
          {"name": "Desk2"},
          {"name": "Probe", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
           "components": {"Probe": {
             "flag": true, "count": 7, "speed": 2.5, "label": "hi", "spot": [1, 2, 3],
             "tint": "#ff000080", "turn": [0, 90, 0], "flavour": "Spicy", "steps": [1, 1.5, 2],
             "target": "Station/Hall/Desk2", "caption": "../Desk1",
             "targets": ["./Anchor", "..", "Station"],
             "material": "brick", "clip": "vistle", "spawn": "crate",
             "entries": [{"count": 4, "where": "../Desk1"}, {"count": 5}]}},
           "children": [{"name": "Anchor"}]},
          {"name": "Other", "components": {"Probe": {"material": "brick"}}},
          {"name": "Own", "components": {"Probe": {"material": {"like": "brick", "unlit": true}}}}
        ]}
      ]}
    ],
    "templates": {"crate": {"name": "Crate"}}
  })");
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(log_.Count(ws::LogLevel::kError), 0u) << log_.Lines(ws::LogLevel::kError).front();
  Probe* p = ProbeAt("Station/Hall/Probe");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->spot, ws::Vec3(1, 2, 3));
  // The last two digits of "#ff000080" are the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p->tint.a, 128.f / 255.f, 1e-6);
  // The file gives angles in degrees and the field holds a quaternion, so turning it back into
  // angles needs a tolerance.
  EXPECT_NEAR(ws::EulerAngles(p->turn).y, 90.f, 1e-3);
  EXPECT_EQ(p->flavour, Flavour::kSpicy);
  EXPECT_EQ(p->steps, (std::vector<float>{1.f, 1.5f, 2.f}));
  EXPECT_EQ(p->transform().localPosition(), ws::Vec3(1, 2, 3));
  // A single number for the scale applies to all three axes, so 2 becomes (2, 2, 2).
  EXPECT_EQ(p->transform().localScale(), ws::Vec3(2.f));

  EXPECT_EQ(p->target.get(), scene_.Find("Station/Hall/Desk2")) << "an absolute path";
  // The path names an object, and the field's type decides which component is taken from it, here
  // the Text on Desk1.
  ASSERT_TRUE(p->caption) << "a relative path to a component";
  EXPECT_EQ(p->caption->text, "desk");
  ASSERT_EQ(p->targets.size(), 3u);
  EXPECT_EQ(p->targets[0].get(), scene_.Find("Station/Hall/Probe/Anchor"));
  EXPECT_EQ(p->targets[1].get(), scene_.Find("Station/Hall"));
  EXPECT_EQ(p->targets[2].get(), scene_.Find("Station"));
  ASSERT_EQ(p->entries.size(), 2u);
  EXPECT_EQ(p->entries[0].count, 4);
  EXPECT_EQ(p->entries[0].where.get(), scene_.Find("Station/Hall/Desk1"));
  EXPECT_EQ(p->entries[1].count, 5);
  EXPECT_FALSE(p->entries[1].where);

  ASSERT_TRUE(p->clip);
  EXPECT_EQ(p->clip->name, "vistle");
  // Headless there is no device to hear it: the clip is named and counted, its samples unmade.
  EXPECT_TRUE(p->clip->samples.empty());
  ASSERT_TRUE(p->spawn);
  EXPECT_EQ(p->spawn->TemplateName(), "crate");

  ASSERT_TRUE(p->material);
  // Six digits leave the alpha at 1; the green of "#ff8000" is hex 80, so 128 / 255.
  EXPECT_EQ(p->material->color, ws::Vec4(1.f, 128.f / 255.f, 0.f, 1.f));
  EXPECT_EQ(ProbeAt("Station/Hall/Other")->material, p->material) << "a named material is shared";
  ws::MaterialRef own = ProbeAt("Station/Hall/Own")->material;
  EXPECT_NE(own, p->material) << "\"like\" makes a copy of its own";
  EXPECT_EQ(own->color, p->material->color);
  EXPECT_TRUE(own->unlit);
  EXPECT_TRUE(p->target_at_awake) << "references are set before the scene wakes";
}

TEST_F(SceneLoader, TemplateInstancesTakeOverridesAndKeepTheirOwnInsideReferences) {
  // Instances merge with the template key by key: BenchA's count of 10 replaces 1, while the label
  // stays. A patch names children by their path below the instance, so "Leg" means BenchA/Leg.
  auto result = Load(R"({
    "templates": {
      "bench": {"name": "Bench", "tag": "Seat",
        "components": {"Probe": {"count": 1, "label": "wood", "target": "./Leg"}},
        "children": [{"name": "Leg", "components": {"Probe": {"count": 2}}}, {"name": "Top"}]}
    },
    "objects": [
      {"template": "bench", "name": "BenchA", "transform": {"position": [5, 0, 0]},
       "components": {"Probe": {"count": 10}},
       "patch": {"Leg": {"tag": "Wood", "components": {"Probe": {"label": "patched"}}}},
       "children": [{"name": "Cushion"}]},
      {"template": "bench", "active": false}
    ]
  })");
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(log_.Count(ws::LogLevel::kError), 0u);
  Probe* a = ProbeAt("BenchA");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject().tag, "Seat");
  EXPECT_EQ(a->count, 10) << "the override wins";
  EXPECT_EQ(a->label, "wood") << "what the override leaves alone keeps the template's value";
  EXPECT_EQ(a->count_at_awake, 10) << "a field is read once, after the overrides";
  EXPECT_EQ(a->transform().localPosition().x, 5.f);
  EXPECT_EQ(a->gameObject().GetComponents<Probe>().size(), 1u) << "overridden, not added";
  EXPECT_EQ(a->target.get(), scene_.Find("BenchA/Leg"));

  Probe* leg = ProbeAt("BenchA/Leg");
  EXPECT_EQ(leg->gameObject().tag, "Wood");
  // The patch gives Leg a label only, so the template's count of 2 has to survive.
  EXPECT_EQ(leg->count, 2);
  EXPECT_EQ(leg->label, "patched");
  EXPECT_NE(scene_.Find("BenchA/Top"), nullptr);
  EXPECT_NE(scene_.Find("BenchA/Cushion"), nullptr) << "extra children go after the template's";

  // This instance is loaded with "active": false, so the lookup has to include inactive objects.
  ws::GameObject* b = scene_.FindIncludingInactive("Bench");
  ASSERT_NE(b, nullptr) << "an instance without a name keeps the template's";
  EXPECT_FALSE(b->activeSelf());
  // The Leg is looked up from this bench's own transform, because BenchA has a Leg as well and a
  // shared reference would point there.
  EXPECT_EQ(b->GetComponent<Probe>()->target.get(), &b->transform().Find("Leg")->gameObject())
      << "each instance points into its own tree";
}

TEST_F(SceneLoader, RunTimeCopiesWakeWithTheirFieldsFilled) {
  // Puts the template straight into the bank, so no scene file is loaded before the copy is made.
  bank_.Add("note", ws::Json::parse(R"({"name": "Note",
      "components": {"Probe": {"count": 3, "target": "./Paper"}},
      "children": [{"name": "Paper"}]})"),
            "fixture");
  auto tmpl = bank_.Get("note");
  ASSERT_TRUE(tmpl);
  ws::GameObject* parent = scene_.CreateObject("Pile");
  // The copy wakes inside this call: what Awake recorded is checked below without any step of the
  // scene. Fields, inner references and the position must therefore all be in place before Awake
  // runs.
  ws::GameObject* copy = scene_.Instantiate(*tmpl, ws::Vec3(1, 0, 2), ws::QuatIdentity(),
                                            &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  Probe* p = copy->GetComponent<Probe>();
  EXPECT_EQ(p->count_at_awake, 3);
  EXPECT_TRUE(p->target_at_awake);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_EQ(copy->transform().position(), ws::Vec3(1, 0, 2));
  EXPECT_EQ(p->position_at_awake, ws::Vec3(1, 0, 2)) << "a copy wakes where it was asked to stand";
  // An unknown name gives an empty result, which callers must test before making a copy.
  EXPECT_FALSE(bank_.Get("no-such-template"));
}

TEST_F(SceneLoader, BadInputLogsOneClearLineAndLoadingGoesOn) {
  // The error text needs to match only part of a logged line, so some cases leave out the "Bad: "
  // that names the object.
  struct Case {
    const char* object;
    const char* error;  // what the error line must say
  } cases[] = {
      {R"({"name": "Bad", "components": {"Probber": {}}})", "Bad: unknown component class \"Probber\""},
      {R"({"name": "Bad", "components": {"Probe": {"cuont": 1}}})", "Bad: Probe.cuont: unknown field"},
      {R"({"name": "Bad", "components": {"Probe": {"count": "many"}}})",
       "Bad: Probe.count: expects a whole number, got \"many\""},
      {R"({"name": "Bad", "components": {"Probe": {"flag": 1}}})", "Probe.flag: expects true or false"},
      {R"({"name": "Bad", "components": {"Probe": {"flavour": "Sweet"}}})",
       "expects one of Plain, Spicy, got \"Sweet\""},
      {R"({"name": "Bad", "components": {"Probe": {"spot": [1, 2]}}})", "expects a list of 3 numbers"},
      {R"({"name": "Bad", "components": {"Probe": {"target": "Nowhere/Desk"}}})",
       "Bad: Probe.target: no object at \"Nowhere/Desk\""},
      {R"({"name": "Bad", "components": {"Probe": {"caption": "Before"}}})",
       "Bad: Probe.caption: \"Before\" has no Text"},
      {R"({"name": "Bad", "components": {"Probe": {"targets": ["Before", "./Gone"]}}})",
       "Probe.targets[1]: no object at \"./Gone\""},
      {R"({"name": "Bad", "components": {"Probe": {"material": "marble"}}})", "no material named \"marble\""},
      {R"({"name": "Bad", "components": {"Probe": {"clip": "kazoo"}}})", "no sound named \"kazoo\""},
      {R"({"name": "Bad", "components": {"Probe": {"entries": [{"cnt": 1}]}}})",
       "Probe.entries[0].cnt: unknown field"},
      {R"({"name": "Bad", "template": "wardrobe"})", "Bad: no template named \"wardrobe\""},
      {R"({"name": "Bad", "template": "loop"})", "does \"loop\" hold itself?"},
      {R"({"name": "Bad", "compnents": {}})", "Bad: unknown key \"compnents\""},
      {R"({"name": "Bad", "transform": {"positon": [0, 0, 0]}})", "Bad: transform.positon: unknown key"},
      {R"({"name": "Bad", "template": "box", "patch": {"Lid": {}}})", "\"patch\": no child at \"Lid\""},
  };
  for (const Case& c : cases) {
    ws::Scene scene;
    // The bank is new for each case because every case's text defines "loop" and "box" again.
    ws::TemplateBank bank;
    ws::ScopedLogCapture log;
    // The surroundings make the faults possible: "loop" names itself as its template, and "box"
    // has no child called Lid. Before has a Probe but no Text, so a caption pointing at it fails
    // on the component and not on the path. It is also a good first element for "targets", which
    // puts that error at index 1.
    std::string json = std::string(R"({"templates": {"loop": {"template": "loop"}, "box": {}},
      "objects": [{"name": "Before", "components": {"Probe": {}}}, )") +
                       c.object + R"(, {"name": "After", "components": {"Probe": {"count": 4}}}]})";
    auto result = ws::LoadSceneJson(scene, json, "fixture", bank);
    EXPECT_TRUE(result.loaded) << c.object;
    EXPECT_TRUE(log.Contains(ws::LogLevel::kError, c.error))
        << c.object << "\n  wanted: " << c.error << "\n  got: "
        << (log.Lines(ws::LogLevel::kError).empty() ? "(nothing)" : log.Lines(ws::LogLevel::kError)[0]);
    // The returned count must agree with the lines logged, so a fault that is logged but not
    // counted fails here.
    EXPECT_EQ(result.errors, static_cast<int>(log.Count(ws::LogLevel::kError))) << c.object;
    ws::GameObject* after = scene.Find("After");
    ASSERT_NE(after, nullptr) << "loading stopped at " << c.object;
    // Checks the value as well as the object, since After could exist with its fields unfilled.
    EXPECT_EQ(after->GetComponent<Probe>()->count, 4);
    EXPECT_NE(scene.FindIncludingInactive("Bad"), nullptr) << "the faulty object is still made";
  }
}

TEST_F(SceneLoader, DamagedFileSaysWhereAndLoadsNothing) {
  // The comma after "A" leaves the third line of this text invalid, which is the line the message
  // must name.
  auto result = Load("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}");
  // Unlike a bad field, which is logged while loaded stays true, text that does not parse fails
  // the whole load. Even the part before the fault makes no object.
  EXPECT_FALSE(result.loaded);
  EXPECT_TRUE(log_.Contains(ws::LogLevel::kError, "fixture: not valid JSON at line 3"))
      << log_.Lines(ws::LogLevel::kError).front();
  EXPECT_TRUE(scene_.objects().empty());

  // A separate capture keeps the missing file's error apart from the JSON error above.
  ws::ScopedLogCapture log;
  EXPECT_FALSE(ws::LoadSceneFile(scene_, "/no/such/station.json", bank_).loaded);
  EXPECT_TRUE(log.Contains(ws::LogLevel::kError, "/no/such/station.json: cannot be read"));
}

}  // namespace
