#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/text/FontSet.h"

namespace app {

// Rasterised glyphs packed into one square RGBA texture (letters as white ink in the
// alpha channel, colour emoji as their premultiplied colours), each drawn once per pixel size
// and style and reused after. Rows are filled left to right in shelves; when the square is
// full it doubles once, then starts over (`generation()` tells cached text to re-ask).
// `dirtyTop()..dirtyBottom()` are the rows changed since MarkUploaded().
class FontAtlas {
 public:
  // Space kept around each glyph so outlines drawn around it stay clean.
  static constexpr int kPadding = 4;
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 200;

  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the atlas, padding excluded
    int left = 0, top = 0;                    // placement against pen and baseline
    bool box = false;                         // the face lacks it: drawn as a box
    bool colour = false;                      // drawn in its own colours (an emoji)
  };

  explicit FontAtlas(FontSet& fonts, int size = 1024, int maxSize = 2048);

  // Sizes outside kMinPixelSize..kMaxPixelSize are clamped.
  const Glyph& Get(char32_t codePoint, int pixelSize, bool bold);
  // A picture named `name` at `side` pixels, drawn by `draw` the first time it is asked for.
  const Glyph& GetPicture(std::string_view name, int side, const std::function<GlyphBitmap(int side)>& draw);

  int size() const { return size_; }
  // size() * size() texels of 4 bytes (RGBA), rows from the top.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::uint8_t AlphaAt(int x, int y) const {
    return pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
                    static_cast<std::size_t>(x)) *
                       4 +
                   3];
  }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }
  int generation() const { return generation_; }
  bool dirty() const { return dirtyBottom_ > dirtyTop_; }
  int dirtyTop() const { return dirtyTop_; }
  int dirtyBottom() const { return dirtyBottom_; }
  void MarkUploaded() { dirtyTop_ = dirtyBottom_ = 0; }
  FontSet& fonts() { return fonts_; }

 private:
  static std::uint64_t Key(char32_t codePoint, int pixelSize, bool bold);
  const Glyph& Store(std::uint64_t key, const GlyphBitmap& bitmap, bool box);
  bool Place(int width, int height, int& x, int& y);
  void Grow();
  void Reset();
  void MarkDirty(int top, int bottom);

  FontSet& fonts_;
  int size_;
  int maxSize_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int generation_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;
};

}  // namespace app
