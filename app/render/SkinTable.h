#pragma once

#include <array>
#include <string_view>

#include "base/Result.h"
#include "engine/math/Color.h"
#include "shell/style/UiStyle.h"

namespace app {

// The skin's colours, from assets/skin.json: a face for each button style the screens
// set, and for the plain panels by role. Read strictly: a style or role the table
// lacks, or one it does not know, is an error naming the file and the field.
struct SkinTable {
  struct Swatch {
    engine::Color top;     // at the face's top edge
    engine::Color bottom;  // and at its bottom edge
  };
  // What a plain image is, for its colour.
  enum class Panel { Plain, Card, Badge, Fill, Tooltip };
  static constexpr std::array<std::string_view, 5> kPanelNames{"plain", "card", "badge", "fill", "tooltip"};

  std::array<Swatch, shell::UiStyles::kAll.size()> buttons{};
  std::array<Swatch, kPanelNames.size()> panels{};

  const Swatch& Button(shell::UiStyle style) const { return buttons[static_cast<std::size_t>(style)]; }
  const Swatch& Of(Panel panel) const { return panels[static_cast<std::size_t>(panel)]; }

  static base::Result<SkinTable> Parse(std::string_view text, std::string_view source = "skin.json");
  // The shipped table, read once. A table that cannot be read is logged with its reason,
  // and every button and panel takes one plain colour instead.
  static const SkinTable& Shipped();
};

}  // namespace app
