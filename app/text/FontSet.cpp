#include "app/text/FontSet.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

// Metrics are read at this size and scaled, so layout does not depend on draw sizes.
constexpr int kReferenceSize = 64;

std::vector<std::filesystem::path> FontFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* dir = std::getenv("ZELVANOR_FONT_DIR")) folders.emplace_back(dir);
  folders.emplace_back("/usr/share/fonts/truetype/dejavu");
  return folders;
}

TTF_Font* OpenFace(const char* file) {
  for (const auto& folder : FontFolders()) {
    const auto path = folder / file;
    if (std::filesystem::exists(path)) return TTF_OpenFont(path.c_str(), kReferenceSize);
  }
  return nullptr;
}

std::uint64_t AdvanceKey(char32_t codePoint, bool bold) {
  return (static_cast<std::uint64_t>(codePoint) << 1) | (bold ? 1 : 0);
}

}  // namespace

base::Result<std::unique_ptr<FontSet>> FontSet::Open() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    return base::Error{std::string("fonts unavailable: ") + TTF_GetError()};
  TTF_Font* regular = OpenFace("DejaVuSans.ttf");
  TTF_Font* bold = OpenFace("DejaVuSans-Bold.ttf");
  if (regular == nullptr || bold == nullptr) {
    if (regular != nullptr) TTF_CloseFont(regular);
    if (bold != nullptr) TTF_CloseFont(bold);
    return base::Error{"DejaVu Sans not found (install fonts-dejavu-core, or set ZELVANOR_FONT_DIR)"};
  }
  return std::make_unique<FontSet>(Key(), regular, bold);
}

FontSet::FontSet(Key, TTF_Font* regular, TTF_Font* bold) : regular_(regular), bold_(bold) {
  ascentEm_ = static_cast<float>(TTF_FontAscent(regular_)) / kReferenceSize;
  descentEm_ = static_cast<float>(-TTF_FontDescent(regular_)) / kReferenceSize;
}

FontSet::~FontSet() {
  TTF_CloseFont(regular_);
  TTF_CloseFont(bold_);
}

bool FontSet::HasGlyph(char32_t codePoint, bool bold) const {
  return TTF_GlyphIsProvided32(Face(bold), static_cast<Uint32>(codePoint)) != 0;
}

float FontSet::AdvanceEm(char32_t codePoint, bool bold) {
  const auto [it, fresh] = advances_.try_emplace(AdvanceKey(codePoint, bold), kBoxAdvance);
  if (fresh && HasGlyph(codePoint, bold)) {
    TTF_Font* face = Face(bold);
    TTF_SetFontSize(face, kReferenceSize);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) == 0)
      it->second = static_cast<float>(advance) / kReferenceSize;
  }
  return it->second;
}

GlyphBitmap FontSet::Box(int pixelSize) {
  // The outline of a box standing on the baseline, as tall as a capital.
  GlyphBitmap box;
  box.width = std::max(3, static_cast<int>(static_cast<float>(pixelSize) * (kBoxAdvance - 0.15f)));
  box.height = std::max(4, static_cast<int>(static_cast<float>(pixelSize) * 0.72f));
  box.left = std::max(1, pixelSize / 14);
  box.top = box.height;
  const int stroke = std::max(1, pixelSize / 14);
  box.alpha.assign(static_cast<std::size_t>(box.width * box.height), 0);
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      const bool edge = x < stroke || y < stroke || x >= box.width - stroke || y >= box.height - stroke;
      if (edge) box.alpha[static_cast<std::size_t>(y * box.width + x)] = 255;
    }
  }
  return box;
}

GlyphBitmap FontSet::Rasterize(char32_t codePoint, int pixelSize, bool bold) {
  if (!HasGlyph(codePoint, bold)) return Box(pixelSize);
  TTF_Font* face = Face(bold);
  TTF_SetFontSize(face, pixelSize);
  const Uint32 cp = static_cast<Uint32>(codePoint);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(face, cp, &minX, &maxX, &minY, &maxY, &advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255});
  GlyphBitmap glyph;
  if (rendered == nullptr) return glyph;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return glyph;
  // Only the inked part of the cell goes into the atlas.
  const auto alphaAt = [&](int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
  };
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (alphaAt(x, y) == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 >= x0) {
    glyph.width = x1 - x0 + 1;
    glyph.height = y1 - y0 + 1;
    glyph.left = x0 + std::min(0, minX);
    glyph.top = TTF_FontAscent(face) - y0;
    glyph.alpha.resize(static_cast<std::size_t>(glyph.width * glyph.height));
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x)
        glyph.alpha[static_cast<std::size_t>(y * glyph.width + x)] = alphaAt(x0 + x, y0 + y);
    }
  }
  SDL_FreeSurface(surface);
  return glyph;
}

}  // namespace app
