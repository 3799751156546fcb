/*
 * Checks how level recipes are read from JSON text and from disk, then holds the shipped
 * levels.json to its difficulty ramp. The parsing tests hand strings to Parse and ParseSingle and
 * compare the error prefix, which names the source, the level and the field. The loading tests use
 * paths that must be refused. The last two tests need the real asset file: one inspects its
 * recipes, the other deals boards from them through SetOperations and counts the gold cells.
 */
#include "board/rules/LevelRecipes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/rules/SetOperations.h"

namespace board {
namespace {

using enum OperationType;
using enum CenterStrength;

// With the variable unset the path is relative, so the tests must run from a directory that holds
// "assets". The null check is needed because a std::string cannot be built from a null pointer.
std::string AssetPath(const std::string& name) {
  const char* assets = std::getenv("ZELVANOR_ASSETS");
  return std::string(assets ? assets : "assets") + "/" + name;
}

// A bare recipe object, not a whole file: ParseSingle takes it as it is, while Parse needs it
// inside a "levels" list. The adjacent raw strings join into one text.
constexpr const char* kGood =
    R"({"Operations": ["Add", "Multiply", "Steal"], "CenterStrengths": [{"CenterStrength": "Medium", "Count": 4}, )"
    R"({"CenterStrength": "ExtraHigh", "Count": 2}], "AdditionalMovesOnMap": true})";

TEST(LevelRecipes, ReadsARecipeRecord) {
  const auto recipes = LevelRecipes::Parse(std::string(R"({"levels": [)") + kGood + "]}", "levels.json");
  ASSERT_TRUE(recipes) << recipes.error().message;
  ASSERT_EQ(recipes.value().Count(), 1);
  const LevelSO& recipe = recipes.value().At(0);
  EXPECT_EQ(recipe.Operations, (std::vector<OperationType>{Add, Multiply, Steal}));
  EXPECT_EQ(recipe.CenterStrengths, (std::vector<LevelCenterStrengths>{{Medium, 4}, {ExtraHigh, 2}}));
  EXPECT_TRUE(recipe.AdditionalMovesOnMap);
  // Level 7 lies past the one-entry list, so the last recipe answers. Comparing addresses proves
  // it is the stored element and not an equal copy.
  EXPECT_EQ(&recipes.value().ForLevel(7), &recipes.value().Last());

  // A single recipe ends up in the same container, as a list of one, so At(0) must equal what the
  // list form produced.
  const auto single = LevelRecipes::ParseSingle(kGood, "trial.json");
  ASSERT_TRUE(single) << single.error().message;
  EXPECT_EQ(single.value().At(0), recipe);
}

TEST(LevelRecipes, RefusesBadFilesNamingLevelAndField) {
  const std::string ok = kGood;
  struct Case {
    std::string text;
    std::string error;
  };
  const auto levels = [](const std::string& list) { return R"({"levels": [)" + list + "]}"; };
  // Levels in the messages count from 1 and array indexes from 0: "level 2: Operations[1]" is the
  // second operation of the second recipe. Putting kGood first shows that the number follows the
  // faulty entry. The size limit uses the worst case, not the written counts: 52 Low plus an
  // ExtraHigh group of Count 0, which may grow to 3, makes 55.
  const Case cases[] = {
      {"{", "levels.json: not valid JSON"},
      // Numbers beyond a double are a parse failure like any other, not an abort.
      {levels(
           R"({"Operations": [], "CenterStrengths": [{"CenterStrength": "Low", "Count": 1e400}], "AdditionalMovesOnMap": false})"),
       "levels.json: not valid JSON"},
      {R"({"levels": [1E309]})", "levels.json: not valid JSON"},
      {std::string(100000, '[') + std::string(100000, ']'), "levels.json: expected an object"},
      {"[]", "levels.json: expected an object with a \"levels\" list"},
      {levels(""), "levels.json: levels: the list is empty"},
      {R"({"levels": 3})", "levels.json: levels: expected a list of recipes"},
      {R"({"levels": [], "extra": 1})", "levels.json: extra: unknown field"},
      {levels(ok + ", 7"), "levels.json: level 2: expected a recipe object"},
      {levels(
           ok +
           R"(, {"Operations": ["Add", "Subtract"], "CenterStrengths": [], "AdditionalMovesOnMap": false})"),
       "levels.json: level 2: Operations[1]: expected one of Add, Multiply"},
      {levels(R"({"Operations": [], "CenterStrengths": [], "AdditionalMovesOnMap": 1})"),
       "levels.json: level 1: AdditionalMovesOnMap: expected true or false"},
      {levels(R"({"Operations": [], "CenterStrengths": []})"),
       "levels.json: level 1: AdditionalMovesOnMap: missing"},
      {levels(
           R"({"Operations": [], "CenterStrengths": [], "AdditionalMovesOnMap": false, "AdditionalMoveOnMap": true})"),
       "levels.json: level 1: AdditionalMoveOnMap: unknown field"},
      {levels(
           R"({"Operations": [], "CenterStrengths": [{"CenterStrength": "Huge", "Count": 1}], "AdditionalMovesOnMap": false})"),
       "levels.json: level 1: CenterStrengths[0].CenterStrength: expected one of Low, Medium, High, "
       "ExtraHigh"},
      {levels(
           R"({"Operations": [], "CenterStrengths": [{"CenterStrength": "Low", "Count": -1}], "AdditionalMovesOnMap": false})"),
       "levels.json: level 1: CenterStrengths[0].Count: expected a whole number from 0 to 54"},
      {levels(
           R"({"Operations": [], "CenterStrengths": [{"CenterStrength": "Low", "Count": 2.5}], "AdditionalMovesOnMap": false})"),
       "levels.json: level 1: CenterStrengths[0].Count: expected a whole number"},
      {levels(
           R"({"Operations": [], "CenterStrengths": [{"CenterStrength": "Low"}], "AdditionalMovesOnMap": false})"),
       "levels.json: level 1: CenterStrengths[0].Count: missing"},
      {levels(R"({"Operations": [2], "CenterStrengths": [], "AdditionalMovesOnMap": false})"),
       "levels.json: level 1: Operations[0]: expected one of"},
      // More centers than the board has: 3 attacks + 50 + 1 extra move = 54 fits, one more does not.
      {levels(
           ok +
           R"(, {"Operations": ["Add", "Steal", "Divide"], "CenterStrengths": [{"CenterStrength": "Low", "Count": 50}, )"
           R"({"CenterStrength": "Medium", "Count": 1}], "AdditionalMovesOnMap": true})"),
       "levels.json: level 2: CenterStrengths: the recipe can ask for 55 centers"},
      // An extra-high group can grow to the full gold streak of three.
      {levels(
           R"({"Operations": ["Add", "Multiply"], "CenterStrengths": [{"CenterStrength": "Low", "Count": 52}, )"
           R"({"CenterStrength": "ExtraHigh", "Count": 0}], "AdditionalMovesOnMap": false})"),
       "levels.json: level 1: CenterStrengths: the recipe can ask for 55 centers"},
  };
  for (const Case& c : cases) {
    const auto result = LevelRecipes::Parse(c.text, "levels.json");
    ASSERT_FALSE(result) << c.text;
    // Only the prefix is compared, so a case may leave out the tail of a message, such as the
    // parser's own detail. A message shorter than the prefix yields a plain mismatch, since substr
    // from 0 cannot throw.
    EXPECT_EQ(result.error().message.substr(0, c.error.size()), c.error) << result.error().message;
  }
  // The accepted neighbour of the 55-center case: without its one Medium center the total is
  // exactly 54, which shows that the limit is inclusive.
  const auto fits = LevelRecipes::Parse(
      levels(
          R"({"Operations": ["Add", "Steal", "Divide"], "CenterStrengths": [{"CenterStrength": "Low", "Count": 50}], )"
          R"("AdditionalMovesOnMap": true})"),
      "levels.json");
  EXPECT_TRUE(fits) << fits.error().message;
}

// 1e400 is above the largest double, about 1.8e308. The single-recipe entry point must report that
// as an error value too, under its own source name.
TEST(LevelRecipes, ATrialRecipeWithAHugeNumberIsAnError) {
  const auto single = LevelRecipes::ParseSingle(
      R"({"CenterStrengths": [{"CenterStrength": "Low", "Count": 1e400}], "Operations": [], )"
      R"("AdditionalMovesOnMap": false})",
      "trial.json");
  ASSERT_FALSE(single);
  // 27 is the length of the expected text including its last colon; the detail after it is left
  // unchecked.
  EXPECT_EQ(single.error().message.substr(0, 27), "trial.json: not valid JSON:");
}

// Both entry points must give the same complete message, compared here in full and not by prefix.
// /dev/zero never reaches an end, so the refusal has to come from the file type before any attempt
// to read it whole. The paths assume a Unix-like system.
TEST(LevelRecipes, OnlySmallRegularFilesAreRead) {
  const struct {
    const char* path;
    const char* error;
  } cases[] = {
      {"no/such/levels.json", "no/such/levels.json: no such file"},
      {"/dev/zero", "/dev/zero: not a regular file"},
      {"/", "/: not a regular file"},
  };
  for (const auto& c : cases) {
    const auto result = LevelRecipes::Load(c.path);
    ASSERT_FALSE(result) << c.path;
    EXPECT_EQ(result.error().message, c.error);
    const auto single = LevelRecipes::LoadSingle(c.path);
    ASSERT_FALSE(single) << c.path;
    EXPECT_EQ(single.error().message, c.error);
  }
}

TEST(LevelRecipes, ShippedLevelsRampUp) {
  const auto loaded = LevelRecipes::Load(AssetPath("levels.json"));
  ASSERT_TRUE(loaded) << loaded.error().message;
  const LevelRecipes& levels = loaded.value();
  ASSERT_GE(levels.Count(), 31);
  // Stops one short of the end, because the last recipe is the online one and is checked on its
  // own below.
  for (int i = 0; i < levels.Count() - 1; ++i) {
    const LevelSO& recipe = levels.At(i);
    const int level = i + 1;
    const bool attacks = recipe.Lists(Steal) || recipe.Lists(Divide);
    if (level <= 3) {
      EXPECT_EQ(recipe.Operations, (std::vector<OperationType>{Add, Multiply})) << level;
      EXPECT_FALSE(recipe.AdditionalMovesOnMap) << level;
    }
    // One-way: attacks are required from level 7, while levels 4 to 6 may have them or not.
    if (level >= 7) {
      EXPECT_TRUE(attacks) << level;
    }
    bool gold = false;
    for (const auto& group : recipe.CenterStrengths) gold |= group.CenterStrength == ExtraHigh;
    // Binding in both directions: level 9 must have no ExtraHigh group and level 10 must have one.
    // The group's Count is not looked at, so a group of 0 satisfies this.
    EXPECT_EQ(gold, level >= 10) << level;
    if (recipe.Lists(AdditionalChess)) {
      EXPECT_EQ(level % 2, 0) << level << ": dealt on even levels only";
    }
  }
  const LevelSO& online = levels.Last();
  EXPECT_TRUE(online.Lists(Steal) && online.Lists(Divide) && online.Lists(AdditionalChess));
  EXPECT_TRUE(online.AdditionalMovesOnMap);
}

TEST(LevelRecipes, ShippedLevelsHaveAsManyGoldCellsAsTheGoldStreak) {
  // From level 10 a board carries one gold cell per step of the gold streak,
  // none without a streak; before level 10 none at all.
  const auto loaded = LevelRecipes::Load(AssetPath("levels.json"));
  ASSERT_TRUE(loaded) << loaded.error().message;
  // Deals onto a fresh board per call, so no gold cell of an earlier deal is counted.
  const auto goldCells = [&](LevelParams params) {
    Board board;
    SetOperations(board, loaded.value(), params);
    int count = 0;
    for (int c = 0; c < board.GetLattice().CenterCount(); ++c) count += board.Strength(c) == ExtraHigh;
    return count;
  };
  for (int streak = 0; streak <= 3; ++streak) {
    // Runs two levels past the list, where the last recipe repeats. Streak 0 is the strict case:
    // without a streak an ExtraHigh group deals its own Count, so the shipped groups must say 0 to
    // give no gold.
    for (int level = 1; level <= loaded.value().Count() + 2; ++level)
      EXPECT_EQ(goldCells({level - 1, streak, false}), level >= 10 ? streak : 0) << level << " " << streak;
    // Online deals use the last recipe whatever the number, yet the number still decides about
    // gold: 0 stands for level 1 and gives none, 100 stands for level 101 and gives one per streak
    // step.
    for (const std::int32_t shared : {0, 100, 537, 999})
      EXPECT_EQ(goldCells({shared, streak, true}), shared + 1 >= 10 ? streak : 0) << shared << " " << streak;
  }
}

}  // namespace
}  // namespace board
