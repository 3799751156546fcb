#include "app/render/SpritePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace app {
namespace {

using engine::Color;
using Shape = SpritePictures::Shape;

constexpr Color Hex(unsigned rgb) {
  return Color::FromBytes(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                          static_cast<int>(rgb & 0xFF));
}

struct Entry {
  std::string_view id;
  const char* emoji;
  Shape shape;
  Color color;
  int count = 1;
};

// Every sprite id the scene names. A test lists the ids the scene uses and finds each here.
constexpr Entry kEntries[] = {
    // Rewards, currencies and items.
    {"coin", "\U0001FA99", Shape::None, {}},
    {"cash", "\U0001F4B5", Shape::None, {}},
    {"money", "\U0001F4B0", Shape::None, {}},
    {"heart", "\u2764\uFE0F", Shape::None, {}},
    {"life", "\u2764\uFE0F", Shape::None, {}},
    {"star", "\u2B50", Shape::None, {}},
    {"crown", "\U0001F451", Shape::None, {}},
    {"ring", "\U0001F48D", Shape::None, {}},
    {"diamond", "\U0001F48E", Shape::None, {}},
    {"gift", "\U0001F381", Shape::None, {}},
    {"trophy", "\U0001F3C6", Shape::None, {}},
    {"piggy", "\U0001F437", Shape::None, {}},
    {"hand", "\u270B", Shape::None, {}},
    {"finger", "\U0001F446", Shape::None, {}},
    {"ui/finger", "\U0001F446", Shape::None, {}},
    {"lock", "\U0001F512", Shape::None, {}},
    {"checkmark", "\u2705", Shape::None, {}},
    // The world map's places to buy (the last step shows the country's flag).
    {"house", "\U0001F3E0", Shape::None, {}},
    {"landmark", "\U0001F3DB\uFE0F", Shape::None, {}},
    {"avatar_man", "\U0001F468", Shape::None, {}},
    {"avatar_woman", "\U0001F469", Shape::None, {}},
    {"avatar_opponent", "\U0001F9D4", Shape::None, {}},
    {"revive", "\U0001F496", Shape::None, {}},
    {"user", "\U0001F9D1", Shape::None, {}},
    {"shield", "\U0001F6E1\uFE0F", Shape::None, {}},
    {"check", "\u2705", Shape::None, {}},
    {"star1", "\u2B50", Shape::None, {}, 1},
    {"star2", "\u2B50", Shape::None, {}, 2},
    {"star3", "\u2B50", Shape::None, {}, 3},
    {"star4", "\u2B50", Shape::None, {}, 4},
    {"star5", "\u2B50", Shape::None, {}, 5},
    // The pieces of the loadout board's cards and puzzles, and the card's back.
    {"card_knight", "\U0001F434", Shape::None, {}},
    {"card_rook", "\U0001F3F0", Shape::None, {}},
    {"card_bishop", "\u26EA", Shape::None, {}},
    {"card_queen", "\U0001F478", Shape::None, {}},
    {"card_king", "\U0001F934", Shape::None, {}},
    {"card_pawn", "\U0001F482", Shape::None, {}},
    {"card_back", "\U0001F3B4", Shape::None, {}},
    // The block offer: the fist that blocks, the move it blocks.
    {"fist", "\U0001F44A", Shape::None, {}},
    {"divide", "\U0001F4C9", Shape::None, {}},
    {"steal", "\U0001F4B8", Shape::None, {}},
    // Boosters.
    {"play", "\u25B6\uFE0F", Shape::None, {}},
    {"card", "\U0001F0CF", Shape::None, {}},
    {"gear", "\u2699\uFE0F", Shape::None, {}},
    {"hammer", "\U0001F528", Shape::None, {}},
    {"hint", "\U0001F4A1", Shape::None, {}},
    {"shuffle", "\U0001F500", Shape::None, {}},
    // Settings.
    {"settings_sound_on", "\U0001F50A", Shape::None, {}},
    {"settings_sound_off", "\U0001F507", Shape::None, {}},
    {"settings_haptic_on", "\U0001F4F3", Shape::None, {}},
    {"settings_haptic_off", "\U0001F4F4", Shape::None, {}},
    // The board's operation icons and marks.
    {"board/add", "\U0001F4B5", Shape::None, {}},
    {"board/multiply", "\U0001F4C8", Shape::None, {}},
    {"board/divide", "\U0001F4C9", Shape::None, {}},
    {"board/steal", "\U0001F4B8", Shape::None, {}},
    {"board/move", "\u23E9", Shape::None, {}},
    {"board/marker", nullptr, Shape::Disc, Hex(0xFFFFFF)},
    {"board/triangle", nullptr, Shape::Triangle, Hex(0xFFFFFF)},
    // The profile's avatars and the lava challenge's pictures.
    {"avatar_0", "\U0001F436", Shape::None, {}},
    {"avatar_1", "\U0001F431", Shape::None, {}},
    {"avatar_2", "\U0001F98A", Shape::None, {}},
    {"avatar_3", "\U0001F437", Shape::None, {}},
    {"avatar_4", "\U0001F42F", Shape::None, {}},
    {"avatar_5", "\U0001F981", Shape::None, {}},
    {"avatar_6", "\U0001F438", Shape::None, {}},
    {"avatar_7", "\U0001F435", Shape::None, {}},
    {"avatar_8", "\U0001F428", Shape::None, {}},
    {"avatar_9", "\U0001F430", Shape::None, {}},
    {"avatar_10", "\U0001F43B", Shape::None, {}},
    {"avatar_11", "\U0001F984", Shape::None, {}},
    {"lava", "\U0001F30B", Shape::None, {}},
    {"fire", "\U0001F525", Shape::None, {}},
    {"hourglass", "\u231B", Shape::None, {}},
    {"sparkles", "\u2728", Shape::None, {}},
    // Shapes.
    {"ring_slot", nullptr, Shape::Ring, Hex(0xF2C14E)},
    {"chip", nullptr, Shape::Chip, Hex(0xE0386E)},
    {"frame", nullptr, Shape::Frame, Hex(0xFFFFFF)},
    {"avatar_frame_0", nullptr, Shape::Frame, Hex(0xF2C14E)},
    {"avatar_frame_1", nullptr, Shape::Frame, Hex(0x4FA3F7)},
    {"avatar_frame_2", nullptr, Shape::Frame, Hex(0xE0386E)},
    {"avatar_frame_3", nullptr, Shape::Frame, Hex(0x3CC46A)},
    {"avatar_frame_4", nullptr, Shape::Frame, Hex(0x9B5DE5)},
    {"avatar_frame_5", nullptr, Shape::Frame, Hex(0xFF8C2A)},
    {"disc", nullptr, Shape::Disc, Hex(0xFFFFFF)},
    // The rating badge: a back by the level within the rank (III, II, I), a ring by rank
    // (Rookie, Bronze, Silver, Gold, Platinum; higher ranks keep the last and add a stone),
    // the piece in the rank's colour, and the stones of Diamond and Tycoon.
    {"rating_back_0", nullptr, Shape::Hexagon, Hex(0x3A6EA5)},
    {"rating_back_1", nullptr, Shape::Hexagon, Hex(0x6A4BE0)},
    {"rating_back_2", nullptr, Shape::Hexagon, Hex(0xC2185B)},
    {"rating_frame_0", nullptr, Shape::Ring, Hex(0x9AA5B1)},
    {"rating_frame_1", nullptr, Shape::Ring, Hex(0xCD7F32)},
    {"rating_frame_2", nullptr, Shape::Ring, Hex(0xC9D1DA)},
    {"rating_frame_3", nullptr, Shape::Ring, Hex(0xF2C14E)},
    {"rating_frame_4", nullptr, Shape::Ring, Hex(0x7FE0D8)},
    {"rating_piece_0", nullptr, Shape::Pawn, Hex(0xD5DBE1)},
    {"rating_piece_1", nullptr, Shape::Pawn, Hex(0xE09A5A)},
    {"rating_piece_2", nullptr, Shape::Pawn, Hex(0xF1F4F7)},
    {"rating_piece_3", nullptr, Shape::Pawn, Hex(0xFFD966)},
    {"rating_piece_4", nullptr, Shape::Pawn, Hex(0xB5F2EC)},
    {"rating_piece_5", nullptr, Shape::Pawn, Hex(0x8FE3FF)},
    {"rating_piece_6", nullptr, Shape::Pawn, Hex(0xFF8FB1)},
    {"rating_stone_5", nullptr, Shape::Gem, Hex(0x5CD1FF)},
    {"rating_stone_6", nullptr, Shape::Gem, Hex(0xFF3D7F)},
};

// Two capital letters: a country, drawn as its flag.
std::optional<std::string> FlagOf(std::string_view id) {
  if (id.size() != 2 || !std::isupper(static_cast<unsigned char>(id[0])) ||
      !std::isupper(static_cast<unsigned char>(id[1])))
    return std::nullopt;
  std::string utf8;
  for (const char letter : id) {
    // Regional indicator symbols U+1F1E6.. in UTF-8: F0 9F 87 A6+.
    const int offset = letter - 'A';
    utf8 += "\xF0\x9F\x87";
    utf8 += static_cast<char>(0xA6 + offset);
  }
  return utf8;
}

// Coverage of a pixel centre by a signed distance (negative inside), a pixel of softness.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

struct Point {
  float x, y;
};

// Inside a convex polygon (corners in turn, either way round): the farthest of its edges'
// signed distances, negative inside.
float ConvexDistance(std::initializer_list<Point> corners, float x, float y) {
  const Point* p = corners.begin();
  const std::size_t n = corners.size();
  float area = 0.0f;
  for (std::size_t i = 0; i < n; ++i) area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
  const float outward = area > 0.0f ? 1.0f : -1.0f;
  float distance = -1e9f;
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = p[i], b = p[(i + 1) % n];
    const float ex = b.x - a.x, ey = b.y - a.y, length = std::sqrt(ex * ex + ey * ey);
    if (length <= 0.0f) continue;
    distance = std::max(distance, outward * (ey * (x - a.x) - ex * (y - a.y)) / length);
  }
  return distance;
}

// A pawn standing on its base: a round head, a collar, a flared body and a flat foot.
float PawnDistance(float x, float y, float r) {
  const float head = std::sqrt(x * x + (y - 0.48f * r) * (y - 0.48f * r)) - 0.27f * r;
  const float collar = ConvexDistance(
      {{-0.24f * r, 0.14f * r}, {0.24f * r, 0.14f * r}, {0.24f * r, 0.24f * r}, {-0.24f * r, 0.24f * r}}, x,
      y);
  const float body = ConvexDistance(
      {{-0.13f * r, 0.2f * r}, {0.13f * r, 0.2f * r}, {0.4f * r, -0.6f * r}, {-0.4f * r, -0.6f * r}}, x, y);
  const float foot = ConvexDistance(
      {{-0.58f * r, -0.6f * r}, {0.58f * r, -0.6f * r}, {0.58f * r, -0.88f * r}, {-0.58f * r, -0.88f * r}}, x,
      y);
  return std::min({head, collar, body, foot});
}

float ShapeDistance(Shape shape, float x, float y, float r) {
  const float d = std::sqrt(x * x + y * y);
  switch (shape) {
    case Shape::Disc:
      return d - r;
    case Shape::Ring:
      return std::abs(d - r * 0.72f) - r * 0.2f;
    case Shape::Chip: {
      // A disc with six notches on its rim.
      const float notch = std::cos(std::atan2(y, x) * 6.0f) > 0.6f && d > r * 0.8f ? r * 0.12f : 0.0f;
      return d - r + notch;
    }
    case Shape::Frame: {
      const float q = std::max(std::abs(x), std::abs(y));
      return std::abs(q - r * 0.85f) - r * 0.1f;
    }
    case Shape::Square:
      return std::max(std::abs(x), std::abs(y)) - r * 0.97f;
    case Shape::Triangle: {
      // Pointing up, its corners on the circle: the farthest of its three edges' half-planes.
      const float k = std::sqrt(3.0f) * 0.5f;
      const float edges = std::max({-y, k * x + 0.5f * y, -k * x + 0.5f * y});
      return edges - r * 0.5f;
    }
    case Shape::Hexagon: {
      // Pointy side up, its corners on a circle just inside the square.
      const float k = std::sqrt(3.0f) * 0.5f, c = r * 0.97f;
      return ConvexDistance(
          {{0, c}, {k * c, c * 0.5f}, {k * c, -c * 0.5f}, {0, -c}, {-k * c, -c * 0.5f}, {-k * c, c * 0.5f}},
          x, y);
    }
    case Shape::Pawn:
      return PawnDistance(x, y, r);
    case Shape::Gem:
      // A cut stone: a flat table on top, a crown, and a point below.
      return ConvexDistance({{-0.35f * r, 0.62f * r},
                             {0.35f * r, 0.62f * r},
                             {0.9f * r, 0.2f * r},
                             {0, -0.85f * r},
                             {-0.9f * r, 0.2f * r}},
                            x, y);
    case Shape::None:
      break;
  }
  return 1.0f;
}

GlyphBitmap DrawShape(Shape shape, Color color, int side) {
  GlyphBitmap out;
  out.width = out.height = out.top = side;
  out.rgba.assign(static_cast<std::size_t>(side * side * 4), 0);
  out.alpha.assign(static_cast<std::size_t>(side * side), 0);
  const float half = static_cast<float>(side) * 0.5f, r = half - 1.5f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float px = static_cast<float>(x) + 0.5f - half, py = half - (static_cast<float>(y) + 0.5f);
      const float a = Cover(ShapeDistance(shape, px, py, r));
      if (a <= 0.0f) continue;
      // A soft light from the top left gives the flat shape some body.
      const float light = 1.0f - 0.25f * std::clamp((py * -0.5f + px * 0.3f) / r + 0.2f, 0.0f, 1.0f);
      const auto i = static_cast<std::size_t>(y * side + x);
      const float channel[3] = {color.r * light, color.g * light, color.b * light};
      for (int c = 0; c < 3; ++c)
        out.rgba[i * 4 + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::lround(std::clamp(channel[c], 0.0f, 1.0f) * a * 255.0f));
      out.rgba[i * 4 + 3] = out.alpha[i] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
  }
  return out;
}

// A puzzle part: a cream tile, and over it its cell of the picture drawn three times the side.
GlyphBitmap DrawPart(const std::string& emoji, int part, int side, FontSet& fonts) {
  GlyphBitmap out = DrawShape(Shape::Square, Hex(0xF6E3BA), side);
  const GlyphBitmap whole = fonts.RasterizeEmoji(emoji, side * 3);
  if (whole.width != side * 3 || whole.height != side * 3) return out;
  const int left = (part % 3) * side, top = (part / 3) * side;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const auto to = static_cast<std::size_t>(y * side + x) * 4;
      const auto from = static_cast<std::size_t>((top + y) * whole.width + left + x) * 4;
      if (out.rgba[to + 3] == 0) continue;
      // Premultiplied "over": the picture on the tile.
      const int a = whole.rgba[from + 3];
      for (std::size_t c = 0; c < 3; ++c)
        out.rgba[to + c] =
            static_cast<std::uint8_t>(whole.rgba[from + c] + out.rgba[to + c] * (255 - a) / 255);
    }
  }
  return out;
}

}  // namespace

std::optional<SpritePictures::Picture> SpritePictures::For(std::string_view spriteId) {
  for (const Entry& entry : kEntries) {
    if (entry.id == spriteId)
      return Picture{entry.emoji != nullptr ? std::string(entry.emoji) : std::string(), entry.shape,
                     entry.color, -1, entry.count};
  }
  if (auto flag = FlagOf(spriteId)) return Picture{*flag, Shape::None, Color::white()};
  // "card_<piece>_part<0-8>": one cell of the card's picture cut in a 3 x 3 grid, read left to
  // right, top to bottom, so that the nine parts side by side make the whole picture.
  if (const auto cut = spriteId.rfind("_part");
      cut != std::string_view::npos && spriteId.size() == cut + 6 && spriteId.substr(0, 5) == "card_") {
    const char cell = spriteId.back();
    auto whole = For(spriteId.substr(0, cut));
    if (cell >= '0' && cell <= '8' && whole && !whole->emoji.empty()) {
      whole->part = cell - '0';
      return whole;
    }
  }
  return std::nullopt;
}

GlyphBitmap SpritePictures::Draw(const Picture& picture, int side, FontSet& fonts) {
  if (picture.shape != Shape::None) return DrawShape(picture.shape, picture.color, side);
  if (picture.part >= 0) return DrawPart(picture.emoji, picture.part, side, fonts);
  return fonts.RasterizeEmoji(picture.emoji, side);
}

}  // namespace app
