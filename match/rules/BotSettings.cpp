#include "match/rules/BotSettings.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/TextFile.h"
#include "board/rules/LevelRecipes.h"

namespace match::rules {

namespace {

using nlohmann::json;

// Errors read "<file>: <field>: <what>".
struct Place {
  std::string source;
  std::string Error(const std::string& field, std::string_view what) const {
    return source + ": " + field + ": " + std::string(what);
  }
};

std::optional<std::string> CheckFields(const json& object, std::initializer_list<std::string_view> known,
                                       const Place& place, const std::string& path) {
  if (!object.is_object()) return place.Error(path, "expected an object");
  for (const auto& [key, value] : object.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      return place.Error(path + "." + key, "unknown field");
  for (std::string_view name : known)
    if (!object.contains(name)) return place.Error(path + "." + std::string(name), "missing");
  return std::nullopt;
}

std::optional<std::string> ReadInt(const json& object, std::string_view name, int minimum, int maximum,
                                   const Place& place, const std::string& path, int& out) {
  const json& value = object[std::string(name)];
  const std::string field = path + "." + std::string(name);
  if (!value.is_number_integer() || value.get<long long>() < minimum || value.get<long long>() > maximum)
    return place.Error(
        field, "expected a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum));
  out = static_cast<int>(value.get<long long>());
  return std::nullopt;
}

constexpr int kLargest = 1'000'000'000;

std::optional<std::string> ReadDifficulties(const json& list, const Place& place, BotSettings& out) {
  if (!list.is_array()) return place.Error("difficulties", "expected a list of difficulty rows");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = "difficulties[" + std::to_string(i) + "]";
    if (auto error = CheckFields(list[i], {"difficulty", "scoreDifference"}, place, path)) return error;
    Difficulty row;
    if (auto error = ReadInt(list[i], "difficulty", 0, kLargest, place, path, row.difficulty)) return error;
    if (auto error =
            ReadInt(list[i], "scoreDifference", -kLargest, kLargest, place, path, row.scoreDifference))
      return error;
    out.difficulties.push_back(row);
  }
  if (out.difficulties.size() < static_cast<std::size_t>(BotSettings::kMinDifficulties))
    return place.Error("difficulties", "expected at least " + std::to_string(BotSettings::kMinDifficulties) +
                                           " rows (difficulty indexes 0 to 4)");
  return std::nullopt;
}

std::optional<std::string> ReadRows(const json& list, const std::string& name, int highestIndex,
                                    const Place& place, std::vector<DifficultySettings>& out) {
  if (!list.is_array()) return place.Error(name, "expected a list of settings rows");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = name + "[" + std::to_string(i) + "]";
    if (auto error =
            CheckFields(list[i], {"PlayerLevel", "DifficultyLevel", "ChessToChangeDifficulty"}, place, path))
      return error;
    DifficultySettings row;
    if (auto error = ReadInt(list[i], "PlayerLevel", 0, kLargest, place, path, row.PlayerLevel)) return error;
    if (auto error = ReadInt(list[i], "DifficultyLevel", 0, highestIndex, place, path, row.DifficultyLevel))
      return error;
    if (auto error = ReadInt(list[i], "ChessToChangeDifficulty", 0, kLargest, place, path,
                             row.ChessToChangeDifficulty))
      return error;
    out.push_back(row);
  }
  return std::nullopt;
}

}  // namespace

base::Result<BotSettings> BotSettings::Parse(std::string_view jsonText, std::string_view sourceName) {
  const Place place{std::string(sourceName)};
  json root;
  try {
    root = json::parse(jsonText);
  } catch (const json::exception& error) {  // bad syntax, a number too large, nesting too deep
    return base::Error(place.source + ": not valid JSON: " + error.what());
  }
  if (!root.is_object()) return base::Error(place.source + ": expected an object");
  for (const auto& [key, value] : root.items()) {
    if (key != "difficulties" && key != "DifficultySettings" && key != "DefaultDifficultySettings" &&
        key != "HighLevelSettings")
      return base::Error(place.Error(key, "unknown field"));
  }
  for (const char* name :
       {"difficulties", "DifficultySettings", "DefaultDifficultySettings", "HighLevelSettings"})
    if (!root.contains(name)) return base::Error(place.Error(name, "missing"));

  BotSettings settings;
  if (auto error = ReadDifficulties(root["difficulties"], place, settings)) return base::Error(*error);
  // A row may only name a difficulty index that has a threshold.
  const int highest = static_cast<int>(settings.difficulties.size()) - 1;
  if (auto error = ReadRows(root["DifficultySettings"], "DifficultySettings", highest, place,
                            settings.DifficultySettings))
    return base::Error(*error);
  if (auto error = ReadRows(root["DefaultDifficultySettings"], "DefaultDifficultySettings", highest, place,
                            settings.DefaultDifficultySettings))
    return base::Error(*error);
  if (auto error = ReadRows(root["HighLevelSettings"], "HighLevelSettings", highest, place,
                            settings.HighLevelSettings))
    return base::Error(*error);
  return base::Result<BotSettings>(std::move(settings));
}

base::Result<BotSettings> BotSettings::Load(const std::string& path) {
  auto text = base::ReadTextFile(path, base::TextFileCap::kRecipe);
  if (!text) return base::Error(text.error().message);
  return Parse(text.value(), path);
}

int BotSettings::ScoreDifference(int difficultyIndex) const {
  if (difficultyIndex < 0 || difficultyIndex >= static_cast<int>(difficulties.size())) return 0;
  return difficulties[static_cast<std::size_t>(difficultyIndex)].scoreDifference;
}

DifficultySettings FindSettingsRow(const std::vector<DifficultySettings>& rows, int key) {
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const DifficultySettings& r) { return r.PlayerLevel == key; });
  return row == rows.end() ? DifficultySettings{} : *row;
}

}  // namespace match::rules
