/*
 * Stores a picture's style as text in its object's tag and reads it back. Set writes the prefix
 * and the name; Of strips the prefix and looks the name up, falling back to Plain.
 */
#include "shell/style/PanelStyle.h"

#include <string>

#include "engine/scene/GameObject.h"

namespace shell {
namespace {

constexpr std::string_view kPrefix = "panel.";

// Indexed by the enum's value, so names must keep the order of PanelStyle.
constexpr std::array<std::string_view, PanelStyles::kAll.size()> kNames{"plain", "badge", "fill", "tooltip",
                                                                        "glow"};

}  // namespace

std::string_view PanelStyles::Name(PanelStyle style) { return kNames[static_cast<std::size_t>(style)]; }

std::optional<PanelStyle> PanelStyles::Named(std::string_view name) {
  for (const PanelStyle style : kAll)
    if (Name(style) == name) return style;
  return std::nullopt;
}

void PanelStyles::Set(engine::GameObject& object, PanelStyle style) {
  object.SetTag(std::string(kPrefix) + std::string(Name(style)));
}

PanelStyle PanelStyles::Of(const engine::GameObject& object) {
  const std::string_view tag = object.tag();
  // "panel.fill" leaves "fill" and gives Fill; "ui.go" fails here, and an unknown name fails the
  // lookup below.
  if (tag.substr(0, kPrefix.size()) != kPrefix) return PanelStyle::Plain;
  return Named(tag.substr(kPrefix.size())).value_or(PanelStyle::Plain);
}

}  // namespace shell
