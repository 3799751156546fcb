#include "board/rules/LevelRecipes.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/TextFile.h"
#include "board/rules/Lattice.h"

namespace board {

namespace {

using nlohmann::json;

constexpr int kBoardCenters = Lattice::kCenterCount;

// Where an error happened, e.g. "levels.json: level 4".
struct Place {
  std::string prefix;
  std::string Error(std::string_view field, std::string_view what) const {
    return prefix + ": " + std::string(field) + ": " + std::string(what);
  }
};

std::optional<std::string> CheckFields(const json& object, std::initializer_list<std::string_view> known,
                                       const Place& place, const std::string& path) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end())
      return place.Error(path + key, "unknown field");
  }
  for (std::string_view name : known) {
    if (!object.contains(name)) return place.Error(path + std::string(name), "missing");
  }
  return std::nullopt;
}

std::optional<std::string> ReadOperations(const json& value, const Place& place, LevelSO& out) {
  if (!value.is_array()) return place.Error("Operations", "expected a list of operation names");
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string field = "Operations[" + std::to_string(i) + "]";
    const auto type = value[i].is_string() ? ParseOperationType(value[i].get<std::string>()) : std::nullopt;
    if (!type)
      return place.Error(field,
                         "expected one of Add, Multiply, Divide, Steal, AdditionalMove, AdditionalChess");
    out.Operations.push_back(*type);
  }
  return std::nullopt;
}

std::optional<std::string> ReadGroup(const json& value, const Place& place, const std::string& field,
                                     LevelSO& out) {
  if (!value.is_object()) return place.Error(field, "expected an object with CenterStrength and Count");
  if (auto error = CheckFields(value, {"CenterStrength", "Count"}, place, field + ".")) return error;
  const json& strengthValue = value["CenterStrength"];
  const auto strength =
      strengthValue.is_string() ? ParseCenterStrength(strengthValue.get<std::string>()) : std::nullopt;
  if (!strength)
    return place.Error(field + ".CenterStrength", "expected one of Low, Medium, High, ExtraHigh");
  const json& count = value["Count"];
  if (!count.is_number_integer() || count.get<long long>() < 0 || count.get<long long>() > kBoardCenters)
    return place.Error(field + ".Count",
                       "expected a whole number from 0 to " + std::to_string(kBoardCenters));
  out.CenterStrengths.push_back({*strength, static_cast<int>(count.get<long long>())});
  return std::nullopt;
}

std::optional<std::string> ReadGroups(const json& value, const Place& place, LevelSO& out) {
  if (!value.is_array()) return place.Error("CenterStrengths", "expected a list of strength groups");
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (auto error = ReadGroup(value[i], place, "CenterStrengths[" + std::to_string(i) + "]", out))
      return error;
  }
  return std::nullopt;
}

base::Result<LevelSO> ReadRecipe(const json& value, const Place& place) {
  if (!value.is_object()) return base::Error{place.prefix + ": expected a recipe object"};
  if (auto error = CheckFields(value, {"Operations", "CenterStrengths", "AdditionalMovesOnMap"}, place, ""))
    return base::Error{*error};
  LevelSO recipe;
  if (auto error = ReadOperations(value["Operations"], place, recipe)) return base::Error{*error};
  if (auto error = ReadGroups(value["CenterStrengths"], place, recipe)) return base::Error{*error};
  if (!value["AdditionalMovesOnMap"].is_boolean())
    return base::Error{place.Error("AdditionalMovesOnMap", "expected true or false")};
  recipe.AdditionalMovesOnMap = value["AdditionalMovesOnMap"].get<bool>();
  return base::Result<LevelSO>(std::move(recipe));
}

std::optional<std::string> CheckFits(const LevelSO& recipe, const Place& place) {
  const int most = recipe.MaxCentersPlaced();
  if (most <= kBoardCenters) return std::nullopt;
  return place.Error("CenterStrengths", "the recipe can ask for " + std::to_string(most) +
                                            " centers (with a full gold streak), the board has " +
                                            std::to_string(kBoardCenters));
}

base::Result<json> ParseJson(std::string_view text, std::string_view sourceName) {
  // Every failure of the JSON library (bad syntax, a number too large for a
  // double, nesting too deep) is the same plain error for the designer.
  try {
    return base::Result<json>(json::parse(text));
  } catch (const json::exception& error) {
    return base::Error{std::string(sourceName) + ": not valid JSON: " + error.what()};
  }
}

Place LevelPlace(std::string_view sourceName, std::size_t index) {
  return {std::string(sourceName) + ": level " + std::to_string(index + 1)};
}

}  // namespace

base::Result<LevelRecipes> LevelRecipes::FromList(std::vector<LevelSO> levels, std::string_view sourceName) {
  if (levels.empty()) return base::Error{std::string(sourceName) + ": levels: the list is empty"};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (auto error = CheckFits(levels[i], LevelPlace(sourceName, i))) return base::Error{*error};
  }
  return base::Result<LevelRecipes>(LevelRecipes(std::move(levels)));
}

base::Result<LevelRecipes> LevelRecipes::Parse(std::string_view jsonText, std::string_view sourceName) {
  auto parsed = ParseJson(jsonText, sourceName);
  if (!parsed) return base::Error{parsed.error().message};
  const json& root = parsed.value();
  const std::string source(sourceName);
  if (!root.is_object() || !root.contains("levels"))
    return base::Error{source + ": expected an object with a \"levels\" list"};
  if (auto error = CheckFields(root, {"levels"}, Place{source}, "")) return base::Error{*error};
  const json& list = root["levels"];
  if (!list.is_array()) return base::Error{source + ": levels: expected a list of recipes"};
  std::vector<LevelSO> levels;
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto recipe = ReadRecipe(list[i], LevelPlace(sourceName, i));
    if (!recipe) return base::Error{recipe.error().message};
    levels.push_back(std::move(recipe).value());
  }
  return FromList(std::move(levels), sourceName);
}

base::Result<LevelRecipes> LevelRecipes::ParseSingle(std::string_view jsonText, std::string_view sourceName) {
  auto parsed = ParseJson(jsonText, sourceName);
  if (!parsed) return base::Error{parsed.error().message};
  const Place place{std::string(sourceName)};
  auto recipe = ReadRecipe(parsed.value(), place);
  if (!recipe) return base::Error{recipe.error().message};
  if (auto error = CheckFits(recipe.value(), place)) return base::Error{*error};
  return base::Result<LevelRecipes>(LevelRecipes({std::move(recipe).value()}));
}

base::Result<LevelRecipes> LevelRecipes::Load(const std::string& path) {
  auto text = base::ReadTextFile(path, base::TextFileCap::kRecipe);
  if (!text) return base::Error{text.error().message};
  return Parse(text.value(), path);
}

base::Result<LevelRecipes> LevelRecipes::LoadSingle(const std::string& path) {
  auto text = base::ReadTextFile(path, base::TextFileCap::kRecipe);
  if (!text) return base::Error{text.error().message};
  return ParseSingle(text.value(), path);
}

const LevelSO& LevelRecipes::ForLevel(int playerLevel) const {
  // A negative level number has no recipe of its own: it takes the first.
  return levels_[static_cast<std::size_t>(std::clamp(playerLevel, 0, Count() - 1))];
}

}  // namespace board
