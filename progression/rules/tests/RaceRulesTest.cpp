/*
 * Follows a race from one round's gains to the final standings, then checks its timing and its
 * settings file. A round computes a gain for the player or an opponent, AddScore applies it to a
 * standing, and Rank orders the standings. Opponents' gains depend on a pull derived from the
 * score gap, so Pull feeds OpponentGain. The settings tests build JSON text through a shared
 * helper and compare the beginnings of error messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "progression/rules/RaceRules.h"
#include "progression/rules/RaceSettings.h"

namespace progression {
namespace {

// Times count ten million units to the second: 36,000,000,000 / 3,600 = 10,000,000. The cooldown
// calls take such units but answer in seconds.
constexpr std::int64_t Hour = 36'000'000'000;

TEST(RaceGain, ThePlayerStepsSixPlusTheWholeMultiplierOnAWin) {
  struct Case {
    bool win;
    float streak;
    int gain;
  };
  // The multiplier's fraction is dropped before adding: 1.5 gives 6 + 1 = 7 and 4.5 gives 6 + 4 =
  // 10. A loss gives 0 whatever the streak.
  for (const Case c : {Case{true, 1, 7}, Case{true, 1.5f, 7}, Case{true, 2, 8}, Case{true, 4.5f, 10},
                       Case{true, 5, 11}, Case{false, 5, 0}})
    EXPECT_EQ(RaceRules::PlayerGain(c.win, c.streak), c.gain) << c.streak;
}

TEST(RaceGain, OpponentsArePulledTowardsThePlayerTwiceAsHardAfterALoss) {
  // Target 100, strength 10: an opponent at 40 behind a player at 60.
  EXPECT_FLOAT_EQ(RaceRules::Pull(true, 40, 60, 100, 10), 2);
  // The pull is (player - opponent) / target * strength, here (60 - 40) / 100 * 10 = 2, doubled to
  // 4 because the first argument says the player lost. An opponent in front gets the same size
  // with a minus sign.
  EXPECT_FLOAT_EQ(RaceRules::Pull(false, 40, 60, 100, 10), 4);
  EXPECT_FLOAT_EQ(RaceRules::Pull(true, 60, 40, 100, 10), -2);
  EXPECT_FLOAT_EQ(RaceRules::Pull(false, 60, 40, 100, 10), -4);
  struct Case {
    int r;
    float pull;
    int gain;
  };
  // The pull is rounded first, then added to r, and the sum is held at 0 or above. The order shows
  // at r = 1 and pull 2.5: 2 + 1 = 3, whereas rounding the sum 3.5 would give 4. With r = 1 and
  // pull -4 the sum is -3, so the gain is 0.
  for (const Case c :
       {Case{1, 2, 3}, Case{5, 2, 7}, Case{1, 4, 5}, Case{5, 4, 9}, Case{1, -2, 0}, Case{5, -2, 3},
        Case{1, -4, 0}, Case{5, -4, 1}, Case{1, 2.5f, 3}, Case{1, 3.5f, 5}, Case{2, 2.5f, 4},
        Case{1, -2.5f, 0}, Case{3, -2.5f, 1}, Case{1, 0.4f, 1}, Case{1, 0.6f, 2}})
    EXPECT_EQ(RaceRules::OpponentGain(c.r, c.pull), c.gain) << c.r << " + " << c.pull;
  // Exact halves go to the even neighbour, so 2.5 falls while 3.5 rises. std::round would give 3
  // for 2.5 and change the gains above.
  EXPECT_EQ(RaceRules::RoundHalfEven(2.5f), 2);
  EXPECT_EQ(RaceRules::RoundHalfEven(3.5f), 4);
  EXPECT_EQ(RaceRules::RoundHalfEven(-0.5f), 0);
  EXPECT_EQ(RaceRules::RoundHalfEven(-1.5f), -2);
}

TEST(RaceScore, TheGainIsAddedOnceAndFinishesAtTheTarget) {
  struct Case {
    int score, gain;
    int after;
    bool finished;
  };
  // The score is capped at the target, so 94 + 7 ends at 100, not 101. Reaching the target exactly
  // also finishes, and a standing already there is finished even with a gain of 0.
  for (const Case c : {Case{94, 7, 100, true}, Case{93, 7, 100, true}, Case{92, 7, 99, false},
                       Case{50, 7, 57, false}, Case{100, 0, 100, true}, Case{0, 0, 0, false}}) {
    RaceStanding s;
    s.score = c.score;
    s.target = 100;
    RaceRules::AddScore(s, c.gain);
    EXPECT_EQ(s.score, c.after) << c.score << " + " << c.gain;
    EXPECT_EQ(s.isFinished, c.finished) << c.score << " + " << c.gain;
    // The recorded gain is the uncapped one: 94 + 7 stores 7 although the score rose by only 6.
    EXPECT_EQ(s.scoreAdded, c.gain);
  }
}

TEST(RaceRanking, HighestFirstThePlayerAheadOfEqualsOthersInListOrder) {
  std::vector<RaceStanding> s(5);
  const int scores[] = {100, 30, 100, 30, 70};
  for (int i = 0; i < 5; ++i) {
    s[static_cast<std::size_t>(i)].index = i;
    s[static_cast<std::size_t>(i)].score = scores[i];
  }
  s[0].isPlayer = true;
  // Rank does two things: it returns list positions from best to worst and writes a zero-based
  // rank into each standing. The two are inverses: position 4 stands third in the order, so its
  // rank is 2.
  const auto order = RaceRules::Rank(s);
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 2, 4, 1, 3}));
  const int ranks[] = {0, 3, 1, 4, 2};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)].rank, ranks[i]) << i;
  // The player is not first in the list: ties still put it ahead.
  std::vector<RaceStanding> t(3);
  t[0].score = t[1].score = t[2].score = 10;
  t[2].isPlayer = true;
  EXPECT_EQ(RaceRules::Rank(t), (std::vector<std::size_t>{2, 0, 1}));
}

TEST(RaceCooldown, TwelveHoursFromTheStart) {
  const std::int64_t start = 1000 * Hour;
  // Twelve hours less the three that passed leave nine, or 32,400 seconds. Later times stop at 0
  // instead of going negative.
  EXPECT_EQ(RaceRules::CooldownSecondsLeft(start, start + 3 * Hour), 9 * 3600);
  EXPECT_EQ(RaceRules::CooldownSecondsLeft(start, start + 12 * Hour), 0);
  EXPECT_EQ(RaceRules::CooldownSecondsLeft(start, start + 13 * Hour), 0);
  EXPECT_EQ(RaceRules::CooldownSecondsLeft(start, start), 12 * 3600);
  // At exactly twelve hours no seconds are left, yet Expired is still false; the comparison is
  // strict.
  EXPECT_FALSE(RaceRules::Expired(start, start + 12 * Hour));
  EXPECT_TRUE(RaceRules::Expired(start, start + 13 * Hour));
}

// The rewards text is pasted in as raw JSON, so callers must pass a complete array. The default
// count of 3 matches ThreeLists.
std::string Race(const std::string& rewards, int count = 3) {
  return R"({"participantsCount": )" + std::to_string(count) +
         R"(, "targetPoints": 80, "rubberbandingEffect": 4, "rewards": )" + rewards + "}";
}
// The last list is empty on purpose: a rank without rewards is valid.
const std::string ThreeLists =
    R"([{"rewards": [{"type": "Coins", "value": 300}, {"type": "Shuffle", "value": 2}]},
        {"rewards": [{"type": "Swap", "value": 1}]}, {"rewards": []}])";

TEST(RaceSettingsFile, ReadsOneRewardListPerRank) {
  const auto settings = RaceSettings::Parse(Race(ThreeLists));
  ASSERT_TRUE(settings.ok()) << settings.error().message;
  EXPECT_EQ(settings.value()._participantsCount, 3);
  EXPECT_EQ(settings.value()._targetPoints, 80);
  EXPECT_EQ(settings.value()._rubberbandingEffect, 4);
  ASSERT_EQ(settings.value()._rewards.size(), 3u);
  ASSERT_EQ(settings.value()._rewards[0].rewards.size(), 2u);
  EXPECT_EQ(settings.value()._rewards[0].rewards[1].rewardType, RewardType::Shuffle);
  EXPECT_EQ(settings.value()._rewards[0].rewards[1].rewardValue, 2);
  EXPECT_EQ(settings.value()._rewards[1].rewards[0].rewardType, RewardType::Swap);
}

TEST(RaceSettingsFile, RefusesAWrongNumberOfRewardListsAndBadFields) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Where a text has two faults, the expected message fixes which check comes first. A count of 1
  // is refused as too small before it is compared with the three lists, and a missing field is
  // reported before the empty reward array.
  const Case cases[] = {
      {Race(ThreeLists, 4), "race.json: rewards: There should be one reward per participant: 3 lists for 4"},
      {Race(ThreeLists, 1), "race.json: participantsCount: expected a whole number from 2"},
      {Race(R"([{"rewards": [{"type": "Gems", "value": 1}]}, {"rewards": []}, {"rewards": []}])"),
       "race.json: rewards[0].rewards[0].type: is not Coins, Swap, Rainbow or Shuffle"},
      {Race(R"([{"rewards": []}, {"rewards": [{"type": "Coins", "value": 0}]}, {"rewards": []}])"),
       "race.json: rewards[1].rewards[0].value: expected a whole number from 1"},
      {Race(R"([{"rewards": []}, {"rewards": []}, {"prizes": []}])"),
       "race.json: rewards[2].prizes: unknown field"},
      {R"({"participantsCount": 2, "targetPoints": 0, "rubberbandingEffect": 1, "rewards": [{"rewards": []}, {"rewards": []}]})",
       "race.json: targetPoints: expected a whole number from 1"},
      {R"({"participantsCount": 2, "targetPoints": 10, "rewards": []})",
       "race.json: rubberbandingEffect: missing"},
  };
  for (const Case& c : cases) {
    const auto settings = RaceSettings::Parse(c.text);
    ASSERT_FALSE(settings.ok()) << c.text;
    EXPECT_EQ(settings.error().message.rfind(c.error, 0), 0u) << settings.error().message;
  }
}

TEST(RaceSettingsFile, TheShippedRaceAndTheDefaultsHaveAListPerParticipant) {
  // The directory comes from a macro that the build must define. The braces stand for the end
  // iterator, so the whole stream is read; a file that cannot be opened yields empty text.
  std::ifstream in(std::string(ZELVANOR_TEST_ASSETS) + "/" + RaceSettings::ResourceName);
  const auto shipped = RaceSettings::Parse(std::string((std::istreambuf_iterator<char>(in)), {}));
  ASSERT_TRUE(shipped.ok()) << shipped.error().message;
  for (const RaceSettings& s : {shipped.value(), RaceSettings::Defaults()})
    EXPECT_EQ(s._rewards.size(), static_cast<std::size_t>(s._participantsCount));
}

}  // namespace
}  // namespace progression
