#include "progression/boosters/BoosterButtonSettings.h"

#include <optional>
#include <string>

#include "base/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/Json.h"
#include "progression/boosters/BoosterCatalog.h"

namespace progression {
namespace {

using Json = engine::Json::Document;

constexpr const char* File = "boosters.json";

base::Error Bad(const std::string& field, const std::string& what) {
  return base::AssetField(File, field).Fail(what);
}

std::optional<shell::BoosterType> TypeNamed(const std::string& name) {
  for (auto type : {shell::BoosterType::AdditionalMove, shell::BoosterType::Shuffle,
                    shell::BoosterType::Hammer, shell::BoosterType::Hint}) {
    if (name == BoosterCatalog::Name(type)) return type;
  }
  return std::nullopt;
}

std::optional<shell::ItemNameType> ItemNamed(const std::string& name) {
  for (int i = 0; i <= static_cast<int>(shell::ItemNameType::Money); ++i) {
    const auto item = static_cast<shell::ItemNameType>(i);
    if (name == shell::ToString(item)) return item;
  }
  return std::nullopt;
}

std::optional<int> WholeNumber(const Json& object, const char* key, int least) {
  if (!object.contains(key) || !object[key].is_number() || !engine::Json::FitsNumber<int>(object[key]))
    return std::nullopt;
  const int value = object[key].get<int>();
  return value >= least ? std::optional<int>(value) : std::nullopt;
}

base::Result<BoosterButtonSettings::Button> ParseButton(const Json& entry, const std::string& at) {
  if (auto error =
          base::CheckFields(entry, {}, base::AssetField(File, at), {"type", "unlockLevel", "price", "item"}))
    return *error;
  BoosterButtonSettings::Button button;
  if (!entry.contains("type") || !entry["type"].is_string()) return Bad(at + ".type", "must name a booster");
  const auto type = TypeNamed(entry["type"].get<std::string>());
  if (!type) return Bad(at + ".type", "is not AdditionalMove, Shuffle, Hammer or Hint");
  button.type = *type;
  const auto level = WholeNumber(entry, "unlockLevel", 1);
  if (!level) return Bad(at + ".unlockLevel", "must be a whole number from 1");
  button.unlockLevel = *level;
  if (entry.contains("price")) {
    const auto price = WholeNumber(entry, "price", 0);
    if (!price) return Bad(at + ".price", "must be a whole number from 0");
    button.price = *price;
  }
  if (entry.contains("item")) {
    const auto item = entry["item"].is_string() ? ItemNamed(entry["item"].get<std::string>()) : std::nullopt;
    if (!item) return Bad(at + ".item", "is not an analytics item name");
    button.item = *item;
  }
  return button;
}

}  // namespace

BoosterButtonSettings BoosterButtonSettings::Defaults() {
  using shell::BoosterType;
  return {{{BoosterType::AdditionalMove, 3},
           {BoosterType::Hint, 6},
           {BoosterType::Shuffle, 9},
           {BoosterType::Hammer, 12, 5, shell::ItemNameType::BoosterBlock}}};
}

base::Result<BoosterButtonSettings> BoosterButtonSettings::Parse(std::string_view json) {
  const auto document = base::ParseAsset(json, File);
  if (!document) return document.error();
  const Json& root = document.value();
  if (auto error = base::CheckFields(root, {"buttons"}, base::AssetField(File))) return *error;
  if (!root["buttons"].is_array()) return Bad("buttons", "must be a list");
  BoosterButtonSettings settings;
  const Json& buttons = root["buttons"];
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto button = ParseButton(buttons[i], "buttons[" + std::to_string(i) + "]");
    if (!button) return button.error();
    for (const Button& earlier : settings.buttons) {
      if (earlier.type == button.value().type)
        return Bad("buttons[" + std::to_string(i) + "].type", "names a booster twice");
    }
    settings.buttons.push_back(button.value());
  }
  return settings;
}

BoosterButtonSettings BoosterButtonSettings::Load() {
  auto text = engine::Resources::LoadText(ResourceName);
  if (!text) {
    engine::Log::Error(text.error().message + "; the booster bar keeps its defaults", "BoosterButton");
    return Defaults();
  }
  auto settings = Parse(text.value());
  if (!settings) {
    engine::Log::Error(settings.error().message + "; the booster bar keeps its defaults", "BoosterButton");
    return Defaults();
  }
  return settings.value();
}

}  // namespace progression
