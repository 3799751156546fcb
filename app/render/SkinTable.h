#pragma once

#include <array>
#include <string_view>

#include "base/Result.h"
#include "engine/math/Color.h"
#include "shell/style/PanelStyle.h"
#include "shell/style/UiStyle.h"

namespace app {

// The skin's colours, from assets/skin.json: a face for each button style and each panel
// style the screens set, and the big panels' card. Read strictly: a style or role the table
// lacks, or one it does not know, is an error naming the file and the field.
struct SkinTable {
  struct Swatch {
    engine::Color top;     // at the face's top edge
    engine::Color bottom;  // and at its bottom edge
  };
  std::array<Swatch, shell::UiStyles::kAll.size()> buttons{};
  std::array<Swatch, shell::PanelStyles::kAll.size()> panels{};
  Swatch card{};  // a big plain panel, the screens' cards

  const Swatch& Button(shell::UiStyle style) const { return buttons[static_cast<std::size_t>(style)]; }
  const Swatch& Panel(shell::PanelStyle style) const { return panels[static_cast<std::size_t>(style)]; }

  static base::Result<SkinTable> Parse(std::string_view text, std::string_view source = "skin.json");
  // The shipped table, read once. A table that cannot be read is logged with its reason,
  // and every button and panel takes one plain colour instead.
  static const SkinTable& Shipped();
};

}  // namespace app
