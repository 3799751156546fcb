/*
 * Covers when challenges open, how earned stars become a completion part and a button fill, and
 * how the challenge settings are read from JSON.
 */
#include <gtest/gtest.h>

#include <vector>

#include "progression/rules/ChallengeRules.h"

namespace progression {
namespace {

// The level must be greater than three times the number: challenge 2 is closed at 6 and open at 7.
// OpensAfterLevel gives the last closed level, 6.
TEST(ChallengeList, AChallengeOpensOnceTheLevelPassesThreeTimesItsNumber) {
  struct Case {
    int id, level;
    bool open;
  };
  for (const Case c :
       {Case{1, 3, false}, Case{1, 4, true}, Case{2, 6, false}, Case{2, 7, true}, Case{10, 31, true}})
    EXPECT_EQ(ChallengeRules::IsOpened(c.id, c.level), c.open) << c.id << " at " << c.level;
  EXPECT_EQ(ChallengeRules::OpensAfterLevel(2), 6);
}

TEST(ChallengeList, CompletionIsStarsOverThreePerChallengeAndFillsTheButton) {
  // 10 challenges with 3, 2 and 1 stars on the first three: 6 / 30.
  std::vector<int> stars(10, 0);
  stars[0] = 3;
  stars[1] = 2;
  stars[2] = 1;
  EXPECT_FLOAT_EQ(ChallengeRules::CompletionPart(stars), 0.2f);
  // The expected fills lie on a line from 0.02 to 1: 0.02 + 0.98 x 0.2 = 0.216. Parts below 0 or
  // above 1 end at its two ends.
  EXPECT_FLOAT_EQ(ChallengeRules::ButtonFill(0.2f), 0.216f);
  EXPECT_FLOAT_EQ(ChallengeRules::ButtonFill(0), 0.02f);
  EXPECT_FLOAT_EQ(ChallengeRules::ButtonFill(1.5f), 1.0f);
  EXPECT_FLOAT_EQ(ChallengeRules::ButtonFill(-1), 0.02f);
  EXPECT_FLOAT_EQ(ChallengeRules::CompletionPart(std::vector<int>(4, 3)), 1.0f);
}

TEST(ChallengeList, NoChallengesAtAllAreNoneComplete) {
  // Guards the division by the number of challenges: 0 / 0 would be NaN, which equals nothing and
  // would fail this comparison.
  EXPECT_EQ(ChallengeRules::CompletionPart({}), 0.0f);
  EXPECT_FLOAT_EQ(ChallengeRules::ButtonFill(ChallengeRules::CompletionPart({})), 0.02f);
}

TEST(ChallengeSettingsFile, ReadsTheCountAndRefusesAnythingElse) {
  const auto ten = ChallengeSettings::Parse(R"({"challengesCnt": 10})");
  // Stops the test here on failure, so value() is not called on an error.
  ASSERT_TRUE(ten.ok());
  EXPECT_EQ(ten.value().ChallengesCnt, 10);
  EXPECT_TRUE(ChallengeSettings::Parse(R"({"challengesCnt": 0})").ok());
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case c :
       {Case{R"({"challengesCnt": -1})", "challenges.json: challengesCnt: expected a whole number"},
        Case{R"({"challengesCnt": "ten"})", "challenges.json: challengesCnt: expected a whole number"},
        Case{R"({})", "challenges.json: challengesCnt: missing"},
        Case{R"({"challengesCnt": 1, "stars": 3})", "challenges.json: stars: unknown field"},
        Case{"[", "challenges.json: not valid JSON"}}) {
    const auto settings = ChallengeSettings::Parse(c.text);
    ASSERT_FALSE(settings.ok()) << c.text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the message may go on with further detail.
    EXPECT_EQ(settings.error().message.rfind(c.error, 0), 0u) << settings.error().message;
  }
}

}  // namespace
}  // namespace progression
