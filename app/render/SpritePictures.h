#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/text/FontSet.h"
#include "engine/math/Color.h"

namespace app {

// The drawn picture of every sprite id the game names. Items, rewards and country flags
// are colour emoji (a flag id is its two-letter country code, drawn as the pair of regional
// letters the emoji font joins into a flag); rings, chips, frames and the board's marks are
// shapes drawn here in code, as are the rating badge's backs, rank rings, pieces and stones.
struct SpritePictures {
  // Hexagon, Pawn and Gem make the rating badge: its back, its piece and its stone.
  enum class Shape { None, Disc, Ring, Chip, Frame, Triangle, Square, Hexagon, Pawn, Gem };
  struct Picture {
    std::string emoji;  // UTF-8, drawn by the emoji face; empty for a shape
    Shape shape = Shape::None;
    engine::Color color = engine::Color::white();  // a shape's colour
    int part = -1;  // 0-8: one cell of the emoji cut in a 3 x 3 grid, drawn on a tile
    int count = 1;  // drawn that many times side by side ("star3": a row of three stars)
  };

  // The picture of `spriteId`, or none for an id the game does not use.
  static std::optional<Picture> For(std::string_view spriteId);
  // A square RGBA bitmap of the picture `side` pixels wide (premultiplied, as the atlas
  // keeps colour glyphs); empty when the emoji face cannot draw it.
  static GlyphBitmap Draw(const Picture& picture, int side, FontSet& fonts);
};

}  // namespace app
