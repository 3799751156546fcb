#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/render/DrawnText.h"
#include "app/render/SpritePictures.h"
#include "app/render/UiDrawList.h"
#include "app/text/FontAtlas.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Canvas;
class Graphic;
class Image;
class Label;
class Transform;
class World;
}  // namespace engine

namespace app {

// Adds a glyph of the atlas at `origin` (its inked box's bottom-left, `w` x `h`), with
// room for its outline.
void AddGlyphQuad(UiDrawList& out, engine::Vector3 origin, float w, float h, float pixelsPerTexel,
                  const FontAtlas::Glyph& glyph, float atlasSize, engine::Color color, engine::Color outline,
                  float outlineTexels);

// Turns every canvas of a world into flat shapes and glyphs, in the order the UI system
// hit-tests them: sorting canvases by order, then each hierarchy depth first. Masks
// become clip rectangles, canvas groups fade what they hold, plain images take the
// skin's look. Label layouts are kept between frames and redone only when a label's
// change count, size or scale moves.
class CanvasPainter {
 public:
  explicit CanvasPainter(FontAtlas& atlas) : atlas_(atlas) {}

  void Paint(const engine::World& world, UiDrawList& out);
  // Lays a label out (cached) and adds its glyphs; also used for icons and 3-D text.
  FontAtlas& atlas() { return atlas_; }
  // While set, every label painted is added to `texts` (null stops it).
  void RecordTexts(DrawnTexts* texts) { record_ = texts; }

 private:
  struct CachedLabel {
    engine::Ref<engine::Label> label;
    std::uint64_t changeCount = 0;
    float width = 0.0f, height = 0.0f, fontSize = 0.0f;
    // Plain fields of the label, which its change count does not follow.
    int alignment = -1;
    bool rightToLeft = false, richText = false;
    engine::TextLayout layout;
    float baseline[64] = {};  // per line, from the line's top (first 64 lines)
  };

  void CollectRoots(const engine::World& world);
  void PaintTree(const engine::Transform& t, const engine::Canvas& root, UiDrawList& out);
  void PaintImage(const engine::Image& image, UiDrawList& out);
  void PaintPicture(const SpritePictures::Picture& picture, const std::string& name,
                    const std::array<engine::Vector3, 4>& corners, float width, float height, float alpha,
                    UiDrawList& out);
  void PaintIcon(const engine::Image& image, const engine::Vector3 corners[4], float width, float height,
                 UiDrawList& out);
  void PaintLabel(const engine::Label& label, UiDrawList& out);
  const CachedLabel& Layout(const engine::Label& label);
  void ApplyClip(const engine::Graphic& graphic, UiDrawList& out);
  void Sweep();

  FontAtlas& atlas_;
  DrawnTexts* record_ = nullptr;
  std::vector<const engine::Canvas*> roots_;
  std::unordered_map<const engine::Label*, CachedLabel> labels_;
  int frames_ = 0;
  bool pressing_ = false;
  engine::Vector2 pressedAt_;
};

}  // namespace app
