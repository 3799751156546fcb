#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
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
};

// The game's two faces (regular and bold DejaVu Sans) through SDL2_ttf: metrics for
// laying text out and bitmaps for the glyph atlas. A code point the face lacks is drawn
// as an empty box, as wide as `kBoxAdvance` ems.
class FontSet {
  // Made only through the factory above; the key keeps others from calling the constructor.
  struct Key {
    explicit Key() = default;
  };

 public:
  FontSet(Key, TTF_Font* regular, TTF_Font* bold);
  static constexpr float kBoxAdvance = 0.6f;

  // Looks in $ZELVANOR_FONT_DIR, then Debian's DejaVu folder.
  static base::Result<std::unique_ptr<FontSet>> Open();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  bool HasGlyph(char32_t codePoint, bool bold) const;
  // Pen advance in ems.
  float AdvanceEm(char32_t codePoint, bool bold);
  // Height above and depth below the baseline, in ems.
  float ascentEm() const { return ascentEm_; }
  float descentEm() const { return descentEm_; }
  GlyphBitmap Rasterize(char32_t codePoint, int pixelSize, bool bold);

 private:
  TTF_Font* Face(bool bold) const { return bold ? bold_ : regular_; }
  static GlyphBitmap Box(int pixelSize);

  TTF_Font* regular_;
  TTF_Font* bold_;
  float ascentEm_ = 0.8f;
  float descentEm_ = 0.2f;
  std::unordered_map<std::uint64_t, float> advances_;
};

}  // namespace app
