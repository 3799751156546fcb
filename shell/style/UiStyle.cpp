/*
 * Stores a button's style as text in its object's tag and reads it back, the same way as
 * PanelStyles but under its own prefix, so neither mistakes the other's marks for its own.
 */
#include "shell/style/UiStyle.h"

#include <string>

#include "engine/scene/GameObject.h"

namespace shell {
namespace {

constexpr std::string_view kPrefix = "ui.";

// Indexed by the enum's value: a style inserted in the middle needs its name at the same position
// here and its entry in kAll.
constexpr std::array<std::string_view, UiStyles::kAll.size()> kNames{
    "plain", "go",      "online",   "settings", "close", "exit",   "coin",    "heart",
    "sound", "privacy", "language", "woman",    "man",   "cards",  "home",    "shop",
    "retry", "cancel",  "buy",      "reward",   "skip",  "action", "proceed",
};

}  // namespace

std::string_view UiStyles::Name(UiStyle style) { return kNames[static_cast<std::size_t>(style)]; }

std::optional<UiStyle> UiStyles::Named(std::string_view name) {
  for (const UiStyle style : kAll)
    if (Name(style) == name) return style;
  return std::nullopt;
}

void UiStyles::Set(engine::GameObject& object, UiStyle style) {
  object.SetTag(std::string(kPrefix) + std::string(Name(style)));
}

UiStyle UiStyles::Of(const engine::GameObject& object) {
  const std::string_view tag = object.tag();
  // A tag shorter than the prefix is fine, as substr cuts the length to what is there.
  if (tag.substr(0, kPrefix.size()) != kPrefix) return UiStyle::Plain;
  return Named(tag.substr(kPrefix.size())).value_or(UiStyle::Plain);
}

}  // namespace shell
