/*
 * Builds a small made-up station by hand: floors and props, labels standing in the world, and a
 * flat screen overlay. BuildRenderTestScene makes a ShowcaseDirector first, and the three Build
 * functions then create the objects through Builder and store the moving ones in the director's
 * refs. From then on the director's Update alone drives the walker, belt, bars, counter, hint
 * arrow and confetti, mostly as direct functions of the clock. Positions are plain numbers that
 * depend on each other, so moving one prop often means moving its label or effect too.
 */
#include "app/RenderTestScene.h"
#include "core/Tags.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace {
using ws::Vec2;
using ws::Vec3;
using ws::Vec4;

// Centre and half-widths of the walker's ellipse: x runs from 3.5 to 12.5 and z from 6 to 12.
constexpr Vec3 kWalkCentre{8.f, 0.f, 9.f};
constexpr Vec2 kWalkRadii{4.5f, 3.f};
// At this speed one full loop takes 2 pi / 0.45, about 14 seconds.
constexpr float kWalkSpeed = 0.45f;       // radians of the loop per second
constexpr float kBeltSpeed = 0.8f;        // texture repeats per second
constexpr float kConfettiPeriod = 2.5f;   // seconds between bursts

// Moves the showcase along: the walker's loop, the belt, the bars, the bursts.
class ShowcaseDirector : public ws::Component {
 public:
  // Filled in by the Build functions. Update tests each ref before using it, so a part that is not
  // there is skipped and the others keep moving.
  ws::Ref<ws::GameObject> walker;
  ws::Ref<ws::GameObject> belt;
  ws::Ref<ws::Image> bar;
  ws::Ref<ws::Image> ring;
  ws::Ref<ws::Text> counter;
  ws::Ref<ws::ParticleSystem> confetti;
  ws::Ref<ws::GameObject> hint_arrow;

  // Works each pose out from the current time instead of adding to the last one, so a slow or
  // skipped frame causes no drift. Only the confetti remembers something between frames.
  void Update() override {
    float t = static_cast<float>(ws::Time::time());
    if (ws::GameObject* w = walker.get()) {
      float a = t * kWalkSpeed;
      Vec3 p = kWalkCentre + Vec3(std::cos(a) * kWalkRadii.x, 0.f, std::sin(a) * kWalkRadii.y);
      // The derivative of the position above, without the kWalkSpeed factor, since only its
      // direction matters. At a = 0 the walker stands at (12.5, 0, 9) and the heading is (0, 0,
      // 3), straight along +z.
      Vec3 heading(-std::sin(a) * kWalkRadii.x, 0.f, std::cos(a) * kWalkRadii.y);
      w->transform().SetPosition(p);
      w->transform().SetRotation(ws::LookRotation(heading));
      if (auto* anim = w->GetComponent<ws::Animator>()) anim->SetFloat(anims::kPlayerInput, 1.f);
    }
    if (ws::GameObject* b = belt.get())
      if (auto* r = b->GetComponent<ws::MeshRenderer>()) r->OwnMaterial().texture_offset.y = -t * kBeltSpeed;
    // Swings between 0.05 and 0.95, so the bar is never quite empty or quite full; one swing takes
    // about 7 seconds.
    if (ws::Image* i = bar.get()) i->fillAmount = 0.5f + 0.45f * std::sin(t * 0.9f);
    // Fills over 4 seconds, then snaps back to empty: at t = 5 the value is 1.25 mod 1, so 0.25.
    if (ws::Image* i = ring.get()) i->fillAmount = std::fmod(t * 0.25f, 1.f);
    // Steps once a second from "3/10" to "10/10" and starts over. The cast binds before %, so t =
    // 9.7 gives 9 % 8 = 1 and shows "4/10".
    if (ws::Text* c = counter.get()) c->text = std::to_string(3 + int(t) % 8) + "/10";
    // Bobs between -34 and -6. The middle, -20, is also the y that BuildHud gives the arrow;
    // change both together or it jumps on the first frame.
    if (ws::GameObject* h = hint_arrow.get())
      if (auto* rt = h->GetComponent<ws::RectTransform>()) rt->anchoredPosition.y = -20.f + 14.f * std::sin(t * 5.f);
    // The next burst is counted from the frame that fired the last one, so a long pause brings one
    // burst, not a backlog.
    if (ws::ParticleSystem* c = confetti.get(); c && t - last_burst_ >= kConfettiPeriod) {
      last_burst_ = t;
      c->Play();
    }
  }

 private:
  // Far enough in the past that the first Update fires a burst at once: 0 + 100 is well over 2.5.
  float last_burst_ = -100.f;
};

// Shorthand for making an object with its usual components in one call. It keeps only a reference
// to the scene, so it must not outlive it, and returns pointers so the caller can adjust what was
// made.
class Builder {
 public:
  explicit Builder(ws::Scene& scene) : scene_(scene) {}

  ws::GameObject* Mesh(const std::string& name, ws::MeshKind kind, Vec3 pos, Vec3 size, Vec4 color,
                       ws::Transform* parent = nullptr, bool shadow = true) {
    ws::GameObject* o = scene_.CreateObject(name, parent);
    // Position and size are local: with a parent they are measured in the parent's space, without
    // one they are world values.
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<ws::MeshRenderer>();
    r->mesh = kind;
    r->material = ws::MakeMaterial(color, name);
    r->castShadow = shadow;
    return o;
  }
  // A floor area: its top at y = 0.
  ws::GameObject* Floor(const std::string& name, Vec2 x, Vec2 z, Vec4 color, ws::TexturePattern p,
                        Vec2 repeats, Vec4 pattern_color) {
    // x and z are {from, to} pairs, so the centre is their midpoint and the size their difference.
    // The entrance, x {0, 16} and z {0, 6}, gets centre (8, -0.1, 3) and size (16, 0.2, 6). Half
    // the thickness equals the depth of the centre, which puts the top at 0. Floors cast no
    // shadow.
    ws::GameObject* o = Mesh(name, ws::MeshKind::kBox, {0.5f * (x.x + x.y), -0.1f, 0.5f * (z.x + z.y)},
                             {x.y - x.x, 0.2f, z.y - z.x}, color, nullptr, false);
    auto& m = o->GetComponent<ws::MeshRenderer>()->OwnMaterial();
    m.pattern = p;
    m.texture_scale = repeats;
    m.pattern_color = pattern_color;
    return o;
  }
  // A chunky person: body, head, and a cap or hair.
  ws::GameObject* Person(const std::string& name, Vec3 pos, Vec4 shirt, Vec4 hat, float yaw) {
    // The root sits at the feet and the parts hang under it at local offsets, so moving or turning
    // the root carries the whole figure.
    ws::GameObject* root = scene_.CreateObject(name);
    root->transform().SetPosition(pos);
    root->transform().SetEulerAngles({0.f, yaw, 0.f});
    // Must be on the root: Update and the sitter's setup look for the Animator on the object this
    // method returns.
    root->AddComponent<ws::Animator>();
    Mesh("Body", ws::MeshKind::kCapsule, {0.f, 0.62f, 0.f}, {0.72f, 1.24f, 0.6f}, shirt, &root->transform());
    Mesh("Head", ws::MeshKind::kSphere, {0.f, 1.5f, 0.f}, Vec3(0.62f), {1.f, 0.84f, 0.68f, 1.f}, &root->transform());
    Mesh("Hat", ws::MeshKind::kCylinder, {0.f, 1.78f, 0.f}, {0.6f, 0.16f, 0.6f}, hat, &root->transform());
    // Sits on the +z side of the head, so it shows which way the figure faces; yaw 0 is towards
    // +z.
    Mesh("Nose", ws::MeshKind::kSphere, {0.f, 1.48f, 0.3f}, Vec3(0.14f), {1.f, 0.72f, 0.58f, 1.f}, &root->transform());
    return root;
  }
  ws::GameObject* Ui(const std::string& name, ws::Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     Vec2 pivot = {0.5f, 0.5f}) {
    ws::GameObject* o = scene_.CreateObject(name, parent);
    auto* rt = o->AddComponent<ws::RectTransform>();
    // Both anchors share one point of the parent, so the rect keeps its given size instead of
    // stretching with the parent.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    rt->pivot = pivot;
    return o;
  }
  ws::Image* Picture(ws::GameObject* o, ws::Image::Shape shape, Vec4 color, const std::string& icon = "") {
    auto* i = o->AddComponent<ws::Image>();
    i->shape = shape;
    i->color = color;
    i->icon = icon;
    return i;
  }
  ws::Text* Label(ws::GameObject* o, const std::string& text, float size, Vec4 color = Vec4(1.f),
                  ws::Text::Align align = ws::Text::Align::kCenter, float outline = 5.f) {
    auto* t = o->AddComponent<ws::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->outlineWidth = outline;
    return t;
  }

 private:
  ws::Scene& scene_;
};

void BuildWorld(Builder& b, ShowcaseDirector& d, ws::Scene& scene) {
  using ws::MeshKind;
  using ws::TexturePattern;
  // The floors meet edge to edge: entrance z 0 to 6, then the hall and services side by side to z
  // 14 (split at x = 9), the platform to 20 and the track to 26.
  b.Floor("Entrance", {0.f, 16.f}, {0.f, 6.f}, {0.98f, 0.84f, 0.55f, 1.f}, TexturePattern::kTiles, {8.f, 3.f},
          {0.8f, 0.62f, 0.36f, 0.5f});
  b.Floor("TicketHall", {0.f, 9.f}, {6.f, 14.f}, {0.55f, 0.86f, 0.72f, 1.f}, TexturePattern::kTiles, {6.f, 5.f},
          {0.3f, 0.62f, 0.5f, 0.45f});
  b.Floor("Services", {9.f, 16.f}, {6.f, 14.f}, {1.f, 0.72f, 0.56f, 1.f}, TexturePattern::kChecker, {5.f, 6.f},
          {1.f, 1.f, 1.f, 0.18f});
  b.Floor("Platform", {0.f, 16.f}, {14.f, 20.f}, {0.8f, 0.83f, 0.9f, 1.f}, TexturePattern::kNone, {1.f, 1.f}, {});
  // Overlaps the last 0.6 of the platform, so it is raised by 0.02; with both tops at y = 0 the
  // two surfaces would flicker through each other.
  b.Floor("Edge", {0.f, 16.f}, {19.4f, 20.f}, {1.f, 0.85f, 0.1f, 1.f}, TexturePattern::kStripes, {24.f, 1.f},
          {0.15f, 0.15f, 0.2f, 0.9f})->transform().Translate({0.f, 0.02f, 0.f});
  b.Floor("Track", {0.f, 16.f}, {20.f, 26.f}, {0.42f, 0.38f, 0.4f, 1.f}, TexturePattern::kNone, {1.f, 1.f}, {})
      ->transform().Translate({0.f, -0.5f, 0.f});
  // The track's top is lowered to -0.5, and a rail 0.1 high centred at -0.45 rests right on it.
  for (float z : {21.8f, 23.2f}) b.Mesh("Rail", MeshKind::kBox, {8.f, -0.45f, z}, {16.f, 0.1f, 0.12f}, {0.85f, 0.85f, 0.9f, 1.f});
  ws::GameObject* train = scene.CreateObject("Train");
  // z 22.5 is midway between the rails at 21.8 and 23.2. The parts below are children with offsets
  // from this point, so the train moves as one.
  train->transform().SetPosition({6.f, 0.9f, 22.5f});
  b.Mesh("Carriage", MeshKind::kRoundedBox, {0.f, 0.f, 0.f}, {11.f, 2.4f, 2.6f}, {0.95f, 0.25f, 0.28f, 1.f}, &train->transform());
  // The carriage is 2.6 deep, so its near side is at z = -1.3. The strip reaches from -1.29 to
  // -1.33 and stands just proud of it, on the side the camera looks at.
  b.Mesh("Windows", MeshKind::kBox, {0.f, 0.35f, -1.31f}, {9.6f, 0.7f, 0.04f}, {0.2f, 0.3f, 0.5f, 1.f}, &train->transform(), false);
  b.Mesh("Roof", MeshKind::kRoundedBox, {0.f, 1.25f, 0.f}, {10.6f, 0.3f, 2.3f}, {1.f, 1.f, 1.f, 1.f}, &train->transform());

  // Ticket hall: desk, counter, paper rolls, a queue.
  b.Mesh("Desk", MeshKind::kRoundedBox, {3.5f, 0.5f, 11.f}, {2.4f, 1.f, 1.f}, {0.3f, 0.55f, 0.96f, 1.f});
  // The desk is 1 high; a slab 0.12 thick centred at 1.06 starts exactly at its top.
  b.Mesh("Counter", MeshKind::kBox, {3.5f, 1.06f, 11.f}, {2.6f, 0.12f, 1.15f}, {0.98f, 0.98f, 1.f, 1.f});
  for (int i = 0; i < 3; ++i)
    b.Mesh("Roll", MeshKind::kCylinder, {6.2f, 0.2f + 0.4f * float(i), 11.f}, {0.5f, 0.38f, 0.5f}, {1.f, 1.f, 1.f, 1.f});
  // One shirt per passenger: the loop below reads four, so a longer queue needs more entries here.
  const Vec4 shirts[] = {{0.55f, 0.35f, 0.9f, 1.f}, {0.2f, 0.75f, 0.5f, 1.f}, {1.f, 0.45f, 0.6f, 1.f}, {0.25f, 0.6f, 0.95f, 1.f}};
  for (int i = 0; i < 4; ++i)
    b.Person("Passenger" + std::to_string(i), {3.5f, 0.f, 9.6f - 1.1f * float(i)}, shirts[i], {0.2f, 0.2f, 0.3f, 1.f}, 0.f);
  // Services: a glass wall, a belt, a bin, a money pile.
  b.Mesh("Glass", MeshKind::kBox, {9.f, 0.9f, 10.f}, {0.15f, 1.8f, 6.f}, {0.55f, 0.85f, 1.f, 0.35f});
  ws::GameObject* belt = b.Mesh("Belt", MeshKind::kBox, {12.5f, 0.2f, 10.f}, {1.2f, 0.4f, 5.f}, {0.3f, 0.32f, 0.38f, 1.f});
  // The arrows go on the belt's own material, the same one whose offset Update scrolls.
  auto& belt_mat = belt->GetComponent<ws::MeshRenderer>()->OwnMaterial();
  belt_mat.pattern = TexturePattern::kArrows;
  belt_mat.texture_scale = {1.f, 4.f};
  belt_mat.pattern_color = {1.f, 0.85f, 0.2f, 0.9f};
  d.belt = belt->ref();
  b.Mesh("Bin", MeshKind::kCylinder, {14.8f, 0.45f, 7.f}, {0.8f, 0.9f, 0.8f}, {0.2f, 0.7f, 0.35f, 1.f});
  // Stacks the notes 0.16 apart, each 0.14 thick, at heights from 0.08 to 0.72. i % 2 shifts every
  // other one by 0.1, so the pile looks uneven.
  for (int i = 0; i < 5; ++i)
    b.Mesh("Cash", MeshKind::kBox, {10.5f + 0.1f * float(i % 2), 0.08f + 0.16f * float(i), 7.3f}, {0.7f, 0.14f, 0.4f},
           {0.35f, 0.82f, 0.35f, 1.f});
  // Platform: benches, one seated passenger, an unlock pad.
  b.Mesh("Bench", MeshKind::kRoundedBox, {4.f, 0.25f, 16.8f}, {3.f, 0.5f, 0.8f}, {0.95f, 0.6f, 0.2f, 1.f});
  // Yaw 180 turns the sitter towards -z, the camera's side. The feet start at 0.45, slightly
  // inside the bench, whose top is at 0.5.
  ws::GameObject* sitter = b.Person("Sitter", {4.f, 0.45f, 16.8f}, {0.95f, 0.8f, 0.2f, 1.f}, {0.9f, 0.2f, 0.2f, 1.f}, 180.f);
  sitter->GetComponent<ws::Animator>()->SetTrigger(anims::kSit);
  // The confetti below and the label in BuildWorldLabels use the same x and z, 12 and 17; move all
  // three together.
  b.Mesh("Pad", MeshKind::kBox, {12.f, 0.02f, 17.f}, {2.2f, 0.04f, 2.2f}, {1.f, 1.f, 1.f, 1.f}, nullptr, false);
  b.Mesh("Lamp", MeshKind::kSphere, {15.f, 2.6f, 15.f}, Vec3(0.5f), {1.f, 0.95f, 0.6f, 1.f})
      ->GetComponent<ws::MeshRenderer>()->OwnMaterial().unlit = true;
  b.Mesh("Post", MeshKind::kCylinder, {15.f, 1.2f, 15.f}, {0.16f, 2.4f, 0.16f}, {0.3f, 0.3f, 0.35f, 1.f});

  // The centre is only a starting place; the director's first Update puts the walker on the
  // ellipse.
  ws::GameObject* walker = b.Person("Walker", kWalkCentre, {1.f, 0.55f, 0.12f, 1.f}, {0.9f, 0.15f, 0.2f, 1.f}, 0.f);
  // A child of the walker, so the dust follows it without any code in Update.
  auto* dust = scene.CreateObject("Dust", &walker->transform())->AddComponent<ws::ParticleSystem>();
  dust->kind = ws::ParticleKind::kDust;
  dust->loop = true;
  dust->rate = 10.f;
  dust->size = 0.22f;
  dust->speed = 0.8f;
  dust->color = {0.9f, 0.85f, 0.75f, 0.7f};
  dust->playOnAwake = true;
  d.walker = walker->ref();
  auto* sparkle = scene.CreateObject("Sparkle")->AddComponent<ws::ParticleSystem>();
  sparkle->transform().SetPosition({10.5f, 1.f, 7.3f});
  sparkle->kind = ws::ParticleKind::kSparkle;
  sparkle->loop = true;
  sparkle->rate = 6.f;
  sparkle->size = 0.45f;
  sparkle->speed = 0.8f;
  sparkle->color = {1.f, 0.95f, 0.5f, 1.f};
  sparkle->playOnAwake = true;
  // Not set to loop or play on awake here, unlike the dust and sparkle: the director calls Play. A
  // lifetime of 1.6 seconds is shorter than the 2.5 between bursts.
  auto* confetti = scene.CreateObject("Confetti")->AddComponent<ws::ParticleSystem>();
  confetti->transform().SetPosition({12.f, 0.4f, 17.f});
  confetti->kind = ws::ParticleKind::kConfetti;
  confetti->burstCount = 40;
  confetti->size = 0.22f;
  confetti->speed = 5.f;
  confetti->lifetime = 1.6f;
  d.confetti = confetti->ref<ws::ParticleSystem>();

  ws::GameObject* cam = scene.CreateObject("ShowcaseCamera");
  // Looks down at roughly 48 degrees: the target is 24 lower and about 21.6 away along the ground.
  // The rotation is worked out from both points, so either can be moved alone.
  const Vec3 eye(10.f, 24.f, -9.f), target(8.f, 0.f, 12.5f);
  cam->transform().SetPosition(eye);
  cam->transform().SetRotation(ws::LookRotation(target - eye));
  cam->AddComponent<ws::Camera>()->fieldOfView = 42.f;
}

void BuildWorldLabels(Builder& b, ShowcaseDirector& d, ws::Scene& scene) {
  using Shape = ws::Image::Shape;
  ws::GameObject* label = scene.CreateObject("DeskLabel");
  label->transform().SetPosition({3.5f, 2.2f, 11.f});
  auto* canvas = label->AddComponent<ws::Canvas>();
  canvas->renderMode = ws::Canvas::Mode::kWorldSpace;
  // Makes 100 canvas units one world unit: the 260 by 150 label is 2.6 wide, like the counter
  // under it, and 1.5 high.
  canvas->worldScale = 0.01f;
  auto* rt = label->AddComponent<ws::RectTransform>();
  rt->sizeDelta = {260.f, 150.f};
  // The pivot is the middle of the bottom edge, so the label grows upwards from its position, y =
  // 2.2, and stays clear of the desk.
  rt->pivot = {0.5f, 0.f};
  ws::Transform* root = &label->transform();
  b.Picture(b.Ui("Back", root, {0.5f, 0.5f}, {0.f, 14.f}, {250.f, 96.f}), Shape::kRoundedRect, {0.1f, 0.12f, 0.2f, 0.8f});
  b.Picture(b.Ui("Icon", root, {0.5f, 0.5f}, {-80.f, 14.f}, {70.f, 70.f}), Shape::kIcon, {1.f, 0.8f, 0.25f, 1.f}, "ticket");
  // The text here lasts only until the director's first Update replaces it.
  d.counter = b.Label(b.Ui("Count", root, {0.5f, 0.5f}, {30.f, 14.f}, {160.f, 90.f}), "7/10", 58.f)->ref<ws::Text>();
  b.Picture(b.Ui("BarBack", root, {0.5f, 0.f}, {0.f, 14.f}, {240.f, 26.f}), Shape::kRoundedRect, {0.1f, 0.12f, 0.2f, 0.8f});
  // 8 smaller than its backing both ways, which leaves a border of 4 all round.
  auto* bar = b.Picture(b.Ui("Bar", root, {0.5f, 0.f}, {0.f, 14.f}, {232.f, 18.f}), Shape::kRoundedRect, {0.3f, 0.9f, 0.4f, 1.f});
  bar->fillMethod = ws::Image::FillMethod::kHorizontal;
  d.bar = bar->ref<ws::Image>();

  ws::GameObject* pad = scene.CreateObject("PadLabel");
  pad->transform().SetPosition({12.f, 1.3f, 17.f});
  auto* pc = pad->AddComponent<ws::Canvas>();
  pc->renderMode = ws::Canvas::Mode::kWorldSpace;
  pad->AddComponent<ws::RectTransform>()->sizeDelta = {200.f, 200.f};
  ws::Transform* proot = &pad->transform();
  b.Picture(b.Ui("Disc", proot, {0.5f, 0.5f}, {0.f, 0.f}, {180.f, 180.f}), Shape::kCircle, {0.1f, 0.12f, 0.2f, 0.75f});
  auto* ring = b.Picture(b.Ui("Ring", proot, {0.5f, 0.5f}, {0.f, 0.f}, {170.f, 170.f}), Shape::kCircle, {1.f, 0.8f, 0.2f, 0.9f});
  ring->fillMethod = ws::Image::FillMethod::kRadial360;
  ring->fillOrigin = 2;
  d.ring = ring->ref<ws::Image>();
  // Covers the middle of the ring, so the filled disc reads as a band 15 wide: (170 - 140) / 2.
  // This needs it drawn over the ring, so keep it after the ring.
  b.Picture(b.Ui("Inner", proot, {0.5f, 0.5f}, {0.f, 0.f}, {140.f, 140.f}), Shape::kCircle, {0.1f, 0.12f, 0.2f, 1.f});
  b.Picture(b.Ui("Lock", proot, {0.5f, 0.5f}, {0.f, 24.f}, {64.f, 64.f}), Shape::kIcon, {1.f, 1.f, 1.f, 1.f}, "lock");
  b.Label(b.Ui("Price", proot, {0.5f, 0.5f}, {0.f, -30.f}, {160.f, 50.f}), "250", 40.f, {1.f, 0.9f, 0.3f, 1.f});
}

void BuildHud(Builder& b, ShowcaseDirector& d, ws::Scene& scene) {
  using Shape = ws::Image::Shape;
  ws::GameObject* hud = scene.CreateObject("ShowcaseHud");
  hud->AddComponent<ws::Canvas>()->sortingOrder = 5;
  ws::Transform* root = &hud->transform();
  // Anchor and pivot are both the top left corner, so the panel stays 40 in from the top and left
  // edges at any screen size. The level panel mirrors this at the top right.
  ws::GameObject* coins = b.Ui("Coins", root, {0.f, 1.f}, {40.f, -40.f}, {400.f, 120.f}, {0.f, 1.f});
  b.Picture(coins, Shape::kRoundedRect, {0.f, 0.f, 0.f, 0.35f});
  b.Picture(b.Ui("CoinIcon", &coins->transform(), {0.f, 0.5f}, {70.f, 0.f}, {104.f, 104.f}), Shape::kIcon,
            {1.f, 0.78f, 0.15f, 1.f}, "coin");
  // Centred at 280 and 260 wide, the text box starts at 150, clear of the coin, whose right edge
  // is at 70 + 52 = 122.
  b.Label(b.Ui("CoinText", &coins->transform(), {0.f, 0.5f}, {280.f, 0.f}, {260.f, 110.f}), "1,250", 76.f,
          Vec4(1.f), ws::Text::Align::kLeft, 7.f);
  ws::GameObject* level = b.Ui("Level", root, {1.f, 1.f}, {-40.f, -40.f}, {330.f, 120.f}, {1.f, 1.f});
  b.Picture(level, Shape::kRoundedRect, {0.f, 0.f, 0.f, 0.35f});
  b.Picture(b.Ui("Star", &level->transform(), {0.f, 0.5f}, {66.f, 4.f}, {108.f, 108.f}), Shape::kIcon,
            {1.f, 0.85f, 0.2f, 1.f}, "star");
  b.Label(b.Ui("LevelText", &level->transform(), {0.f, 0.5f}, {215.f, 0.f}, {200.f, 110.f}), "Lv 3", 64.f);

  ws::GameObject* hint = b.Ui("Hint", root, {0.5f, 1.f}, {0.f, -260.f}, {820.f, 120.f});
  b.Picture(hint, Shape::kRoundedRect, {1.f, 1.f, 1.f, 0.95f});
  b.Label(b.Ui("HintText", &hint->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {780.f, 110.f}),
          "Bring paper to the printer", 50.f, {0.18f, 0.2f, 0.3f, 1.f}, ws::Text::Align::kCenter, 0.f);
  // Hangs from the middle of the hint's bottom edge by its own top edge; the director then moves
  // it up and down.
  ws::GameObject* arrow = b.Ui("HintArrow", &hint->transform(), {0.5f, 0.f}, {0.f, -20.f}, {80.f, 80.f}, {0.5f, 1.f});
  arrow->GetComponent<ws::RectTransform>()->rotation = 180.f;
  b.Picture(arrow, Shape::kIcon, {1.f, 0.5f, 0.15f, 1.f}, "arrow");
  d.hint_arrow = arrow->ref();

  const char* icons[] = {"coin", "star", "ticket", "roll", "lock", "arrow", "check", "cross", "plus", "heart",
                         "person", "clock", "hand", "play", "train", "cup", "trash", "bag", "gear", "money",
                         "video", "sound", "vibrate"};
  const Vec4 tints[] = {{1.f, 0.8f, 0.2f, 1.f}, {0.35f, 0.75f, 1.f, 1.f}, {0.4f, 0.9f, 0.45f, 1.f}, {1.f, 0.45f, 0.5f, 1.f}};
  ws::GameObject* tray = b.Ui("IconTray", root, {0.5f, 0.f}, {0.f, 330.f}, {1020.f, 250.f});
  b.Picture(tray, Shape::kRoundedRect, {0.f, 0.f, 0.f, 0.3f});
  // The bound has to match the number of names in icons, 23 now; a larger one would read past the
  // array.
  for (int i = 0; i < 23; ++i) {
    // Twelve icons in the upper row, eleven in the lower, 75 apart. The lower row is shifted by
    // 37, about half a step, to sit between the upper ones: i = 11 lands at (375, 55), i = 12 at
    // (-413, -55).
    float x = -450.f + 75.f * float(i % 12) + (i >= 12 ? 37.f : 0.f);
    float y = i < 12 ? 55.f : -55.f;
    b.Picture(b.Ui(icons[i], &tray->transform(), {0.5f, 0.5f}, {x, y}, {70.f, 70.f}), Shape::kIcon, tints[i % 4], icons[i]);
  }
  ws::GameObject* button = b.Ui("Upgrade", root, {0.5f, 0.f}, {0.f, 110.f}, {560.f, 150.f});
  auto* img = b.Picture(button, Shape::kRoundedRect, {0.35f, 0.85f, 0.35f, 1.f});
  img->outlineColor = {0.1f, 0.4f, 0.15f, 1.f};
  img->outlineWidth = 8.f;
  button->AddComponent<ws::Button>();
  b.Label(b.Ui("UpgradeText", &button->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {540.f, 140.f}), "UPGRADE", 68.f,
          Vec4(1.f), ws::Text::Align::kCenter, 6.f);
}
}  // namespace

// The director comes first because the Build functions write into its refs. All of it happens
// between BeginLoad and EndLoad, so the refs are filled before loading ends. The Builder is needed
// only while building.
void BuildRenderTestScene(ws::Scene& scene) {
  scene.BeginLoad();
  Builder b(scene);
  auto* director = scene.CreateObject("ShowcaseDirector")->AddComponent<ShowcaseDirector>();
  BuildWorld(b, *director, scene);
  BuildWorldLabels(b, *director, scene);
  BuildHud(b, *director, scene);
  scene.EndLoad();
}
