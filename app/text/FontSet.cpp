#include "app/text/FontSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

// Metrics are read at this size and scaled, so layout does not depend on draw sizes.
constexpr int kReferenceSize = 64;

// Noto Color Emoji is a bitmap font with one strike, drawn at this size.
constexpr int kEmojiStrike = 109;
// An emoji's square stands this many ems tall.
constexpr float kEmojiHeightEm = 1.05f;

std::vector<std::filesystem::path> FontFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* dir = std::getenv("ZELVANOR_FONT_DIR")) folders.emplace_back(dir);
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts-droid-fallback/truetype",
                          "/usr/share/fonts/truetype/droid", "/usr/share/fonts/truetype/noto"})
    folders.emplace_back(dir);
  return folders;
}

TTF_Font* OpenFace(const char* file, int size = kReferenceSize) {
  for (const auto& folder : FontFolders()) {
    const auto path = folder / file;
    if (std::filesystem::exists(path)) return TTF_OpenFont(path.c_str(), size);
  }
  return nullptr;
}

std::uint64_t AdvanceKey(char32_t codePoint, bool bold) {
  return (static_cast<std::uint64_t>(codePoint) << 1) | (bold ? 1 : 0);
}

bool Provides(TTF_Font* face, char32_t codePoint) {
  return face != nullptr && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codePoint)) != 0;
}

// An ARGB surface as premultiplied RGBA, resampled to `width` x `height` by averaging
// the source pixels each target pixel covers.
std::vector<std::uint8_t> Resample(const SDL_Surface& surface, int width, int height) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width * height * 4), 0);
  const float sx = static_cast<float>(surface.w) / static_cast<float>(width);
  const float sy = static_cast<float>(surface.h) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    const int y0 = static_cast<int>(static_cast<float>(y) * sy);
    const int y1 = std::max(y0 + 1, std::min(surface.h, static_cast<int>(static_cast<float>(y + 1) * sy)));
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(static_cast<float>(x) * sx);
      const int x1 = std::max(x0 + 1, std::min(surface.w, static_cast<int>(static_cast<float>(x + 1) * sx)));
      float sum[4] = {0, 0, 0, 0};
      for (int v = y0; v < y1; ++v) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + v * surface.pitch);
        for (int u = x0; u < x1; ++u) {
          const Uint32 p = row[std::min(u, surface.w - 1)];
          const float a = static_cast<float>(p >> 24) / 255.0f;
          sum[0] += static_cast<float>((p >> 16) & 0xFF) * a;
          sum[1] += static_cast<float>((p >> 8) & 0xFF) * a;
          sum[2] += static_cast<float>(p & 0xFF) * a;
          sum[3] += static_cast<float>(p >> 24);
        }
      }
      const float n = static_cast<float>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c)
        out[static_cast<std::size_t>((y * width + x) * 4 + c)] =
            static_cast<std::uint8_t>(std::clamp(sum[c] / n + 0.5f, 0.0f, 255.0f));
    }
  }
  return out;
}

}  // namespace

base::Result<std::unique_ptr<FontSet>> FontSet::Open() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    return base::Error{std::string("fonts unavailable: ") + TTF_GetError()};
  Faces faces;
  faces.regular = OpenFace("DejaVuSans.ttf");
  faces.bold = OpenFace("DejaVuSans-Bold.ttf");
  if (faces.regular == nullptr || faces.bold == nullptr) {
    if (faces.regular != nullptr) TTF_CloseFont(faces.regular);
    if (faces.bold != nullptr) TTF_CloseFont(faces.bold);
    return base::Error{"DejaVu Sans not found (install fonts-dejavu-core, or set ZELVANOR_FONT_DIR)"};
  }
  // The plain fallback file holds Hangul as well as kana and hanzi; the "Full" one lacks Hangul.
  for (const char* file : {"DroidSansFallback.ttf", "DroidSansFallbackFull.ttf"}) {
    if (faces.cjk != nullptr) break;
    faces.cjk = OpenFace(file);
    faces.cjkBold = OpenFace(file);
  }
  if (faces.cjkBold != nullptr) TTF_SetFontStyle(faces.cjkBold, TTF_STYLE_BOLD);
  faces.emoji = OpenFace("NotoColorEmoji.ttf", kEmojiStrike);
  return std::make_unique<FontSet>(Key(), faces);
}

FontSet::FontSet(Key, Faces faces) : faces_(faces) {
  ascentEm_ = static_cast<float>(TTF_FontAscent(faces_.regular)) / kReferenceSize;
  descentEm_ = static_cast<float>(-TTF_FontDescent(faces_.regular)) / kReferenceSize;
}

FontSet::~FontSet() {
  for (TTF_Font* face : {faces_.regular, faces_.bold, faces_.cjk, faces_.cjkBold, faces_.emoji}) {
    if (face != nullptr) TTF_CloseFont(face);
  }
}

TTF_Font* FontSet::Face(char32_t codePoint, bool bold) const {
  TTF_Font* letters = bold ? faces_.bold : faces_.regular;
  if (Provides(letters, codePoint)) return letters;
  TTF_Font* cjk = bold ? faces_.cjkBold : faces_.cjk;
  if (Provides(cjk, codePoint)) return cjk;
  if (Provides(faces_.emoji, codePoint)) return faces_.emoji;
  return nullptr;
}

bool FontSet::HasGlyph(char32_t codePoint, bool bold) const { return Face(codePoint, bold) != nullptr; }

bool FontSet::IsColour(char32_t codePoint) const {
  return faces_.emoji != nullptr && Face(codePoint, false) == faces_.emoji;
}

float FontSet::AdvanceEm(char32_t codePoint, bool bold) {
  const auto [it, fresh] = advances_.try_emplace(AdvanceKey(codePoint, bold), kBoxAdvance);
  if (!fresh) return it->second;
  TTF_Font* face = Face(codePoint, bold);
  if (face == nullptr) return it->second;
  if (face == faces_.emoji) return it->second = kEmojiAdvance;
  TTF_SetFontSize(face, kReferenceSize);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) == 0)
    it->second = static_cast<float>(advance) / kReferenceSize;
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

GlyphBitmap FontSet::RasterizeColour(char32_t codePoint, int pixelSize) {
  GlyphBitmap glyph;
  SDL_Surface* rendered =
      TTF_RenderGlyph32_Blended(faces_.emoji, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return glyph;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return glyph;
  const float size = static_cast<float>(pixelSize);
  glyph.height = std::max(1, static_cast<int>(std::lround(size * kEmojiHeightEm)));
  glyph.width = std::max(1, glyph.height * surface->w / std::max(1, surface->h));
  glyph.left = static_cast<int>(std::lround((size * kEmojiAdvance - static_cast<float>(glyph.width)) * 0.5f));
  // The square's foot sits as far below the baseline as the letters' descent.
  glyph.top = glyph.height - static_cast<int>(std::lround(size * descentEm_ * 0.6f));
  glyph.rgba = Resample(*surface, glyph.width, glyph.height);
  glyph.alpha.resize(static_cast<std::size_t>(glyph.width * glyph.height));
  for (std::size_t i = 0; i < glyph.alpha.size(); ++i) glyph.alpha[i] = glyph.rgba[i * 4 + 3];
  SDL_FreeSurface(surface);
  return glyph;
}

GlyphBitmap FontSet::RasterizeEmoji(std::string_view utf8, int side) {
  GlyphBitmap picture;
  if (faces_.emoji == nullptr || utf8.empty() || side <= 0) return picture;
  const std::string text(utf8);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(faces_.emoji, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return picture;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return picture;
  // Fitted by its longer side, centred in the square.
  const int longer = std::max(surface->w, surface->h);
  const int w = std::max(1, surface->w * side / longer), h = std::max(1, surface->h * side / longer);
  const std::vector<std::uint8_t> fitted = Resample(*surface, w, h);
  SDL_FreeSurface(surface);
  picture.width = picture.height = side;
  picture.top = side;
  picture.rgba.assign(static_cast<std::size_t>(side * side * 4), 0);
  const int x0 = (side - w) / 2, y0 = (side - h) / 2;
  for (int y = 0; y < h; ++y) {
    std::copy_n(fitted.begin() + static_cast<std::ptrdiff_t>(y * w * 4), w * 4,
                picture.rgba.begin() + static_cast<std::ptrdiff_t>(((y0 + y) * side + x0) * 4));
  }
  picture.alpha.resize(static_cast<std::size_t>(side * side));
  for (std::size_t i = 0; i < picture.alpha.size(); ++i) picture.alpha[i] = picture.rgba[i * 4 + 3];
  return picture;
}

GlyphBitmap FontSet::Rasterize(char32_t codePoint, int pixelSize, bool bold) {
  TTF_Font* face = Face(codePoint, bold);
  if (face == nullptr) return Box(pixelSize);
  if (face == faces_.emoji) return RasterizeColour(codePoint, pixelSize);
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
