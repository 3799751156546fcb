/*
 * Reads the bot's settings from JSON text and answers lookups in them. Load fetches the text and
 * hands it to Parse, which checks the root's fields, reads the difficulties and then the three
 * lists of rows. That order matters, because the number of difficulties limits the index a row may
 * name. The first error ends the parse, so a caller gets either complete settings or an error, not
 * a partly filled object.
 */
#include "match/rules/BotSettings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/AssetReader.h"
#include "base/TextFile.h"
#include "board/rules/LevelRecipes.h"

namespace match::rules {

namespace {

using base::AssetField;
using base::AssetJson;

// Fits a 32-bit int with either sign, so the cast in ReadInt loses nothing.
constexpr int kLargest = 1'000'000'000;

// An empty optional means success here and in the readers below, so a caller returns as soon as it
// holds a value. `out` is written only on success.
std::optional<base::Error> ReadInt(const AssetJson& object, std::string_view name, int minimum, int maximum,
                                   const AssetField& at, int& out) {
  const auto value = base::ReadWhole(object[std::string(name)], minimum, maximum, at / name);
  if (!value) return value.error();
  out = static_cast<int>(value.value());
  return std::nullopt;
}

std::optional<base::Error> ReadDifficulties(const AssetJson& list, const AssetField& at, BotSettings& out) {
  if (!list.is_array()) return at.Fail("expected a list of difficulty rows");
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (auto error = base::CheckFields(list[i], {"difficulty", "scoreDifference"}, at[i])) return error;
    Difficulty row;
    if (auto error = ReadInt(list[i], "difficulty", 0, kLargest, at[i], row.difficulty)) return error;
    if (auto error = ReadInt(list[i], "scoreDifference", -kLargest, kLargest, at[i], row.scoreDifference))
      return error;
    out.difficulties.push_back(row);
  }
  // Checked after the loop, so a bad row is reported ahead of a list that is too short.
  if (out.difficulties.size() < static_cast<std::size_t>(BotSettings::kMinDifficulties))
    return at.Fail("expected at least " + std::to_string(BotSettings::kMinDifficulties) +
                   " rows (difficulty indexes 0 to 4)");
  return std::nullopt;
}

std::optional<base::Error> ReadRows(const AssetJson& list, int highestIndex, const AssetField& at,
                                    std::vector<DifficultySettings>& out) {
  if (!list.is_array()) return at.Fail("expected a list of settings rows");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const AssetField row = at[i];
    if (auto error =
            base::CheckFields(list[i], {"PlayerLevel", "DifficultyLevel", "ChessToChangeDifficulty"}, row))
      return error;
    DifficultySettings settings;
    if (auto error = ReadInt(list[i], "PlayerLevel", 0, kLargest, row, settings.PlayerLevel)) return error;
    // `highestIndex` is the number of difficulties minus one: five difficulty rows allow 0 to 4.
    if (auto error = ReadInt(list[i], "DifficultyLevel", 0, highestIndex, row, settings.DifficultyLevel))
      return error;
    if (auto error =
            ReadInt(list[i], "ChessToChangeDifficulty", 0, kLargest, row, settings.ChessToChangeDifficulty))
      return error;
    out.push_back(settings);
  }
  return std::nullopt;
}

}  // namespace

base::Result<BotSettings> BotSettings::Parse(std::string_view jsonText, std::string_view sourceName) {
  auto parsed = base::ParseAsset(jsonText, sourceName);
  if (!parsed) return parsed.error();
  const AssetJson& root = parsed.value();
  const AssetField file{std::string(sourceName)};
  if (auto error = base::CheckFields(
          root, {"difficulties", "DifficultySettings", "DefaultDifficultySettings", "HighLevelSettings"},
          file))
    return *error;

  BotSettings settings;
  if (auto error = ReadDifficulties(root["difficulties"], file / "difficulties", settings)) return *error;
  // A row may only name a difficulty index that has a threshold.
  const int highest = static_cast<int>(settings.difficulties.size()) - 1;
  // Each name serves as both the JSON key and the place given in errors, and is paired with a
  // pointer to the member of `settings` that ReadRows fills directly.
  for (const auto& [name, rows] :
       {std::pair{"DifficultySettings", &settings.DifficultySettings},
        std::pair{"DefaultDifficultySettings", &settings.DefaultDifficultySettings},
        std::pair{"HighLevelSettings", &settings.HighLevelSettings}}) {
    if (auto error = ReadRows(root[name], highest, file / name, *rows)) return *error;
  }
  return settings;
}

base::Result<BotSettings> BotSettings::Load(const std::string& path) {
  auto text = base::ReadTextFile(path, base::TextFileCap::kRecipe);
  if (!text) return base::Error(text.error().message);
  return Parse(text.value(), path);
}

// The position in the list decides, not the row's own `difficulty` value, so reordering the rows
// changes the result. An index outside the list gives 0.
int BotSettings::ScoreDifference(int difficultyIndex) const {
  if (difficultyIndex < 0 || difficultyIndex >= static_cast<int>(difficulties.size())) return 0;
  return difficulties[static_cast<std::size_t>(difficultyIndex)].scoreDifference;
}

// With duplicate PlayerLevel values the first row wins. The result is a copy, and a key that is
// not found gives a default-constructed row rather than an error.
DifficultySettings FindSettingsRow(const std::vector<DifficultySettings>& rows, int key) {
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const DifficultySettings& r) { return r.PlayerLevel == key; });
  return row == rows.end() ? DifficultySettings{} : *row;
}

}  // namespace match::rules
