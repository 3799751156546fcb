/*
 * Turns the active canvases of a world into an ordered list of boxes and glyph quads, later ones
 * lying over earlier ones. Paint notes the pointer, sorts the root canvases and walks each one's
 * tree, setting the clip before each graphic and sending images and labels to their own painters.
 * Images become a picture or a skinned box with an optional icon; labels are laid out once, cached
 * and drawn letter by letter. Glyphs, icons and pictures share one atlas, and their quads go
 * through AddGlyphQuad.
 */
#include "app/render/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "app/render/Skin.h"
#include "app/render/SpritePictures.h"
#include "app/render/StableSort.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector3;

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }

// Pixels per canvas unit along the element's x axis.
float PixelScale(const std::array<Vector3, 4>& corners, float localWidth) {
  // Corners 0 and 3 are the two ends of the bottom edge. A rectangle 200 units wide that spans 300
  // pixels gives 1.5; an empty width gives 1 rather than a division by zero.
  return localWidth > 0.0f ? Distance(corners[0], corners[3]) / localWidth : 1.0f;
}

// A rectangle inset by `by` pixels on each side, keeping its corners' order.
void Offset(Vector3 out[4], const std::array<Vector3, 4>& in, Vector3 shift, float grow) {
  // A positive grow moves each corner outwards along both edges, so a grow of 4 makes the box 8
  // longer each way. With grow and shift at zero the corners are just copied.
  const Vector3 right = (in[3] - in[0]).normalized() * grow;
  const Vector3 up = (in[1] - in[0]).normalized() * grow;
  out[0] = in[0] - right - up + shift;
  out[1] = in[1] - right + up + shift;
  out[2] = in[2] + right + up + shift;
  out[3] = in[3] + right - up + shift;
}

// Horizontal and vertical fills crop the quad, keeping the rounded shape of the whole.
void CropForFill(const engine::Image& image, UiShape& shape) {
  // Other image types leave shape.fill as it was constructed.
  if (image.type != engine::ImageType::Filled) return;
  const float amount = std::clamp(image.fillAmount(), 0.0f, 1.0f);
  shape.fill[1] = amount;
  if (image.fillMethod == engine::FillMethod::Horizontal ||
      image.fillMethod == engine::FillMethod::Vertical) {
    const bool horizontal = image.fillMethod == engine::FillMethod::Horizontal;
    const bool fromEnd = image.fillOrigin == 1;
    // Cut in shape space by the shader, so the rounded ends keep their shape.
    shape.fill[0] = horizontal ? 1.0f : 2.0f;
    shape.fill[2] = fromEnd ? 1.0f : 0.0f;
    return;
  }
  shape.fill[0] = image.fillMethod == engine::FillMethod::Radial90    ? 3.0f
                  : image.fillMethod == engine::FillMethod::Radial180 ? 4.0f
                                                                      : 5.0f;
  shape.fill[2] = static_cast<float>(image.fillOrigin);
  shape.fill[3] = image.fillClockwise ? 1.0f : 0.0f;
}

}  // namespace

// Origin is the bottom left of the ink without its outline, and w and h are the ink's size in
// pixels. Quad and texture rectangle must grow by the same margin, or the glyph would be
// stretched: an outline of 2 texels at 1.5 pixels per texel adds 3 pixels and 2 texels on each
// side. Colour glyphs get no margin.
void AddGlyphQuad(UiDrawList& out, Vector3 origin, float w, float h, float pixelsPerTexel,
                  const FontAtlas::Glyph& glyph, float atlasSize, Color color, Color outline,
                  float outlineTexels) {
  // The quad reaches past the ink by the outline's width; the atlas keeps that much space.
  const float grow = outline.a > 0.0f && !glyph.colour ? outlineTexels : 0.0f;
  const float e = grow * pixelsPerTexel;
  const Vector3 o = origin - Vector3{e, e, 0};
  const float qw = w + 2 * e, qh = h + 2 * e;
  const Vector3 quad[4] = {o, o + Vector3{0, qh, 0}, o + Vector3{qw, qh, 0}, o + Vector3{qw, 0, 0}};
  const engine::Rect uv{(static_cast<float>(glyph.x) - grow) / atlasSize,
                        (static_cast<float>(glyph.y) - grow) / atlasSize,
                        (static_cast<float>(glyph.width) + 2 * grow) / atlasSize,
                        (static_cast<float>(glyph.height) + 2 * grow) / atlasSize};
  out.AddGlyph(quad, uv, color, outline, grow, glyph.colour);
}

void CanvasPainter::CollectRoots(const engine::World& world) {
  roots_.clear();
  for (const auto& object : world.objects()) {
    if (!object->activeInHierarchy()) continue;
    const auto* canvas = object->GetComponent<engine::Canvas>();
    if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->IsSortingRoot())
      roots_.push_back(canvas);
  }
  // Canvases with equal sortingOrder keep the order of the world's objects, so their overlap does
  // not change from frame to frame.
  StableSortInPlace(roots_.begin(), roots_.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
}

void CanvasPainter::Paint(const engine::World& world, UiDrawList& out) {
  const auto* input = world.FindSystem<engine::Input>();
  pressing_ = input != nullptr && input->GetMouseButton(0);
  // Keeps its old value while nothing is pressed, so it may be read only together with pressing_.
  if (pressing_) pressedAt_ = input->mousePosition();
  CollectRoots(world);
  for (const engine::Canvas* root : roots_) PaintTree(root->transform(), *root, out);
  // The last graphic may have left a clip set, which would otherwise cut whatever is added to the
  // list next.
  out.SetClip(false, {});
  if (++frames_ % 240 == 0) Sweep();
}

// Paints a node's own graphics before its children, in component and child order, so children lie
// over their parents.
void CanvasPainter::PaintTree(const engine::Transform& t, const engine::Canvas& root, UiDrawList& out) {
  if (!t.gameObject().activeInHierarchy()) return;
  if (const auto* canvas = t.GetComponent<engine::Canvas>(); canvas != nullptr && canvas != &root) {
    // A nested sorting root has its own entry in roots_ and would be painted twice if the walk
    // went on. A disabled nested canvas hides its whole subtree.
    if (canvas->IsSortingRoot() || !canvas->enabled()) return;
  }
  for (const auto& component : t.gameObject().components()) {
    const auto* graphic = dynamic_cast<const engine::Graphic*>(component.get());
    if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
    ApplyClip(*graphic, out);
    if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) PaintImage(*image, out);
    if (const auto* label = dynamic_cast<const engine::Label*>(graphic)) PaintLabel(*label, out);
  }
  for (const engine::Transform* child : t.children()) PaintTree(*child, root, out);
}

// Intersects the enabled masks from the graphic's own object up to the top of the hierarchy. Masks
// spanning x 0 to 100 and 50 to 200 leave 50 to 100. With no mask found, clipping is switched off,
// which also clears the previous graphic's clip.
void CanvasPainter::ApplyClip(const engine::Graphic& graphic, UiDrawList& out) {
  bool clipped = false;
  engine::Rect clip;
  for (const engine::Transform* t = &graphic.transform(); t != nullptr; t = t->parent()) {
    const auto* mask = t->GetComponent<engine::RectMask2D>();
    const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    if (mask == nullptr || !mask->enabled() || rect == nullptr) continue;
    const auto c = rect->GetWorldCorners();
    // Opposite corners are enough because the clip is an upright rectangle.
    const engine::Rect r = engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    if (!clipped) {
      clip = r;
      clipped = true;
    } else {
      clip = engine::Rect::MinMaxRect(std::max(clip.xMin(), r.xMin()), std::max(clip.yMin(), r.yMin()),
                                      std::min(clip.xMax(), r.xMax()), std::min(clip.yMax(), r.yMax()));
    }
  }
  out.SetClip(clipped, clip);
}

// Tries a picture for the sprite first and otherwise draws the skin's look. A raised look is built
// up in order as shadow, lip, face and gloss, with the icon last so that nothing covers it.
void CanvasPainter::PaintImage(const engine::Image& image, UiDrawList& out) {
  const engine::RectTransform* rect = image.rectTransform();
  if (rect == nullptr) return;
  const engine::Rect local = rect->rect();
  if (local.width <= 0.0f || local.height <= 0.0f) return;
  const float alpha = image.EffectiveAlpha();
  if (alpha <= 0.002f) return;
  // The look carries the image's own alpha; the canvas groups above fade it further.
  const float groups = image.color().a > 0.0f ? alpha / image.color().a : 0.0f;
  auto corners = rect->GetWorldCorners();
  const float scale = PixelScale(corners, local.width);
  float width = Distance(corners[0], corners[3]), height = Distance(corners[0], corners[1]);
  if (width < 0.5f || height < 0.5f) return;

  // A text field takes clicks but is a box to write in: it is drawn flat in its own colour
  // (white too), never as a button of the skin's colours.
  const bool button = image.GetComponent<engine::Selectable>() != nullptr &&
                      image.GetComponent<engine::InputField>() == nullptr;
  // A sprite without a picture falls through to the skin below.
  if (!image.sprite().empty() && !button) {
    if (const auto picture = SpritePictures::For(image.sprite())) {
      PaintPicture(*picture, image.sprite(), corners, width, height, alpha, out);
      return;
    }
  }
  const Skin::Icon icon = Skin::IconFor(image);
  Skin::Look look = Skin::LookOf(image, local.width, local.height, button);
  if (icon.symbol != 0 && !button) {
    look.badge = true;
    // A white image has no tint of its own, so the icon's badge colour is used; any other colour
    // keeps the look's.
    if (image.color() == Color::white()) look.top = icon.badge, look.bottom = Skin::Darker(icon.badge, 0.8f);
  }
  if (look.badge) {
    // A round badge is as wide as the rectangle's shorter side, in its middle.
    const float side = std::min(width, height);
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Vector3 right = (corners[3] - corners[0]).normalized() * (side * 0.5f);
    const Vector3 up = (corners[1] - corners[0]).normalized() * (side * 0.5f);
    corners = {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
    // The later steps must see the square's size: a 120 by 80 rectangle becomes 80 by 80, and the
    // radius of 40 below makes it a circle.
    width = height = side;
  }
  const auto* selectable = image.GetComponent<engine::Selectable>();
  const bool interactable = selectable == nullptr || selectable->IsInteractable();
  // Greyed while it cannot be used, a shade darker while a finger holds it.
  const bool held = look.raised && interactable && pressing_ && image.ContainsScreenPoint(pressedAt_);
  const float dim = !interactable ? 0.55f : held ? 0.86f : 1.0f;

  UiShape shape;
  shape.width = width;
  shape.height = height;
  shape.radius = look.badge ? std::min(width, height) * 0.5f
                            : std::min(look.radius * scale, std::min(width, height) * 0.5f);
  // Has to come before the shadow, lip and gloss are copied from shape, so that they are cut by
  // the same fill as the face.
  CropForFill(image, shape);
  if (look.raised) {
    // A soft shadow, then a darker lip under the face: the button stands off the screen.
    UiShape shadow = shape;
    // Growing by 0.04 of the height on each side is why width and height below gain 0.08. For a
    // button 100 pixels high the shadow reaches 4 pixels further all round and sits 9 lower.
    Offset(shadow.corners, corners, {0.0f, -height * 0.09f, 0.0f}, height * 0.04f);
    shadow.width += height * 0.08f;
    shadow.height += height * 0.08f;
    shadow.radius += height * 0.04f;
    shadow.soft = std::max(2.0f, height * 0.06f);
    // The shadow's colour is fixed and holds no image alpha, so it takes the full effective alpha
    // and not just the groups' share.
    shadow.top = shadow.bottom = {0.05f, 0.05f, 0.2f, 0.22f * alpha};
    out.AddBox(shadow);
    UiShape lip = shape;
    Offset(lip.corners, corners, {0.0f, -height * 0.07f, 0.0f}, 0.0f);
    // The lip darkens when the button is disabled but not when it is held; then only the face
    // changes.
    lip.top = lip.bottom = Faded(Skin::Darker(look.bottom, 0.72f * (interactable ? 1.0f : dim)), groups);
    out.AddBox(lip);
  }
  Offset(shape.corners, corners, {}, 0.0f);
  shape.top = Faded(Skin::Darker(look.top, dim), groups);
  shape.bottom = Faded(Skin::Darker(look.bottom, dim), groups);
  out.AddBox(shape);
  if (look.raised) {
    // A gloss across the upper half of the face.
    UiShape gloss = shape;
    // The full height of the face as a vector. The gloss runs from 0.55 to 0.92 of it and is drawn
    // in by 0.08 of the height at both ends, so a face 100 pixels high gets a band 37 high.
    const Vector3 up = corners[1] - corners[0];
    gloss.corners[0] = corners[0] + up * 0.55f + (corners[3] - corners[0]).normalized() * (height * 0.08f);
    gloss.corners[3] = corners[3] + up * 0.55f - (corners[3] - corners[0]).normalized() * (height * 0.08f);
    gloss.corners[1] = corners[1] - up * 0.08f + (corners[3] - corners[0]).normalized() * (height * 0.08f);
    gloss.corners[2] = corners[2] - up * 0.08f - (corners[3] - corners[0]).normalized() * (height * 0.08f);
    gloss.width = Distance(gloss.corners[0], gloss.corners[3]);
    gloss.height = Distance(gloss.corners[0], gloss.corners[1]);
    gloss.radius = std::min(shape.radius * 0.8f, gloss.height * 0.5f);
    gloss.top = {1.0f, 1.0f, 1.0f, 0.28f * alpha};
    gloss.bottom = {1.0f, 1.0f, 1.0f, 0.04f * alpha};
    out.AddBox(gloss);
  }
  if (icon.symbol != 0) {
    Vector3 c[4];
    // No shift and no growth: this only copies the corners into the plain array that PaintIcon
    // takes.
    Offset(c, corners, {}, 0.0f);
    PaintIcon(image, c, width, height, out);
  }
}

void CanvasPainter::PaintPicture(const SpritePictures::Picture& picture, const std::string& name,
                                 const std::array<Vector3, 4>& corners, float width, float height,
                                 float alpha, UiDrawList& out) {
  // A square picture as big as the rectangle's shorter side, in its middle; a row of several
  // shares the width out among them. Drawn from a few rasterised sizes.
  const int count = std::max(1, picture.count);
  const float cell = width / static_cast<float>(count);
  const float side = std::min(cell, height);
  // Rounds to a multiple of 8 so that slightly different sizes share one raster. A side of 45 is
  // rasterised at 48 and drawn with k = 0.9375.
  const int raster = std::clamp(static_cast<int>(std::lround(side / 8.0f)) * 8, 16, FontAtlas::kMaxPixelSize);
  FontSet& fonts = atlas_.fonts();
  const FontAtlas::Glyph& glyph =
      atlas_.GetPicture(name, raster, [&](int px) { return SpritePictures::Draw(picture, px, fonts); });
  if (glyph.width == 0) return;
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const float k = side / static_cast<float>(raster);
  const float w = static_cast<float>(glyph.width) * k, h = static_cast<float>(glyph.height) * k;
  for (int i = 0; i < count; ++i) {
    // Centres the row on the rectangle: three pictures in cells of 40 sit at -40, 0 and 40 from
    // the middle.
    const float x = centre.x + (static_cast<float>(i) + 0.5f - static_cast<float>(count) * 0.5f) * cell;
    const Vector3 bl{x - w * 0.5f, centre.y - h * 0.5f, centre.z};
    AddGlyphQuad(out, bl, w, h, k, glyph, static_cast<float>(atlas_.size()), {1, 1, 1, alpha}, Color::clear(),
                 0.0f);
  }
}

void CanvasPainter::PaintIcon(const engine::Image& image, const Vector3 corners[4], float width, float height,
                              UiDrawList& out) {
  const Skin::Icon icon = Skin::IconFor(image);
  const float alpha = image.EffectiveAlpha();
  const float side = std::min(width, height) * 0.62f;
  const int pixels =
      std::clamp(static_cast<int>(std::lround(side)), FontAtlas::kMinPixelSize, FontAtlas::kMaxPixelSize);
  const FontAtlas::Glyph& glyph = atlas_.Get(icon.symbol, pixels, true);
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  // Brings the rasterised size back to the wanted one; it differs from 1 through rounding and,
  // beyond the atlas's limits, through the clamp.
  const float k = side / static_cast<float>(pixels);
  // Centre the inked box of the symbol on the badge.
  const float w = static_cast<float>(glyph.width) * k, h = static_cast<float>(glyph.height) * k;
  // Whole pixels keep the symbol's edges from blurring between two texels.
  const Vector3 bl{std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), centre.z};
  AddGlyphQuad(out, bl, w, h, k, glyph, static_cast<float>(atlas_.size()), {1, 1, 1, alpha},
               {0.1f, 0.1f, 0.3f, 0.45f * alpha}, 2.0f);
  if (icon.struck) {
    UiShape bar;
    const float t = std::max(2.0f, side * 0.12f);
    // The bar runs from the top left to the bottom right of the symbol's square. Across is the
    // direction turned by a quarter and half the thickness long, so the corners lie on both sides
    // of the line. A side of 50 gives a bar 6 thick and about 71 long.
    const Vector3 a = centre + Vector3{-side * 0.5f, side * 0.5f, 0},
                  b = centre + Vector3{side * 0.5f, -side * 0.5f, 0};
    const Vector3 along = (b - a).normalized(), across = Vector3{-along.y, along.x, 0} * (t * 0.5f);
    bar.corners[0] = a - across;
    bar.corners[1] = a + across;
    bar.corners[2] = b + across;
    bar.corners[3] = b - across;
    bar.width = Distance(a, b);
    bar.height = t;
    bar.radius = t * 0.5f;
    bar.top = bar.bottom = {0.95f, 0.2f, 0.25f, alpha};
    out.AddBox(bar);
  }
}

// Returns the cached layout, rebuilding it when something it was made from has changed. The
// reference points into labels_, so it is meant for use before the next Sweep.
const CanvasPainter::CachedLabel& CanvasPainter::Layout(const engine::Label& label) {
  CachedLabel& cached = labels_[&label];
  const engine::Rect rect = label.rectTransform() != nullptr ? label.rectTransform()->rect() : engine::Rect{};
  const float fontSize = label.EffectiveFontSize();
  // The map is keyed by address, which a new label can take over from a destroyed one; comparing
  // the stored Ref as well keeps it from inheriting the old text. An input that affects the layout
  // has to be both compared here and stored below, or a change to it would go unseen.
  if (cached.label.Get() != &label || cached.changeCount != label.changeCount() ||
      cached.width != rect.width || cached.height != rect.height || cached.fontSize != fontSize ||
      cached.alignment != static_cast<int>(label.alignment) || cached.rightToLeft != label.rightToLeft ||
      cached.richText != label.richText) {
    cached.alignment = static_cast<int>(label.alignment);
    cached.rightToLeft = label.rightToLeft;
    cached.richText = label.richText;
    cached.label = engine::Ref<engine::Label>(const_cast<engine::Label*>(&label));
    cached.changeCount = label.changeCount();
    cached.width = rect.width;
    cached.height = rect.height;
    cached.fontSize = fontSize;
    cached.layout = label.Layout();
    const FontSet& fonts = atlas_.fonts();
    const auto& lines = cached.layout.lines();
    // The baseline array has a fixed size; for lines beyond it PaintLabel uses an offset of 0.
    for (std::size_t i = 0; i < lines.size() && i < std::size(cached.baseline); ++i) {
      const float ink = (fonts.ascentEm() + fonts.descentEm()) * lines[i].size;
      cached.baseline[i] = (lines[i].height - ink) * 0.5f + fonts.ascentEm() * lines[i].size;
    }
  }
  return cached;
}

void CanvasPainter::PaintLabel(const engine::Label& label, UiDrawList& out) {
  const engine::RectTransform* rect = label.rectTransform();
  if (rect == nullptr) return;
  // The run colours are multiplied in later with their own alpha, so the label's is divided out
  // here. The lower bound avoids dividing by zero for a fully transparent label, which the next
  // line drops.
  const float alpha = label.EffectiveAlpha() / std::max(label.color().a, 1e-6f);
  if (label.EffectiveAlpha() <= 0.002f) return;
  const CachedLabel& cached = Layout(label);
  const auto& runs = label.runs();
  const auto corners = rect->GetWorldCorners();
  const float scale = PixelScale(corners, cached.width);
  if (scale <= 0.0f) return;
  const float atlasSize = static_cast<float>(atlas_.size());
  DrawnText* drawn = nullptr;
  bool inked = false;
  if (record_ != nullptr) {
    // The pointer is good only until the record grows again, which does not happen within this
    // call.
    drawn = &record_->emplace_back();
    drawn->path = PathOf(label.transform());
    drawn->text = label.text();
    drawn->box =
        engine::Rect::MinMaxRect(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                                 std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
  }
  int letter = 0;
  for (const engine::TextLayout::Glyph& g : cached.layout.glyphs()) {
    const bool blank = g.codePoint == U' ' || g.codePoint == U'\t' || g.codePoint == U'\r';
    if (blank) continue;
    // The index counts the letters that are not blank, so in "a b" the b is letter 1. It must
    // advance before the skips below, or an invisible letter would shift the style of those after
    // it.
    const engine::Label::LetterStyle style = label.letter(letter++);
    const engine::TextRun& run = runs[static_cast<std::size_t>(g.run)];
    const Color color = Faded(run.color, alpha * style.alpha);
    if (color.a <= 0.002f || style.scale <= 0.0f) continue;
    const float pixels = g.size * scale;
    // Big or animated sizes are drawn from a few rasterised sizes, scaled to fit.
    const int raster = pixels <= 24.0f ? std::max(1, static_cast<int>(std::lround(pixels)))
                                       : static_cast<int>(std::lround(pixels / 4.0f)) * 4;
    const FontAtlas::Glyph& glyph = atlas_.Get(g.codePoint, raster, g.bold);
    if (glyph.width == 0) continue;
    const std::size_t line = static_cast<std::size_t>(g.line);
    const auto& lines = cached.layout.lines();
    // The y axis points up, so the distance from the line's top down to the baseline is
    // subtracted.
    const float baseline =
        lines[line].top - (line < std::size(cached.baseline) ? cached.baseline[line] : 0.0f);
    const Vector3 pen = rect->TransformPoint({g.x, baseline, 0.0f});
    // Measured against the clamped raster, so that very small and very large text still comes out
    // at its wanted size.
    const float k =
        pixels / static_cast<float>(std::clamp(raster, FontAtlas::kMinPixelSize, FontAtlas::kMaxPixelSize)) *
        style.scale;
    const float x0 = static_cast<float>(glyph.left) * k, y1 = static_cast<float>(glyph.top) * k;
    const float w = static_cast<float>(glyph.width) * k, h = static_cast<float>(glyph.height) * k;
    // Glyph.top is the height of the ink's upper edge above the baseline; taking off h gives the
    // bottom left corner AddGlyphQuad expects.
    Vector3 origin{pen.x + x0, pen.y + y1 - h, pen.z};
    if (style.scale != 1.0f) {
      // A popping letter grows from its own centre.
      const float unscaled = 1.0f / style.scale;
      // Here w already includes the style's scale. At 1.5 a letter 20 wide has become 30, and the
      // origin moves left by 5 to spread the growth to both sides.
      origin.x += (w * unscaled - w) * 0.5f;
      origin.y += (h * unscaled - h) * 0.5f;
    } else {
      // Letters at rest are snapped to whole pixels to stay sharp; snapping a growing one would
      // make it move in jumps.
      origin.x = std::round(origin.x);
      origin.y = std::round(origin.y);
    }
    const Color outline = Skin::TextOutline(color);
    // Counted in atlas texels, so the outline scales with the letter: a raster of 24 gives 2.16,
    // and small or large ones stop at 1 and 3.
    const float texels = std::clamp(static_cast<float>(raster) * 0.09f, 1.0f, 3.0f);
    AddGlyphQuad(out, origin, w, h, k, glyph, atlasSize, color, outline, texels);
    if (drawn != nullptr) {
      // The recorded ink is the letter's box without its outline, which AddGlyphQuad adds outside
      // these bounds.
      const float xs[4] = {origin.x, origin.x, origin.x + w, origin.x + w};
      const float ys[4] = {origin.y, origin.y + h, origin.y + h, origin.y};
      GrowInk(drawn->ink, inked, xs, ys);
    }
  }
}

// Drops the entries whose Ref no longer yields the label they are keyed by. Without this the cache
// would go on growing as labels come and go.
void CanvasPainter::Sweep() {
  std::erase_if(labels_, [](const auto& entry) { return entry.second.label.Get() != entry.first; });
}

}  // namespace app
