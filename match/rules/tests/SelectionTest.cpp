#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/rules/ScoreCalculator.h"
#include "match/rules/tests/ScriptedRandom.h"

namespace match::rules {
namespace {

// Evaluations with the given qualities, best first; each move is named by its start node.
std::vector<MoveEvaluation> Ranked(const std::vector<float>& qualities) {
  std::vector<MoveEvaluation> list;
  int node = 0;
  for (float q : qualities) {
    MoveEvaluation e;
    e.Move = Move(node++, 99, 0);
    e.Quality = q;
    list.push_back(e);
  }
  return list;
}

std::vector<Move> WithDifferences(std::initializer_list<std::int64_t> differences) {
  std::vector<Move> moves;
  int node = 0;
  for (std::int64_t d : differences) moves.emplace_back(node++, 99, d);
  return moves;
}

struct Selection {
  int level;
  std::int64_t diff;
  std::vector<float> qualities;
  int draw;         // what the generator answers
  int bound;        // the integer range asked for: [0, bound); 0 for no draw
  int chosenStart;  // the chosen move's start node
};

TEST(SelectMoveByDifficulty, RangesByLevelAndLead) {
  const std::vector<float> ten{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
  const std::vector<float> five{100, 50, -40, -50, -60};
  const Selection cases[] = {
      // Far behind: the level rises by 2, at most to 4 (the best).
      {3, -101, five, 0, 0, 0},
      {1, -101, ten, 0, 2, 0},  // level 3, behind: ceil(10 x 0.2)
      // Behind: the low levels rise by 1, and qualities of -50 or less go.
      {3, -1, five, 0, 1, 0},  // three entries stay: ceil(3 x 0.2) = 1
      {1, -5, ten, 3, 4, 3},   // level 2, behind: ceil(10 x 0.4)
      {2, -50, ten, 1, 2, 1},  // level 3, behind
      {0, -5, ten, 6, 7, 6},   // level 1, behind: ceil(10 x 0.7)
      // Level or ahead: nothing changes.
      {0, 0, ten, 9, 10, 9},
      {1, 0, ten, 7, 8, 7},
      {2, 0, ten, 5, 6, 5},
      {3, 0, ten, 3, 4, 3},
      {3, 0, five, 1, 2, 1},  // 5 x 0.4 is 2 in single precision, not a hair above
      {3, 7, {100}, 0, 1, 0},
      {4, 0, ten, 0, 0, 0},
      {5, 0, ten, 0, 0, 0},
      {-1, 0, ten, 0, 0, 0},
  };
  for (const Selection& c : cases) {
    testing::ScriptedRandom random;
    random.ints = {c.draw};
    ScoreCalculator calc(random);
    std::vector<MoveEvaluation> sorted = Ranked(c.qualities);
    const auto chosen = calc.SelectMoveByDifficulty(sorted, c.level, c.diff);
    const std::string name = "level " + std::to_string(c.level) + " diff " + std::to_string(c.diff);
    ASSERT_TRUE(chosen) << name;
    EXPECT_EQ(chosen->StartNode, c.chosenStart) << name;
    if (c.bound == 0) {
      EXPECT_TRUE(random.intCalls.empty()) << name;
    } else {
      ASSERT_EQ(random.intCalls.size(), 1u) << name;
      EXPECT_EQ(random.intCalls[0], (std::pair{0, c.bound})) << name;
    }
  }
}

TEST(SelectMoveByDifficulty, LevelThreeLogsItsRange) {
  testing::ScriptedRandom random;
  random.ints = {1};
  std::vector<std::string> log;
  ScoreCalculator calc(random, [&](std::string_view line) { log.emplace_back(line); });
  auto sorted = Ranked({100, 90, 80, 70, 60});
  calc.SelectMoveByDifficulty(sorted, 3, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"range : 2", "random : 1"}));
}

TEST(SelectMoveByDifficulty, FilterKeepsEverythingWhenNothingQualifies) {
  testing::ScriptedRandom random;
  random.ints = {0};
  ScoreCalculator calc(random);
  auto sorted = Ranked({-50, -60, -70, -80});
  calc.SelectMoveByDifficulty(sorted, 3, -1);
  EXPECT_EQ(random.intCalls.at(0), (std::pair{0, 1}));  // ceil(4 x 0.2)
  // With entries above the floor the rest are dropped from the list.
  auto mixed = Ranked({10, -49, -50, -51, 20});
  random.ints = {0};
  calc.SelectMoveByDifficulty(mixed, 0, 0);  // no filter when level or ahead
  EXPECT_EQ(random.intCalls.at(1), (std::pair{0, 5}));
  EXPECT_FALSE(calc.SelectMoveByDifficulty({}, 3, 0));
}

TEST(HumanLikeSelect, WeightsFallOffWithTheTemperature) {
  const float second = std::exp(-10.0f);  // a gap of 30 at temperature 3
  {
    testing::ScriptedRandom random;
    random.floats = {1.0f + second / 2};
    ScoreCalculator calc(random);
    const auto chosen = calc.HumanLikeSelect(Ranked({100, 70}), 3);
    EXPECT_EQ(chosen->StartNode, 1);
    ASSERT_EQ(random.floatCalls.size(), 1u);
    EXPECT_FLOAT_EQ(random.floatCalls[0].first, 0.0f);
    EXPECT_FLOAT_EQ(random.floatCalls[0].second, 1.0f + second);
  }
  {
    testing::ScriptedRandom random;
    random.floats = {1.0f};  // the running sum reaches r at the first entry
    ScoreCalculator calc(random);
    EXPECT_EQ(calc.HumanLikeSelect(Ranked({100, 70}), 3)->StartNode, 0);
  }
  {
    testing::ScriptedRandom random;
    random.floats = {5.0f};  // beyond every sum: the first
    ScoreCalculator calc(random);
    EXPECT_EQ(calc.HumanLikeSelect(Ranked({100, 100, 100}), 3)->StartNode, 0);
  }
  {
    testing::ScriptedRandom random;
    random.floats = {1.5f};  // equal qualities share the draw evenly
    ScoreCalculator calc(random);
    EXPECT_EQ(calc.HumanLikeSelect(Ranked({100, 100, 100}), 300)->StartNode, 1);
  }
  testing::ScriptedRandom random;
  ScoreCalculator calc(random);
  EXPECT_FALSE(calc.HumanLikeSelect({}, 3));
  EXPECT_EQ(calc.HumanLikeSelect(Ranked({5}), 3)->StartNode, 0);
  EXPECT_TRUE(random.floatCalls.empty());  // a single entry needs no draw
}

TEST(FilterMinimumFloor, DropsWhatFallsTooFarBelowTheBest) {
  auto list = Ranked({1000, 700, 600, 500, 499, 400});
  EXPECT_EQ(ScoreCalculator::FilterMinimumFloor(list, 500), 4u);
  EXPECT_EQ(list[3].Quality, 500);  // exactly at the floor stays
  auto single = Ranked({-1000});
  EXPECT_EQ(ScoreCalculator::FilterMinimumFloor(single, 500), 1u);
  auto unsorted = Ranked({1000, 100, 900});
  EXPECT_EQ(ScoreCalculator::FilterMinimumFloor(unsorted, 500), 2u);
  EXPECT_EQ(unsorted[1].Quality, 900);
}

TEST(ChooseWeakMove, PicksAmongTheWorstForTheBot) {
  testing::ScriptedRandom random;
  random.ints = {3, 0};
  ScoreCalculator calc(random);
  auto moves = WithDifferences({-50, 30, 10, 20, -10});
  EXPECT_EQ(calc.ChooseWeakMove(moves, 0.8f)->AfterMoveDifference, -10);
  EXPECT_EQ(random.intCalls.at(0), (std::pair{0, 4}));
  EXPECT_EQ(calc.ChooseWeakMove(moves, 0.5f)->AfterMoveDifference, 30);
  EXPECT_EQ(random.intCalls.at(1), (std::pair{0, 3}));
  std::vector<Move> none;
  EXPECT_FALSE(calc.ChooseWeakMove(none, 0.8f));
}

TEST(ChooseLegacyMove, BestLineThatKeepsTheLeadBelowTheThreshold) {
  testing::ScriptedRandom random;
  ScoreCalculator calc(random);
  auto moves = WithDifferences({-20, 5, 0, 15, 30});
  // Threshold 0: the best line after which the bot is still strictly behind.
  EXPECT_EQ(calc.ChooseLegacyMove(moves, 0)->AfterMoveDifference, 5);
  EXPECT_EQ(calc.ChooseLegacyMove(moves, 10)->AfterMoveDifference, 0);
  EXPECT_EQ(calc.ChooseLegacyMove(moves, 21)->AfterMoveDifference, -20);
  EXPECT_TRUE(random.intCalls.empty());
  // None qualifies: a random one of the weaker half.
  random.ints = {4};
  EXPECT_EQ(calc.ChooseLegacyMove(moves, -30)->AfterMoveDifference, 30);
  EXPECT_EQ(random.intCalls.at(0), (std::pair{2, 5}));
  auto ahead = WithDifferences({0, -5, -20});
  random.ints = {2};
  EXPECT_EQ(calc.ChooseLegacyMove(ahead, 0)->AfterMoveDifference, 0);
  EXPECT_EQ(random.intCalls.at(1), (std::pair{1, 3}));
  std::vector<Move> none;
  EXPECT_FALSE(calc.ChooseLegacyMove(none, 0));
}

TEST(ChooseLegacyMoveForPlayer, PicksAmongTheBestShare) {
  testing::ScriptedRandom random;
  std::vector<std::string> log;
  ScoreCalculator calc(random, [&](std::string_view line) { log.emplace_back(line); });
  std::vector<Move> twelve;
  for (int i = 0; i < 12; ++i) twelve.emplace_back(i, 99, 100 - i);
  random.ints = {1};
  // 20 % of 12 is 2.4: one of the two best for the human.
  EXPECT_EQ(calc.ChooseLegacyMoveForPlayer(twelve, 20)->AfterMoveDifference, 90);
  EXPECT_EQ(random.intCalls.at(0), (std::pair{0, 2}));
  // Fewer than one: the best, without a draw.
  auto four = WithDifferences({3, 1, 2, 4});
  EXPECT_EQ(calc.ChooseLegacyMoveForPlayer(four, 20)->AfterMoveDifference, 1);
  EXPECT_EQ(random.intCalls.size(), 1u);
  // All equal: any of them.
  auto equal = WithDifferences({7, 7, 7});
  random.ints = {2};
  EXPECT_EQ(calc.ChooseLegacyMoveForPlayer(equal, 1)->StartNode, 2);
  EXPECT_EQ(random.intCalls.at(1), (std::pair{0, 3}));
  EXPECT_EQ(log, (std::vector<std::string>{"random move for player"}));
  // The hint's share of 1 %: the best below 100 lines.
  std::vector<Move> many;
  for (int i = 0; i < 99; ++i) many.emplace_back(i, 99, i);
  EXPECT_EQ(calc.ChooseLegacyMoveForPlayer(many, 1)->AfterMoveDifference, 0);
  EXPECT_EQ(random.intCalls.size(), 2u);
  std::vector<Move> none;
  EXPECT_FALSE(calc.ChooseLegacyMoveForPlayer(none, 20));
}

TEST(ChooseLegacyMoveForPlayerOnHintTutorial, OnlyWhenSomeLineIsBetter) {
  auto equal = WithDifferences({7, 7});
  EXPECT_FALSE(ScoreCalculator::ChooseLegacyMoveForPlayerOnHintTutorial(equal));
  auto mixed = WithDifferences({7, -3, 5});
  EXPECT_EQ(ScoreCalculator::ChooseLegacyMoveForPlayerOnHintTutorial(mixed)->AfterMoveDifference, -3);
  std::vector<Move> none;
  EXPECT_FALSE(ScoreCalculator::ChooseLegacyMoveForPlayerOnHintTutorial(none));
}

}  // namespace
}  // namespace match::rules
