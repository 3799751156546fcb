#include "app/render/SpritePictures.h"

#include <algorithm>
#include <array>
#include <cmath>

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
    {"avatar_man", "\U0001F468", Shape::None, {}},
    {"avatar_woman", "\U0001F469", Shape::None, {}},
    {"avatar_opponent", "\U0001F9D4", Shape::None, {}},
    {"revive", "\U0001F496", Shape::None, {}},
    {"user", "\U0001F9D1", Shape::None, {}},
    {"shield", "\U0001F6E1\uFE0F", Shape::None, {}},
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
    // Shapes.
    {"ring_slot", nullptr, Shape::Ring, Hex(0xF2C14E)},
    {"chip", nullptr, Shape::Chip, Hex(0xE0386E)},
    {"frame", nullptr, Shape::Frame, Hex(0xFFFFFF)},
    {"disc", nullptr, Shape::Disc, Hex(0xFFFFFF)},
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
    case Shape::Triangle: {
      // Pointing up, its corners on the circle: the farthest of its three edges' half-planes.
      const float k = std::sqrt(3.0f) * 0.5f;
      const float edges = std::max({-y, k * x + 0.5f * y, -k * x + 0.5f * y});
      return edges - r * 0.5f;
    }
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

}  // namespace

std::optional<SpritePictures::Picture> SpritePictures::For(std::string_view spriteId) {
  for (const Entry& entry : kEntries) {
    if (entry.id == spriteId)
      return Picture{entry.emoji != nullptr ? std::string(entry.emoji) : std::string(), entry.shape,
                     entry.color};
  }
  if (auto flag = FlagOf(spriteId)) return Picture{*flag, Shape::None, Color::white()};
  return std::nullopt;
}

GlyphBitmap SpritePictures::Draw(const Picture& picture, int side, FontSet& fonts) {
  if (picture.shape != Shape::None) return DrawShape(picture.shape, picture.color, side);
  return fonts.RasterizeEmoji(picture.emoji, side);
}

}  // namespace app
