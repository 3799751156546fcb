#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Result.h"

namespace app {

// An alpha bitmap of one glyph, placed against the pen: `left` pixels right of the pen
// position, `top` pixels above the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> alpha;  // width * height, rows from the top
  // A colour glyph (an emoji): width * height * 4 bytes, RGBA premultiplied by alpha;
  // empty for the ink of plain text, which takes the label's colour.
  std::vector<std::uint8_t> rgba;
};

// The game's faces through SDL2_ttf: metrics for laying text out and bitmaps for the
// glyph atlas. Letters come from DejaVu Sans (regular and bold); a code point it lacks is
// taken glyph by glyph from the CJK fallback (Droid Sans Fallback, emboldened for bold),
// then from the colour emoji face (Noto Color Emoji). A code point no face has is drawn
// as an empty box, as wide as `kBoxAdvance` ems. The fallbacks are optional: without
// them those letters are boxes.
class FontSet {
  // Made only through the factory above; the key keeps others from calling the constructor.
  struct Key {
    explicit Key() = default;
  };

 public:
  struct Faces {
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
    TTF_Font* cjk = nullptr;
    TTF_Font* cjkBold = nullptr;
    TTF_Font* emoji = nullptr;
  };
  FontSet(Key, Faces faces);
  static constexpr float kBoxAdvance = 0.6f;
  // An emoji is a square as tall as a line of letters, with a little room beside it.
  static constexpr float kEmojiAdvance = 1.15f;

  // Looks in $ZELVANOR_FONT_DIR, then Debian's font folders.
  static base::Result<std::unique_ptr<FontSet>> Open();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Whether some face has it.
  bool HasGlyph(char32_t codePoint, bool bold) const;
  // Whether it comes from the colour emoji face.
  bool IsColour(char32_t codePoint) const;
  bool hasCjk() const { return faces_.cjk != nullptr; }
  bool hasEmoji() const { return faces_.emoji != nullptr; }
  // Pen advance in ems.
  float AdvanceEm(char32_t codePoint, bool bold);
  // Height above and depth below the baseline, in ems.
  float ascentEm() const { return ascentEm_; }
  float descentEm() const { return descentEm_; }
  GlyphBitmap Rasterize(char32_t codePoint, int pixelSize, bool bold);
  // A picture from the emoji face: `utf8` shaped as one run (so a pair of regional letters
  // becomes a flag), fitted into a `side` x `side` RGBA square. Empty without the face.
  GlyphBitmap RasterizeEmoji(std::string_view utf8, int side);

 private:
  // The face that draws the code point, or none.
  TTF_Font* Face(char32_t codePoint, bool bold) const;
  static GlyphBitmap Box(int pixelSize);
  GlyphBitmap RasterizeColour(char32_t codePoint, int pixelSize);

  Faces faces_;
  float ascentEm_ = 0.8f;
  float descentEm_ = 0.2f;
  std::unordered_map<std::uint64_t, float> advances_;
};

}  // namespace app
