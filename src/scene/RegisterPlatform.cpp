// The engine's components as scene files name them.
#include "platform/graphics/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/input/VariableJoystick.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/Walkable.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "platform/services/Audio.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIOpenClose.h"
#include "platform/ui/Ui.h"
#include "scene/ComponentRegistry.h"

namespace ws {

namespace {

// Scene keys are camelCase even where the member is not: patternColor fills pattern_color,
// textureScale fills texture_scale and textureOffset fills texture_offset.
void Fields(FieldTable<Material>& f) {
  f.Add("color", &Material::color);
  f.Add("pattern", &Material::pattern);
  f.Add("patternColor", &Material::pattern_color);
  f.Add("textureScale", &Material::texture_scale);
  f.Add("textureOffset", &Material::texture_offset);
  f.Add("unlit", &Material::unlit);
}

void Fields(FieldTable<MeshRenderer>& f) {
  f.Add("mesh", &MeshRenderer::mesh);
  f.Add("material", &MeshRenderer::material);
  f.Add("castShadow", &MeshRenderer::castShadow);
}

// None of the follow keys is required, so a fixed camera can leave out follow, followOffset and
// followDamping.
void Fields(FieldTable<Camera>& f) {
  f.Add("fieldOfView", &Camera::fieldOfView);
  f.Add("nearClip", &Camera::nearClip);
  f.Add("farClip", &Camera::farClip);
  f.Add("priority", &Camera::priority);
  f.Add("follow", &Camera::follow);
  f.Add("followOffset", &Camera::followOffset);
  f.Add("followDamping", &Camera::followDamping);
}

void Fields(FieldTable<Animator>& f) {
  // The value goes through SetAnimationSet instead of straight into a member, so whatever that
  // method does on a change also happens when the scene sets it. The lambda captures nothing and
  // receives the animator as an argument, so it is not tied to one instance.
  f.AddSetter<std::string>("animationSet",
                           [](Animator& a, const std::string& set) { a.SetAnimationSet(set); });
}

// kind chooses the effect, and its words are the ParticleKind names registered below, such as
// "Confetti". The remaining keys tune the effect.
void Fields(FieldTable<ParticleSystem>& f) {
  f.Add("kind", &ParticleSystem::kind);
  f.Add("loop", &ParticleSystem::loop);
  f.Add("rate", &ParticleSystem::rate);
  f.Add("burstCount", &ParticleSystem::burstCount);
  f.Add("color", &ParticleSystem::color);
  f.Add("size", &ParticleSystem::size);
  f.Add("lifetime", &ParticleSystem::lifetime);
  f.Add("speed", &ParticleSystem::speed);
  f.Add("playOnAwake", &ParticleSystem::playOnAwake);
}

void Fields(FieldTable<AudioSource>& f) {
  f.Add("clip", &AudioSource::clip);
  f.Add("loop", &AudioSource::loop);
  f.Add("volume", &AudioSource::volume);
  f.Add("playOnAwake", &AudioSource::playOnAwake);
}

// Every collider's own fields.
template <class C>
void ColliderFields(FieldTable<C>& f) {
  // The pointers name the base class Collider, not C. C++ converts a pointer to a base member into
  // one for a derived class, so this works for any C that derives from Collider, and a key added
  // here reaches every table that calls the helper.
  f.Add("isTrigger", &Collider::isTrigger);
  f.Add("center", &Collider::center);
}

// The shared keys come first, then the box's own, so a box accepts isTrigger, center and size.
void Fields(FieldTable<BoxCollider>& f) {
  ColliderFields(f);
  f.Add("size", &BoxCollider::size);
}

void Fields(FieldTable<SphereCollider>& f) {
  ColliderFields(f);
  f.Add("radius", &SphereCollider::radius);
}

void Fields(FieldTable<CapsuleCollider>& f) {
  ColliderFields(f);
  f.Add("radius", &CapsuleCollider::radius);
  f.Add("height", &CapsuleCollider::height);
  f.Add("direction", &CapsuleCollider::direction);
}

// The mover is treated as a collider too, and takes isTrigger and center from the shared helper.
// Unlike the capsule, it offers no direction key next to its radius and height.
void Fields(FieldTable<CharacterMover>& f) {
  ColliderFields(f);
  f.Add("radius", &CharacterMover::radius);
  f.Add("height", &CharacterMover::height);
}

void Fields(FieldTable<VariableJoystick>& f) {
  f.Add("handleRange", &VariableJoystick::handleRange);
  f.Add("deadZone", &VariableJoystick::deadZone);
  f.Add("snapX", &VariableJoystick::snapX);
  f.Add("snapY", &VariableJoystick::snapY);
  f.Add("joystickType", &VariableJoystick::joystickType);
  f.Add("moveThreshold", &VariableJoystick::moveThreshold);
  // The background and the handle are the only required fields in this file's tables; a joystick
  // cannot be written without naming both.
  f.AddRequired("background", &VariableJoystick::background);
  f.AddRequired("handle", &VariableJoystick::handle);
}

void Fields(FieldTable<Walkable>& f) { f.Add("includeChildren", &Walkable::includeChildren); }

// center here is NavObstacle's own member, not the one from Collider: this table does not call
// ColliderFields, so an obstacle has no isTrigger key. An object that should both block paths and
// collide needs a collider with its own center and size.
void Fields(FieldTable<NavObstacle>& f) {
  f.Add("carve", &NavObstacle::carve);
  f.Add("whileOff", &NavObstacle::whileOff);
  f.Add("center", &NavObstacle::center);
  f.Add("size", &NavObstacle::size);
}

// radius and height belong to the agent and are separate from those of a capsule or mover on the
// same object, so resizing a character may mean changing both entries.
void Fields(FieldTable<NavAgent>& f) {
  f.Add("speed", &NavAgent::speed);
  f.Add("acceleration", &NavAgent::acceleration);
  f.Add("radius", &NavAgent::radius);
  f.Add("height", &NavAgent::height);
  f.Add("angularSpeed", &NavAgent::angularSpeed);
  f.Add("baseOffset", &NavAgent::baseOffset);
  f.Add("isStopped", &NavAgent::isStopped);
}

// The words for renderMode are registered below under "CanvasMode": "ScreenOverlay" and
// "WorldSpace".
void Fields(FieldTable<Canvas>& f) {
  f.Add("renderMode", &Canvas::renderMode);
  f.Add("sortingOrder", &Canvas::sortingOrder);
  f.Add("referenceResolution", &Canvas::referenceResolution);
  f.Add("worldScale", &Canvas::worldScale);
  f.Add("billboard", &Canvas::billboard);
}

// rotation and scale are members of RectTransform itself, so a UI element's turn and size factor
// are written in this entry.
void Fields(FieldTable<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin);
  f.Add("anchorMax", &RectTransform::anchorMax);
  f.Add("pivot", &RectTransform::pivot);
  f.Add("anchoredPosition", &RectTransform::anchoredPosition);
  f.Add("sizeDelta", &RectTransform::sizeDelta);
  f.Add("rotation", &RectTransform::rotation);
  f.Add("scale", &RectTransform::scale);
}

// The three fill keys work as a group: fillMethod picks the way, with words such as "Radial360",
// and fillAmount and fillOrigin refine it. The icon key goes with the "Icon" shape.
void Fields(FieldTable<Image>& f) {
  f.Add("color", &Image::color);
  f.Add("shape", &Image::shape);
  f.Add("icon", &Image::icon);
  f.Add("fillMethod", &Image::fillMethod);
  f.Add("fillAmount", &Image::fillAmount);
  f.Add("fillOrigin", &Image::fillOrigin);
  f.Add("raycastTarget", &Image::raycastTarget);
  f.Add("outlineColor", &Image::outlineColor);
  f.Add("outlineWidth", &Image::outlineWidth);
}

// color, the outline keys and raycastTarget also exist on Image, but each table binds them to its
// own class. A shared change has to be made in both tables.
void Fields(FieldTable<Text>& f) {
  f.Add("text", &Text::text);
  f.Add("color", &Text::color);
  f.Add("fontSize", &Text::fontSize);
  f.Add("alignment", &Text::alignment);
  f.Add("bold", &Text::bold);
  f.Add("outlineColor", &Text::outlineColor);
  f.Add("outlineWidth", &Text::outlineWidth);
  f.Add("richText", &Text::richText);
  f.Add("raycastTarget", &Text::raycastTarget);
}

void Fields(FieldTable<Button>& f) { f.Add("interactable", &Button::interactable); }

// Button has an interactable key as well. The group's is a separate value, bound to CanvasGroup.
void Fields(FieldTable<CanvasGroup>& f) {
  f.Add("alpha", &CanvasGroup::alpha);
  f.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  f.Add("interactable", &CanvasGroup::interactable);
}

// Each animated property has a switch and a start and end value. Fade breaks the naming pattern:
// animateFade goes with startAlpha and endAlpha, not with startFade and endFade.
void Fields(FieldTable<UIOpenClose>& f) {
  f.Add("animatePosition", &UIOpenClose::animatePosition);
  f.Add("startPosition", &UIOpenClose::startPosition);
  f.Add("endPosition", &UIOpenClose::endPosition);
  f.Add("animateScale", &UIOpenClose::animateScale);
  f.Add("startScale", &UIOpenClose::startScale);
  f.Add("endScale", &UIOpenClose::endScale);
  f.Add("animateRotation", &UIOpenClose::animateRotation);
  f.Add("startRotation", &UIOpenClose::startRotation);
  f.Add("endRotation", &UIOpenClose::endRotation);
  f.Add("animateFade", &UIOpenClose::animateFade);
  f.Add("startAlpha", &UIOpenClose::startAlpha);
  f.Add("endAlpha", &UIOpenClose::endAlpha);
  f.Add("duration", &UIOpenClose::duration);
  f.Add("delay", &UIOpenClose::delay);
  // Words come from the Ease list below, for example "OutCubic".
  f.Add("ease", &UIOpenClose::ease);
  f.Add("ignoreTimeScale", &UIOpenClose::ignoreTimeScale);
  f.Add("startClosed", &UIOpenClose::startClosed);
}

// Each list pairs the word a scene writes with the enumerator it stands for. An enumerator without
// a pair cannot be named from a scene, and changing a word stops it matching scenes already
// written.
void RegisterEnums(ComponentRegistry& r) {
  // Not every curve has all three forms here: Expo has only "OutExpo", and Bounce has no "InOut"
  // word.
  r.AddEnum<Ease>("Ease", {{"Linear", Ease::Linear},       {"InSine", Ease::InSine},
                           {"OutSine", Ease::OutSine},     {"InOutSine", Ease::InOutSine},
                           {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
                           {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},
                           {"OutCubic", Ease::OutCubic},   {"InOutCubic", Ease::InOutCubic},
                           {"OutExpo", Ease::OutExpo},     {"InBounce", Ease::InBounce},
                           {"OutBounce", Ease::OutBounce}});
  // The words drop the k prefix of the enumerators, so a scene writes "RoundedBox" for
  // MeshKind::kRoundedBox. The other lists of k-prefixed enumerators follow the same rule.
  r.AddEnum<MeshKind>("MeshKind", {{"Box", MeshKind::kBox},
                                   {"RoundedBox", MeshKind::kRoundedBox},
                                   {"Cylinder", MeshKind::kCylinder},
                                   {"Sphere", MeshKind::kSphere},
                                   {"Capsule", MeshKind::kCapsule},
                                   {"Plane", MeshKind::kPlane},
                                   {"Quad", MeshKind::kQuad}});
  r.AddEnum<TexturePattern>("TexturePattern", {{"None", TexturePattern::kNone},
                                               {"Stripes", TexturePattern::kStripes},
                                               {"Checker", TexturePattern::kChecker},
                                               {"Tiles", TexturePattern::kTiles},
                                               {"Arrows", TexturePattern::kArrows}});
  r.AddEnum<ParticleKind>("ParticleKind", {{"Dust", ParticleKind::kDust},
                                           {"Burst", ParticleKind::kBurst},
                                           {"Confetti", ParticleKind::kConfetti},
                                           {"Smoke", ParticleKind::kSmoke},
                                           {"Sparkle", ParticleKind::kSparkle}});
  // The words are single capital letters, so a capsule lying along the x axis is written with "X".
  r.AddEnum<CapsuleAxis>("CapsuleAxis",
                         {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
  // The type is nested in VariableJoystick, but it is registered under the short name
  // "JoystickType", without the class.
  r.AddEnum<VariableJoystick::JoystickType>(
      "JoystickType", {{"Fixed", VariableJoystick::JoystickType::Fixed},
                       {"Floating", VariableJoystick::JoystickType::Floating},
                       {"Dynamic", VariableJoystick::JoystickType::Dynamic}});
  // Registered as "CanvasMode", not by the C++ name Mode. Image::Shape and Text::Align below
  // likewise get the longer names "ImageShape" and "TextAlign".
  r.AddEnum<Canvas::Mode>("CanvasMode", {{"ScreenOverlay", Canvas::Mode::kScreenOverlay},
                                         {"WorldSpace", Canvas::Mode::kWorldSpace}});
  r.AddEnum<Image::Shape>("ImageShape", {{"Rect", Image::Shape::kRect},
                                         {"RoundedRect", Image::Shape::kRoundedRect},
                                         {"Circle", Image::Shape::kCircle},
                                         {"Icon", Image::Shape::kIcon}});
  r.AddEnum<Image::FillMethod>("FillMethod", {{"None", Image::FillMethod::kNone},
                                              {"Horizontal", Image::FillMethod::kHorizontal},
                                              {"Vertical", Image::FillMethod::kVertical},
                                              {"Radial360", Image::FillMethod::kRadial360}});
  r.AddEnum<Text::Align>("TextAlign", {{"Left", Text::Align::kLeft},
                                       {"Center", Text::Align::kCenter},
                                       {"Right", Text::Align::kRight}});
}

}  // namespace

void RegisterPlatformComponents(ComponentRegistry& r) {
  // The enum words and the Material record are registered before the components whose tables
  // follow, so the value types are in place first.
  RegisterEnums(r);
  // A record is a plain group of values inside another entry, not something attached to an object,
  // so Material goes through AddRecord where the others use AddComponent.
  r.AddRecord<Material>("Material", Fields);
  r.AddComponent<MeshRenderer>("MeshRenderer", Fields);
  r.AddComponent<Camera>("Camera", Fields);
  r.AddComponent<Animator>("Animator", Fields);
  r.AddComponent<ParticleSystem>("ParticleSystem", Fields);
  r.AddComponent<AudioSource>("AudioSource", Fields);
  // The concrete collider types are registered one by one. Collider itself gets no name, since it
  // only contributes its shared fields through ColliderFields.
  r.AddComponent<BoxCollider>("BoxCollider", Fields);
  r.AddComponent<SphereCollider>("SphereCollider", Fields);
  r.AddComponent<CapsuleCollider>("CapsuleCollider", Fields);
  r.AddComponent<CharacterMover>("CharacterMover", Fields);
  r.AddComponent<VariableJoystick>("VariableJoystick", Fields);
  r.AddComponent<Walkable>("Walkable", Fields);
  r.AddComponent<NavObstacle>("NavObstacle", Fields);
  r.AddComponent<NavAgent>("NavAgent", Fields);
  r.AddComponent<Canvas>("Canvas", Fields);
  r.AddComponent<RectTransform>("RectTransform", Fields);
  r.AddComponent<Image>("Image", Fields);
  r.AddComponent<Text>("Text", Fields);
  r.AddComponent<Button>("Button", Fields);
  r.AddComponent<CanvasGroup>("CanvasGroup", Fields);
  r.AddComponent<UIOpenClose>("UIOpenClose", Fields);
}

}  // namespace ws
