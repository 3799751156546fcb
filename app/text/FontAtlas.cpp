#include "app/text/FontAtlas.h"

#include <algorithm>

namespace app {

FontAtlas::FontAtlas(FontSet& fonts, int size, int maxSize)
    : fonts_(fonts),
      size_(size),
      maxSize_(std::max(size, maxSize)),
      pixels_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0) {}

std::uint64_t FontAtlas::Key(char32_t codePoint, int pixelSize, bool bold) {
  return (static_cast<std::uint64_t>(codePoint) << 10) | (static_cast<std::uint64_t>(pixelSize) << 1) |
         (bold ? 1 : 0);
}

const FontAtlas::Glyph& FontAtlas::Get(char32_t codePoint, int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  const std::uint64_t key = Key(codePoint, pixelSize, bold);
  if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  return Store(key, fonts_.Rasterize(codePoint, pixelSize, bold), !fonts_.HasGlyph(codePoint, bold));
}

const FontAtlas::Glyph& FontAtlas::GetPicture(std::string_view name, int side,
                                              const std::function<GlyphBitmap(int)>& draw) {
  side = std::clamp(side, kMinPixelSize, kMaxPixelSize);
  // Pictures live beside the glyphs, keyed by a hash of the name above every code point.
  const std::uint64_t key =
      (Key(0, side, false) ^ (std::hash<std::string_view>{}(name) << 32)) | (1ull << 63);
  if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  return Store(key, draw(side), false);
}

const FontAtlas::Glyph& FontAtlas::Store(std::uint64_t key, const GlyphBitmap& bitmap, bool box) {
  Glyph glyph{0, 0, bitmap.width, bitmap.height, bitmap.left, bitmap.top, box, !bitmap.rgba.empty()};
  if (bitmap.width > 0 && bitmap.height > 0) {
    int x = 0, y = 0;
    if (!Place(bitmap.width, bitmap.height, x, y)) {
      if (size_ < maxSize_) {
        Grow();
      } else {
        Reset();
      }
      Place(bitmap.width, bitmap.height, x, y);
    }
    glyph.x = x;
    glyph.y = y;
    for (int row = 0; row < bitmap.height; ++row) {
      auto* out = pixels_.data() + (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(size_) +
                                    static_cast<std::size_t>(x)) *
                                       4;
      for (int col = 0; col < bitmap.width; ++col, out += 4) {
        const auto i = static_cast<std::size_t>(row * bitmap.width + col);
        if (glyph.colour) {
          std::copy_n(bitmap.rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, out);
        } else {
          // Ink is white, premultiplied like the colour glyphs.
          out[0] = out[1] = out[2] = out[3] = bitmap.alpha[i];
        }
      }
    }
    MarkDirty(y, y + bitmap.height);
  }
  return glyphs_.emplace(key, glyph).first->second;
}

bool FontAtlas::Place(int width, int height, int& x, int& y) {
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  if (w > size_ || h > size_) return false;
  if (shelfX_ + w > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > size_) return false;
  x = shelfX_ + kPadding;
  y = shelfY_ + kPadding;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void FontAtlas::Grow() {
  // The packed glyphs keep their places in the top-left quarter; new shelves start below.
  const int old = size_;
  size_ = std::min(maxSize_, size_ * 2);
  std::vector<std::uint8_t> grown(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_) * 4, 0);
  for (int row = 0; row < old; ++row)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(row) * old * 4, old * 4,
                grown.begin() + static_cast<std::ptrdiff_t>(row) * size_ * 4);
  pixels_ = std::move(grown);
  shelfY_ = old;
  shelfX_ = 0;
  shelfHeight_ = 0;
  ++generation_;
  MarkDirty(0, size_);
}

void FontAtlas::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  MarkDirty(0, size_);
}

void FontAtlas::MarkDirty(int top, int bottom) {
  if (!dirty()) {
    dirtyTop_ = top;
    dirtyBottom_ = bottom;
    return;
  }
  dirtyTop_ = std::min(dirtyTop_, top);
  dirtyBottom_ = std::max(dirtyBottom_, bottom);
}

}  // namespace app
