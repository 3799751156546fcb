/*
 * Checks that bot settings text is accepted, or refused with an error naming the source and the
 * field at fault. The helpers build a complete file in which a case can replace a single part, and
 * a table pairs each text with the start of its expected message. A separate test reads the
 * settings shipped with the game.
 */
#include "match/rules/BotSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "match/rules/tests/GameData.h"

namespace match::rules {
namespace {

// Rows(2) gives difficulties 0 and 1 in one list; Rows(0) gives an empty list.
std::string Rows(int count) {
  std::string rows;
  for (int i = 0; i < count; ++i)
    rows += (i ? ", " : "") + std::string(R"({"difficulty": )") + std::to_string(i) +
            R"(, "scoreDifference": 10})";
  return "[" + rows + "]";
}

// The extra text lands just before the closing brace, so a caller supplies its leading comma.
std::string File(const std::string& difficulties, const std::string& defaults = "[]",
                 const std::string& extra = "") {
  return R"({"difficulties": )" + difficulties +
         R"(, "DifficultySettings": [], "DefaultDifficultySettings": )" + defaults +
         R"(, "HighLevelSettings": [])" + extra + "}";
}

TEST(BotSettings, TheShippedFileReads) { EXPECT_GE(testing::GameBotSettings().difficulties.size(), 5u); }

TEST(BotSettings, RefusesBadFilesNamingTheField) {
  const std::string row = R"({"PlayerLevel": 1, "DifficultyLevel": 2, "ChessToChangeDifficulty": 3})";
  // 1e400 fits the JSON grammar but not a double, and is expected to fail like broken syntax.
  const struct {
    std::string text;
    std::string error;  // empty: accepted
  } cases[] = {
      {File(Rows(5)), ""},
      {File(Rows(5), "[" + row + "]"), ""},
      {"{", "bot.json: not valid JSON"},
      {R"({"difficulties": [{"difficulty": 1e400}]})", "bot.json: not valid JSON"},
      {"[]", "bot.json: expected an object"},
      {File(Rows(5), "[]", R"(, "extra": 1)"), "bot.json: extra: unknown field"},
      {R"({"difficulties": [], "DifficultySettings": [], "HighLevelSettings": []})",
       "bot.json: DefaultDifficultySettings: missing"},
      {File(Rows(4)), "bot.json: difficulties: expected at least 5 rows"},
      {File("7"), "bot.json: difficulties: expected a list of difficulty rows"},
      {File(R"([{"difficulty": 0}])"), "bot.json: difficulties[0].scoreDifference: missing"},
      {File(R"([{"difficulty": -1, "scoreDifference": 0}])"),
       "bot.json: difficulties[0].difficulty: expected a whole number from 0 to 1000000000"},
      {File(R"([{"difficulty": 0.5, "scoreDifference": 0}])"),
       "bot.json: difficulties[0].difficulty: expected a whole number"},
      {File(Rows(5), "[7]"), "bot.json: DefaultDifficultySettings[0]: expected an object"},
      // A row names only an index that has a threshold (0 to 4 with five rows).
      {File(Rows(5), R"([{"PlayerLevel": 1, "DifficultyLevel": 5, "ChessToChangeDifficulty": 3}])"),
       "bot.json: DefaultDifficultySettings[0].DifficultyLevel: expected a whole number from 0 to 4"},
      {File(Rows(5), R"([{"PlayerLevel": 1, "DifficultyLevel": 2, "ChessToChange": 3}])"),
       "bot.json: DefaultDifficultySettings[0].ChessToChange: unknown field"},
  };
  for (const auto& c : cases) {
    const auto settings = BotSettings::Parse(c.text, "bot.json");
    if (c.error.empty()) {
      EXPECT_TRUE(settings.ok()) << c.text << ": " << (settings ? "" : settings.error().message);
      continue;
    }
    // Stops here on an accepted file, since error() is read next.
    ASSERT_FALSE(settings.ok()) << c.text;
    // Only the start is compared, so a message may carry more detail after it. Accepted cases have
    // to be handled above, as an empty prefix would match any message.
    EXPECT_EQ(settings.error().message.substr(0, c.error.size()), c.error) << c.text;
  }
}

}  // namespace
}  // namespace match::rules
