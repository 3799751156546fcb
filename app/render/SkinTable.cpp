/*
 * Turns the skin's JSON into a SkinTable and keeps one for the whole run. The names Parse demands
 * come from the style lists themselves, so a style added there needs an entry in the JSON too. The
 * first error ends the reading and is passed up through ReadSwatches and Parse; Shipped is where
 * it is logged and replaced by the StandIn colours.
 */
#include "app/render/SkinTable.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "base/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace app {
namespace {

using base::AssetField;
using base::AssetJson;

base::Result<SkinTable::Swatch> ReadSwatch(const AssetJson& value, const AssetField& at) {
  if (auto error = base::CheckFields(value, {"top", "bottom"}, at)) return *error;
  const auto top = base::ReadColour(value["top"], at / "top");
  if (!top) return top.error();
  const auto bottom = base::ReadColour(value["bottom"], at / "bottom");
  if (!bottom) return bottom.error();
  const auto colour = [](const base::AssetColour& c) { return engine::Color{c.r, c.g, c.b, c.a}; };
  return SkinTable::Swatch{colour(top.value()), colour(bottom.value())};
}

// An object with exactly one swatch per name, in the names' order.
template <std::size_t N>
std::optional<base::Error> ReadSwatches(const AssetJson& value, const AssetField& at,
                                        std::span<const std::string_view, N> names,
                                        std::array<SkinTable::Swatch, N>& out) {
  // Checked before the loop, so that each name looked up below is known to be there.
  if (auto error = base::CheckFields(value, names, at)) return error;
  for (std::size_t i = 0; i < N; ++i) {
    const std::string name(names[i]);
    auto swatch = ReadSwatch(value[name], at / name);
    if (!swatch) return swatch.error();
    out[i] = swatch.value();
  }
  return std::nullopt;
}

// Name i belongs to kAll[i], while SkinTable looks a face up by the enum's value. The two agree
// only as long as kAll lists the styles in the order of their values, from 0 up.
template <class Styles>
auto NamesOf() {
  std::array<std::string_view, Styles::kAll.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = Styles::Name(Styles::kAll[i]);
  return names;
}

// The panels' names: one per panel style, then the card.
constexpr std::string_view kCard = "card";
auto PanelNames() {
  std::array<std::string_view, shell::PanelStyles::kAll.size() + 1> names{};
  const auto styles = NamesOf<shell::PanelStyles>();
  std::copy(styles.begin(), styles.end(), names.begin());
  // Parse relies on the card being last when it splits the swatches again.
  names.back() = kCard;
  return names;
}

// Built from constants alone, so it cannot fail as a file can; fill covers each style, however
// many there are.
SkinTable StandIn() {
  SkinTable table;
  const SkinTable::Swatch blue{engine::Color::FromBytes(92, 179, 255),
                               engine::Color::FromBytes(47, 107, 224)};
  const SkinTable::Swatch light{engine::Color::white(), engine::Color::FromBytes(228, 235, 255)};
  table.buttons.fill(blue);
  table.panels.fill(light);
  table.card = light;
  return table;
}

}  // namespace

base::Result<SkinTable> SkinTable::Parse(std::string_view text, std::string_view source) {
  const auto json = base::ParseAsset(text, source);
  if (!json) return json.error();
  const AssetField at{std::string(source)};
  if (auto error = base::CheckFields(json.value(), {"buttons", "panels"}, at)) return *error;
  SkinTable table;
  const auto styles = NamesOf<shell::UiStyles>();
  if (auto error = ReadSwatches(json.value()["buttons"], at / "buttons", std::span(styles), table.buttons))
    return *error;
  const auto panelNames = PanelNames();
  // One slot more than table.panels, since the card shares the JSON's "panels" object. The copy
  // below stops one short and the last slot becomes the card.
  std::array<Swatch, panelNames.size()> panels{};
  if (auto error = ReadSwatches(json.value()["panels"], at / "panels", std::span(panelNames), panels))
    return *error;
  std::copy(panels.begin(), panels.end() - 1, table.panels.begin());
  table.card = panels.back();
  return table;
}

const SkinTable& SkinTable::Shipped() {
  // Set up by the first call and kept, fallback included: a failed read is not tried again while
  // the program runs.
  static const SkinTable table = [] {
    const auto text = engine::Resources::LoadText("skin");
    // A failed load is put into the same Result type as a failed parse, so one check handles both.
    auto read = text ? Parse(text.value()) : base::Result<SkinTable>(text.error());
    if (read) return std::move(read).value();
    engine::Log::Error(read.error().message + "; every button is drawn plain", "Skin");
    return StandIn();
  }();
  return table;
}

}  // namespace app
