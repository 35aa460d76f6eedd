/*
 * Collects the root canvases of one kind, sorts them, and turns each laid-out element's image and
 * text into quads appended to a UiBatch. Both kinds take the same path: EmitCanvas walks the
 * layout, EmitNode picks the components to draw, and EmitText handles glyphs. Everything below
 * EmitCanvas works in an element's own units; a Frame carries those into pixels for screen
 * canvases or into world space for the others. Quads are added back to front, so the sort, the
 * walk and the image-then-text order together decide what covers what.
 */
#include "platform/render/UiGather.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/TextLayout.h"
#include "platform/services/Log.h"
#include "platform/ui/UiLayout.h"

namespace ws {

namespace {
constexpr float kPressedShade = 0.85f;   // a held button darkens ...
constexpr float kPressedScale = 0.95f;   // ... and sinks a little
// A button that cannot be pressed greys out, as the default button tint does.
constexpr Vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr float kOutlineDrop = 0.4f;     // text outlines sit lower by this much of their width
// The UI fragment shader discards glyph pixels at this same alpha, so skipping such elements here
// loses nothing that would have shown.
constexpr float kMinAlpha = 0.002f;      // fainter than this is not drawn at all

// The dynamic_cast also accepts classes derived from T. Destroyed or disabled components are
// passed over, so a later enabled one of the same type can still be found; the result is null when
// there is none, and the object keeps ownership.
template <class T>
const T* FirstEnabled(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<const T*>(c.get()); t && !t->destroyed() && t->enabled()) return t;
  return nullptr;
}

// Gives the code that the fragment shader reads from the first params value. Icons are sent as a
// base plus their id, and the shader takes 10 off again to find the drawing.
int ShapeKind(const Image& image) {
  switch (image.shape) {
    case Image::Shape::kRect: return kUiRect;
    case Image::Shape::kRoundedRect: return kUiRounded;
    case Image::Shape::kCircle: return kUiCircle;
    case Image::Shape::kIcon: break;
  }
  // Ids of zero or below count as unknown and fall through to the rounded tile.
  int id = UiIconId(image.icon);
  if (id > 0) return kUiIconBase + id;
  // Gathering repeats as the UI is redrawn, so names already logged are remembered and each
  // unknown icon is reported once.
  static std::set<std::string> reported;
  if (reported.insert(image.icon).second)
    Log::Error("UI: no icon named \"" + image.icon + "\"; drawn as a plain tile");
  return kUiRounded;
}

// Lays the text out in its box, then adds the quads in two passes, all outlines before all fills.
// With one pass, a letter's outline would cover part of the letter before it.
void EmitText(const FontAtlas& font, const Text& text, const UiBatch::Frame& frame, Vec2 origin,
              Vec2 size, float alpha, UiBatch* out) {
  if (text.text.empty()) return;
  TextStyle style;
  style.size = text.fontSize;
  style.align = text.alignment;
  style.bold = text.bold;
  style.rich = text.richText;
  style.color = text.color;
  // Kept between calls so its storage is reused, with one list per thread so that labels laid out
  // on two threads cannot mix.
  static thread_local std::vector<TextQuad> quads;
  quads.clear();
  LayoutText(font, text.text, style, origin, size, &quads);
  Vec2 atlas(float(font.width()), float(font.height()));
  if (text.outlineWidth > 0.f && text.outlineColor.a > 0.f) {
    // Converts the outline from canvas units to atlas texels, since glyphs are baked at
    // kBakePixels and drawn at fontSize: a width of 3 at font size 30 becomes a tenth of
    // kBakePixels. The cap holds it one texel short of kPadding.
    float texels = std::min(text.outlineWidth * FontAtlas::kBakePixels / text.fontSize,
                            float(FontAtlas::kPadding) - 1.f);
    // With y pointing up, a negative offset lowers the outline: a width of 3 drops it by 1.2
    // units.
    Vec2 drop(0.f, -text.outlineWidth * kOutlineDrop);
    Vec4 oc = text.outlineColor;
    oc.a *= alpha;
    for (const TextQuad& q : quads) {
      Vec4 fill = q.color;
      fill.a *= alpha;
      out->AddGlyph(frame, q.min + drop, q.max + drop, q.uv_min, q.uv_max, atlas, fill, true, oc,
                    texels);
    }
  }
  for (const TextQuad& q : quads) {
    Vec4 fill = q.color;
    fill.a *= alpha;
    out->AddGlyph(frame, q.min, q.max, q.uv_min, q.uv_max, atlas, fill, false, Vec4(0.f), 0.f);
  }
}

// Draws one laid-out element: its image, then its text.
void EmitNode(const FontAtlas& font, const UiNode& node, const UiBatch::Frame& frame,
              UiBatch* out) {
  const GameObject& o = *node.object;
  // Coordinates here are local to the element, because the frame already holds its place and
  // rotation.
  Vec2 origin(0.f), size = node.placement.size;
  const Button* button = FirstEnabled<Button>(o);
  if (button && button->isPressed) {
    // The offset is taken from the full size before that shrinks, which keeps the button centred:
    // a width of 100 becomes 95 with 2.5 free on each side. Image and text box both follow; the
    // font size does not change.
    origin = size * (1.f - kPressedScale) * 0.5f;
    size *= kPressedScale;
  }
  if (const Image* image = FirstEnabled<Image>(o)) {
    Vec4 color = image->color;
    // Multiplies alpha as well as colour, so opaque white turns into 0.78 grey at half alpha. The
    // image's outline and the text keep their own colours.
    if (button && !UiLayout::IsInteractable(*button)) color *= kDisabledTint;
    if (button && button->isPressed) color = Vec4(Vec3(color) * kPressedShade, color.a);
    color.a *= node.group_alpha;
    Vec4 outline = image->outlineColor;
    outline.a *= node.group_alpha;
    // Packs method and origin into one number that the shader splits by dividing by 4: method 3
    // with origin 2 gives 14, which comes back as 3 and 2. The mask stops an origin outside 0..3
    // from spilling into the method.
    int fill_code = static_cast<int>(image->fillMethod) * 4 + (image->fillOrigin & 3);
    // An unfilled image ignores fillAmount, so a leftover amount of 0 does not hide it.
    float fill = image->fillMethod == Image::FillMethod::kNone ? 1.f : image->fillAmount;
    // The test looks at the body colour alone, so an image with a transparent body loses its
    // outline too. Its text is still drawn below.
    if (color.a > kMinAlpha && fill > 0.f)
      out->AddShape(frame, origin, size, color, ShapeKind(*image), outline, image->outlineWidth,
                    fill, fill_code);
  }
  if (const Text* text = FirstEnabled<Text>(o))
    EmitText(font, *text, frame, origin, size, node.group_alpha, out);
}

// Walks one canvas; `to_out` maps canvas units to the pass's space.
void EmitCanvas(const FontAtlas& font, const Canvas& canvas, Vec2 screen,
                const UiBatch::Frame& to_out, UiBatch* out) {
  UiLayout::Walk(canvas, screen, [&](const UiNode& node) {
    if (node.group_alpha <= kMinAlpha) return false;
    const UiXform& x = node.placement.xform;
    // Chains the two mappings by expressing the element's axes through the outer ones. With an
    // outer scale of 2 pixels per unit, a local x axis of (1, 0) becomes (2, 0, 0), and a rotated
    // element keeps its turn.
    UiBatch::Frame frame{to_out.At(x.origin), to_out.x_axis * x.x_axis.x + to_out.y_axis * x.x_axis.y,
                         to_out.x_axis * x.y_axis.x + to_out.y_axis * x.y_axis.y};
    EmitNode(font, node, frame, out);
    return true;
  });
}

// A canvas nested in another has a different root, so it is left out here and does not start a
// walk of its own.
bool IsRoot(const Canvas& c) {
  return c.isActiveAndEnabled() && UiLayout::RootCanvas(c.gameObject()) == &c;
}
}  // namespace

void GatherScreenUi(const std::vector<const Canvas*>& all, const FontAtlas& font, Vec2 drawable,
                    UiBatch* out) {
  std::vector<const Canvas*> canvases;
  for (const Canvas* c : all)
    if (IsRoot(*c) && c->renderMode == Canvas::Mode::kScreenOverlay) canvases.push_back(c);
  // Lower orders come first and are covered by higher ones. The stable sort keeps scene order
  // among equals, so overlapping canvases do not swap places between frames.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (const Canvas* c : canvases) {
    float scale = UiLayout::FrameOf(c, drawable).scale;
    // The pixel frame starts at the bottom-left corner and only scales, so canvas y stays up.
    UiBatch::Frame to_pixels{Vec3(0.f), Vec3(scale, 0.f, 0.f), Vec3(0.f, scale, 0.f)};
    EmitCanvas(font, *c, drawable, to_pixels, out);
  }
}

void GatherWorldUi(const std::vector<const Canvas*>& all, const FontAtlas& font,
                   const CameraView& view, UiBatch* out) {
  struct Entry {
    float distance;
    const Canvas* canvas;
  };
  std::vector<Entry> canvases;
  // One distance stands for the whole canvas, measured from its position to the camera.
  for (const Canvas* c : all)
    if (IsRoot(*c) && c->renderMode == Canvas::Mode::kWorldSpace)
      canvases.push_back({glm::length(c->transform().position() - view.position), c});
  // Translucent quads blend over what is already drawn, so the far canvases have to go first.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Entry& a, const Entry& b) { return a.distance > b.distance; });
  for (const Entry& e : canvases) {
    const Canvas& c = *e.canvas;
    const Transform& t = c.transform();
    // A billboard takes the camera's right and up, which keeps it parallel to the picture whatever
    // its own rotation; its position and scale still come from the transform.
    Vec3 right = c.billboard ? view.rotation * kVecRight : t.right();
    Vec3 up = c.billboard ? view.rotation * kVecUp : t.up();
    Vec3 scale = t.lossyScale() * c.worldScale;
    // A world canvas has no screen to fit, so a unit size is passed here and again to EmitCanvas;
    // both must get the same value for frame and layout to agree.
    UiCanvasFrame frame = UiLayout::FrameOf(&c, Vec2(1.f));
    Vec2 pivot = frame.pivot * frame.size;
    // The transform marks the pivot, while the layout starts at the lower-left corner. For a 200
    // by 100 canvas with a central pivot and a scale of 0.01, the corner lies 1 unit left of and
    // 0.5 below the position.
    UiBatch::Frame to_world{t.position() - right * (pivot.x * scale.x) - up * (pivot.y * scale.y),
                            right * scale.x, up * scale.y};
    EmitCanvas(font, c, Vec2(1.f), to_world, out);
  }
}

// Fills a temporary Text so that labels go through EmitText like any other. Fields not set here,
// the outline colour among them, keep Text's defaults.
void AddScreenLabel(const FontAtlas& font, std::string_view text, Vec2 origin, Vec2 size,
                    float font_size, Vec4 color, UiBatch* out, bool centred) {
  Text label;
  label.text = std::string(text);
  label.fontSize = font_size;
  label.color = color;
  label.alignment = centred ? Text::Align::kCenter : Text::Align::kLeft;
  label.outlineWidth = 3.f;
  EmitText(font, label, UiBatch::Frame{}, origin, size, 1.f, out);
}

}  // namespace ws
