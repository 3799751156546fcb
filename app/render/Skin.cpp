#include "app/render/Skin.h"

#include "app/render/SkinTable.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "shell/style/PanelStyle.h"
#include "shell/style/UiStyle.h"

namespace app {
namespace {

using engine::Color;

// Splits 0xRRGGBB into its bytes: 0x6BE36B gives 107, 227, 107.
constexpr Color Hex(unsigned rgb) {
  return Color::FromBytes(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                          static_cast<int>(rgb & 0xFF));
}

struct Swatch {
  Color top, bottom;
};

constexpr Swatch kGreen{Hex(0x6BE36B), Hex(0x2FAE4F)};
constexpr Swatch kBlue{Hex(0x5CB3FF), Hex(0x2F6BE0)};
constexpr Swatch kOrange{Hex(0xFFC24F), Hex(0xF27D1B)};
constexpr Swatch kPink{Hex(0xFF7FA8), Hex(0xE0386E)};
constexpr Swatch kPurple{Hex(0xA98BFF), Hex(0x6A4BE0)};
constexpr Swatch kYellow{Hex(0xFFE45C), Hex(0xF2B600)};
constexpr Swatch kTeal{Hex(0x4FE0CF), Hex(0x17A398)};
constexpr Swatch kRed{Hex(0xFF6B6B), Hex(0xD93030)};

// Finds a word anywhere in the name, whatever the case. The casts matter because std::tolower is
// undefined for negative char values.
bool Has(std::string_view name, std::string_view word) {
  return std::search(name.begin(), name.end(), word.begin(), word.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != name.end();
}

// Alpha is left out on purpose of the test: a half-transparent white still counts as the default,
// and LookOf carries its alpha over.
bool IsDefaultWhite(Color c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f; }

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

Color Skin::Darker(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

Color Skin::SkyTop() { return Hex(0x52BEFF); }
Color Skin::SkyHorizon() { return Hex(0xD8F3FF); }

Skin::Look Skin::LookOf(const engine::Image& image, float width, float height, bool button) {
  const Color color = image.color();
  const float small = std::min(width, height);
  Look look;
  // The cap of half the shorter side beats the minimum: a button 40 high gets min(20, max(24,
  // 11.2)) = 20, one 100 high gets 28.
  look.radius =
      std::min(small * 0.5f, button ? std::max(24.0f, small * 0.28f) : std::max(16.0f, small * 0.12f));
  look.raised = button;
  // Buttons count as Plain here, so they can be neither a glow nor a badge below.
  const shell::PanelStyle panel =
      button ? shell::PanelStyle::Plain : shell::PanelStyles::Of(image.gameObject());
  // A glow marks a spot: a round, even disc of its colour.
  const bool glow = panel == shell::PanelStyle::Glow;
  if (!IsDefaultWhite(color)) {
    look.top = color;
    look.bottom = glow ? color : Darker(color, button ? 0.8f : 0.92f);
    look.badge = glow;
    // Dimmers and overlays stay flat, as the game means them.
    if (color.a < 0.99f && !button && !glow) look.radius = 0.0f;
    return look;
  }
  const SkinTable& table = SkinTable::Shipped();
  SkinTable::Swatch swatch = table.Panel(panel);
  look.badge = panel == shell::PanelStyle::Badge || glow;
  if (button) {
    swatch = table.Button(shell::UiStyles::Of(image.gameObject()));
  } else if (panel == shell::PanelStyle::Plain && width >= 600.0f && height >= 600.0f) {
    // Both sides must reach 600 for the card. The fixed radius replaces the computed one, which
    // would be 72 at that size and grow with the panel.
    swatch = table.card;
    look.radius = 56.0f;
  }
  // The image's alpha replaces the swatch's own, so a white image that fades takes its skin
  // colours with it.
  look.top = WithAlpha(swatch.top, color.a);
  look.bottom = WithAlpha(swatch.bottom, color.a);
  return look;
}

Skin::Icon Skin::IconForSprite(std::string_view id) {
  struct Rule {
    std::string_view word;
    char32_t symbol;
    Swatch swatch;
  };
  // The first match wins, so the order counts: "settings_sound_off" meets "sound" before
  // "settings" and becomes a struck note on teal, not a gear.
  static constexpr Rule kRules[] = {
      {"sound", U'\u266B', kTeal},      {"music", U'\u266B', kTeal},   {"haptic", U'\u223F', kPurple},
      {"vibrat", U'\u223F', kPurple},   {"coin", U'$', kYellow},       {"cash", U'$', kGreen},
      {"money", U'$', kGreen},          {"heart", U'\u2665', kPink},   {"life", U'\u2665', kPink},
      {"lives", U'\u2665', kPink},      {"star", U'\u2605', kYellow},  {"gear", U'\u2699', kOrange},
      {"settings", U'\u2699', kOrange}, {"home", U'\u2302', kGreen},   {"main", U'\u2302', kGreen},
      {"card", U'\u2660', kPurple},     {"shop", U'$', kOrange},       {"play", U'\u25B6', kGreen},
      {"close", U'\u2715', kRed},       {"lock", U'\u2716', kRed},     {"check", U'\u2714', kGreen},
      {"finger", U'\u261D', kOrange},   {"crown", U'\u265B', kYellow}, {"gift", U'\u2726', kPink},
  };
  for (const Rule& rule : kRules) {
    if (Has(id, rule.word)) return {rule.symbol, Has(id, "_off") || Has(id, "disabled"), rule.swatch.bottom};
  }
  return {};
}

Skin::Icon Skin::IconFor(const engine::Image& image) {
  // A sprite id settles it: one that matches no rule gives no icon, and the object's name is not
  // tried.
  if (!image.sprite().empty()) return IconForSprite(image.sprite());
  const std::string& name = image.gameObject().name();
  // A close button without a caption shows a cross.
  if (image.GetComponent<engine::Selectable>() != nullptr &&
      shell::UiStyles::Of(image.gameObject()) == shell::UiStyle::Close) {
    // Only direct children are searched; a label nested deeper does not count as a caption.
    bool captioned = false;
    for (const engine::Transform* child : image.transform().children())
      captioned = captioned || child->GetComponent<engine::Label>() != nullptr;
    if (!captioned) return {U'\u2715', false, kRed.bottom};
  }
  // An icon slot without a picture takes the one its owner's name suggests.
  if (!Has(name, "icon")) return {};
  const engine::Transform* parent = image.transform().parent();
  return parent != nullptr ? IconForSprite(parent->gameObject().name()) : Icon{};
}

Color Skin::TextOutline(Color text) {
  // Weighted brightness: yellow (1, 1, 0) gives 0.886 and a dark blue outline at three quarters of
  // the text's alpha; red (1, 0, 0) gives 0.299 and an outline of alpha 0.
  const float luma = 0.299f * text.r + 0.587f * text.g + 0.114f * text.b;
  if (luma < 0.55f) return {1.0f, 1.0f, 1.0f, 0.0f};
  return {0.12f, 0.12f, 0.32f, 0.75f * text.a};
}

}  // namespace app
