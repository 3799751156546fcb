#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace app {

// What the flat shader draws: rounded boxes (and circles) with a vertical gradient,
// soft shadows, and glyphs from the atlas with an outline. Positions are screen pixels
// for the UI or world units for sprites and 3-D text.
struct UiVertex {
  enum Kind : std::uint8_t { Box = 0, Glyph = 1, Plain = 2, Radial = 3 };
  static constexpr int kKinds = 4;

  float x, y, z;
  float u, v;              // atlas coordinates (glyphs)
  float px, py;            // place in the shape, pixels from its centre
  float halfW, halfH;      // the shape's half size in pixels
  float radius, soft;      // corner radius and edge softness in pixels (outline width for glyphs)
  float fill[4];           // fill method, amount, origin, clockwise (radial fills)
  std::uint8_t color[4];   // face colour (top of the gradient; glyph colour)
  std::uint8_t color2[4];  // bottom of the gradient; glyph outline
  std::uint8_t kind;
  std::uint8_t pad[3];
};

// One shape of the flat shader before it becomes vertices.
struct UiShape {
  engine::Vector3 corners[4];         // bottom-left, top-left, top-right, bottom-right
  float width = 0.0f, height = 0.0f;  // in pixels
  float radius = 0.0f, soft = 0.75f;
  engine::Color top, bottom;
  float fill[4] = {0, 1, 0, 1};
  // Square, unfilled, hard-edged shapes need no shape maths: drawn as a plain gradient.
  bool IsPlain() const { return radius <= 0.0f && fill[0] == 0.0f && soft <= 0.5f; }
};

// Vertices in draw order, cut where the clip rectangle changes.
class UiDrawList {
 public:
  // A run of vertices of one kind (each kind has a shader of its own) under one clip.
  struct Command {
    int first = 0;
    int count = 0;
    std::uint8_t kind = UiVertex::Box;
    bool clipped = false;
    engine::Rect clip;  // screen pixels
  };

  void Clear();
  void SetClip(bool clipped, engine::Rect clip);
  void AddBox(const UiShape& shape);
  // A glyph quad: corners as for shapes, atlas rectangle in texture coordinates. A colour
  // glyph keeps its own colours (only `color`'s alpha fades it) and has no outline.
  void AddGlyph(const engine::Vector3 corners[4], engine::Rect uv, engine::Color color, engine::Color outline,
                float outlineTexels, bool colourGlyph = false);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<Command>& commands() const { return commands_; }
  // A digest of everything drawn, to tell whether a frame would look the same as the last.
  std::uint64_t Digest() const;

 private:
  void Push(const UiVertex corners[4]);
  Command& Current(std::uint8_t kind);

  std::vector<UiVertex> vertices_;
  std::vector<Command> commands_;
  bool clipped_ = false;
  engine::Rect clip_;
};

}  // namespace app
