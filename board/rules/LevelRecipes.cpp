/*
 * Reads level recipes from JSON and hands them out only after validation. The loaders read a file
 * and pass its text to the matching parser, which checks shape and values through the Read helpers
 * and stops at the first error. CheckFits then compares the most centers a recipe can place with
 * the board. An AssetField travels down with the value being read, so that a message can say where
 * the problem is.
 */
#include "board/rules/LevelRecipes.h"

#include <algorithm>
#include <optional>

#include "base/AssetReader.h"
#include "base/TextFile.h"
#include "board/rules/Lattice.h"

namespace board {

namespace {

using base::AssetField;
using base::AssetJson;

constexpr int kBoardCenters = Lattice::kCenterCount;

// Returns an empty optional on success, as the other helpers here do. Entries before a bad one
// have already been appended to out by then, which has no effect because ReadRecipe drops the
// recipe on error.
std::optional<base::Error> ReadOperations(const AssetJson& value, const AssetField& at, LevelSO& out) {
  if (!value.is_array()) return at.Fail("expected a list of operation names");
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Text is fetched only from a string value, so a number or null ends in the same error as an
    // unknown name.
    const auto type = value[i].is_string() ? ParseOperationType(value[i].get<std::string>()) : std::nullopt;
    if (!type)
      return at[i].Fail("expected one of Add, Multiply, Divide, Steal, AdditionalMove, AdditionalChess");
    out.Operations.push_back(*type);
  }
  return std::nullopt;
}

std::optional<base::Error> ReadGroup(const AssetJson& value, const AssetField& at, LevelSO& out) {
  if (!value.is_object()) return at.Fail("expected an object with CenterStrength and Count");
  if (auto error = base::CheckFields(value, {"CenterStrength", "Count"}, at)) return error;
  const AssetJson& strengthValue = value["CenterStrength"];
  const auto strength =
      strengthValue.is_string() ? ParseCenterStrength(strengthValue.get<std::string>()) : std::nullopt;
  if (!strength) return (at / "CenterStrength").Fail("expected one of Low, Medium, High, ExtraHigh");
  // The limit holds for one group only: two groups of 40 both pass here, and their total of 80 is
  // refused by CheckFits.
  const auto count = base::ReadWhole(value["Count"], 0, kBoardCenters, at / "Count");
  if (!count) return count.error();
  out.CenterStrengths.push_back({*strength, static_cast<int>(count.value())});
  return std::nullopt;
}

std::optional<base::Error> ReadGroups(const AssetJson& value, const AssetField& at, LevelSO& out) {
  if (!value.is_array()) return at.Fail("expected a list of strength groups");
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (auto error = ReadGroup(value[i], at[i], out)) return error;
  }
  return std::nullopt;
}

// Fills a local recipe field by field and returns it only when all three fields were read, so
// callers never see a partial one. Whether it fits the board is left to the caller.
base::Result<LevelSO> ReadRecipe(const AssetJson& value, const AssetField& at) {
  if (!value.is_object()) return at.Fail("expected a recipe object");
  if (auto error = base::CheckFields(value, {"Operations", "CenterStrengths", "AdditionalMovesOnMap"}, at))
    return *error;
  LevelSO recipe;
  if (auto error = ReadOperations(value["Operations"], at / "Operations", recipe)) return *error;
  if (auto error = ReadGroups(value["CenterStrengths"], at / "CenterStrengths", recipe)) return *error;
  const auto moves = base::ReadFlag(value["AdditionalMovesOnMap"], at / "AdditionalMovesOnMap");
  if (!moves) return moves.error();
  recipe.AdditionalMovesOnMap = moves.value();
  return recipe;
}

std::optional<base::Error> CheckFits(const LevelSO& recipe, const AssetField& at) {
  // This is the worst case, not the plain sum of the counts: an extra-high group of 1 in a recipe
  // with two operations counts as 3.
  const int most = recipe.MaxCentersPlaced();
  if (most <= kBoardCenters) return std::nullopt;
  return (at / "CenterStrengths")
      .Fail("the recipe can ask for " + std::to_string(most) +
            " centers (with a full gold streak), the board has " + std::to_string(kBoardCenters));
}

// Errors inside a recipe name it by its 1-based level: "levels.json: level 4: ...".
AssetField LevelField(std::string_view sourceName, std::size_t index) {
  return AssetField(std::string(sourceName) + ": level " + std::to_string(index + 1));
}

}  // namespace

// One recipe that does not fit rejects the whole list, and the error names the first such level.
base::Result<LevelRecipes> LevelRecipes::FromList(std::vector<LevelSO> levels, std::string_view sourceName) {
  // ForLevel clamps to Count() - 1 and Last takes the back element, so both need at least one
  // recipe.
  if (levels.empty()) return base::Error{std::string(sourceName) + ": levels: the list is empty"};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (auto error = CheckFits(levels[i], LevelField(sourceName, i))) return *error;
  }
  return base::Result<LevelRecipes>(LevelRecipes(std::move(levels)));
}

base::Result<LevelRecipes> LevelRecipes::Parse(std::string_view jsonText, std::string_view sourceName) {
  auto parsed = base::ParseAsset(jsonText, sourceName);
  if (!parsed) return parsed.error();
  const AssetJson& root = parsed.value();
  const AssetField file{std::string(sourceName)};
  // Tested ahead of CheckFields so that a root of the wrong shape gets this message.
  if (!root.is_object() || !root.contains("levels"))
    return file.Fail("expected an object with a \"levels\" list");
  if (auto error = base::CheckFields(root, {"levels"}, file)) return *error;
  const AssetJson& list = root["levels"];
  if (!list.is_array()) return (file / "levels").Fail("expected a list of recipes");
  std::vector<LevelSO> levels;
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto recipe = ReadRecipe(list[i], LevelField(sourceName, i));
    if (!recipe) return base::Error{recipe.error().message};
    levels.push_back(std::move(recipe).value());
  }
  // An empty list skips the loop above and is refused in FromList.
  return FromList(std::move(levels), sourceName);
}

base::Result<LevelRecipes> LevelRecipes::ParseSingle(std::string_view jsonText, std::string_view sourceName) {
  auto parsed = base::ParseAsset(jsonText, sourceName);
  if (!parsed) return parsed.error();
  const AssetField file{std::string(sourceName)};
  auto recipe = ReadRecipe(parsed.value(), file);
  if (!recipe) return recipe.error();
  // Checked here and not through FromList, so the error names the file without a level number.
  if (auto error = CheckFits(recipe.value(), file)) return *error;
  // One entry serves every level because ForLevel clamps: with Count() at 1, each number lands on
  // index 0.
  return base::Result<LevelRecipes>(LevelRecipes({std::move(recipe).value()}));
}

base::Result<LevelRecipes> LevelRecipes::Load(const std::string& path) {
  // The path doubles as the source name below, so parse errors carry it.
  auto text = base::ReadTextFile(path, base::TextFileCap::kRecipe);
  if (!text) return base::Error{text.error().message};
  return Parse(text.value(), path);
}

base::Result<LevelRecipes> LevelRecipes::LoadSingle(const std::string& path) {
  auto text = base::ReadTextFile(path, base::TextFileCap::kRecipe);
  if (!text) return base::Error{text.error().message};
  return ParseSingle(text.value(), path);
}

// With five recipes, level 2 takes index 2 and level 9 takes index 4, the last.
const LevelSO& LevelRecipes::ForLevel(int playerLevel) const {
  // A negative level number has no recipe of its own: it takes the first.
  return levels_[static_cast<std::size_t>(std::clamp(playerLevel, 0, Count() - 1))];
}

}  // namespace board
