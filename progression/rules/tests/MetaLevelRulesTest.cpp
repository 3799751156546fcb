/*
 * Checks the arithmetic of meta levels: which level is shown, what its objects cost, how progress
 * fills them, and which rewards completion brings. Progress is a share from 0 to 1 of the summed
 * object costs, and objects fill one after another in list order. MetaBuildStep turns a budget
 * into progress one step at a time; the caller feeds each result into the next step.
 * MetaPendingRewards carries rewards to text and back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "progression/rules/MetaBuildStep.h"
#include "progression/rules/MetaLevelRules.h"
#include "progression/rules/MetaPendingRewards.h"

namespace progression {
namespace {

using Level::MetaLevelRules;
using Level::MetaObjectType;
using Level::MetaRing;
using MetaLevel::MetaBuildStep;
using MetaLevel::MetaPendingRewards;

// With eight levels, index 12 is 9 past level 3, and 9 % 5 = 4 leads to level 7. With fewer than
// five levels all of them repeat, so 4 of 3 gives 1. An empty list or a negative index gives -1.
TEST(MetaLevelLoop, PastTheAuthoredLevelsTheLastFiveRepeat) {
  struct Case {
    int index, levels, shown;
  };
  // Eight levels: 0-2 once, then 3-7 over and over.
  for (const Case c : {Case{0, 8, 0},
                       {2, 8, 2},
                       {3, 8, 3},
                       {7, 8, 7},
                       {8, 8, 3},
                       {9, 8, 4},
                       {12, 8, 7},
                       {13, 8, 3},
                       {0, 5, 0},
                       {5, 5, 0},
                       {11, 5, 1},
                       {4, 3, 1},
                       {0, 0, -1},
                       {-1, 8, -1}})
    EXPECT_EQ(MetaLevelRules::MapLevel(c.index, c.levels), c.shown) << c.index << " of " << c.levels;
}

// The cost is a base of 20, 100 or 200 times level + 1, with the level capped at 5. Island at
// level 6 therefore costs 200 * 6 = 1200, not 1400.
TEST(MetaObjectCost, GrowsWithTheLevelUpToTheSixth) {
  struct Case {
    MetaObjectType type;
    int level, cost;
  };
  for (const Case c : {Case{MetaObjectType::Small, 0, 20},
                       {MetaObjectType::Small, 1, 40},
                       {MetaObjectType::Small, 4, 100},
                       {MetaObjectType::Small, 5, 120},
                       {MetaObjectType::Small, 9, 120},
                       {MetaObjectType::CarHouseBuilding, 0, 100},
                       {MetaObjectType::CarHouseBuilding, 3, 400},
                       {MetaObjectType::CarHouseBuilding, 7, 600},
                       {MetaObjectType::Island, 0, 200},
                       {MetaObjectType::Island, 2, 600},
                       {MetaObjectType::Island, 6, 1200}})
    EXPECT_EQ(MetaLevelRules::ObjectCost(c.type, c.level), c.cost) << c.level;
}

TEST(MetaFill, EachObjectShowsItsShareOfTheBuiltAmount) {
  const std::vector<int> costs{20, 100, 200};  // 320 in all
  EXPECT_EQ(MetaLevelRules::Fills(costs, 0), (std::vector<float>{0, 0, 0}));
  // 100 built: the small object full, 80 of the house's 100.
  const auto oneStep = MetaLevelRules::Fills(costs, 100.0f / 320.0f);
  EXPECT_FLOAT_EQ(oneStep[0], 1);
  EXPECT_FLOAT_EQ(oneStep[1], 0.8f);
  EXPECT_FLOAT_EQ(oneStep[2], 0);
  // 220 built: half the island.
  EXPECT_FLOAT_EQ(MetaLevelRules::Fills(costs, 220.0f / 320.0f)[2], 0.5f);
  EXPECT_EQ(MetaLevelRules::Fills(costs, 1), (std::vector<float>{1, 1, 1}));
}

TEST(MetaFill, ANoteLandsOnTheObjectTheBuiltAmountReaches) {
  const std::vector<int> costs{20, 100, 200};
  EXPECT_EQ(MetaLevelRules::TargetObject(costs, 10.0f / 320.0f), 0);
  // An object's range includes its upper end, so 20 built still belongs to object 0 and only more
  // than that reaches object 1.
  EXPECT_EQ(MetaLevelRules::TargetObject(costs, 20.0f / 320.0f), 0);  // exactly full still lands there
  EXPECT_EQ(MetaLevelRules::TargetObject(costs, 100.0f / 320.0f), 1);
  EXPECT_EQ(MetaLevelRules::TargetObject(costs, 200.0f / 320.0f), 2);
  EXPECT_EQ(MetaLevelRules::TargetObject(costs, 1), 2);
  // An empty cost list also gives index 0, so the result alone doesn't prove that such an object
  // exists.
  EXPECT_EQ(MetaLevelRules::TargetObject({}, 0.5f), 0);
}

TEST(MetaFill, PastLevelsShowFullAndFutureOnesEmpty) {
  // The arguments are the level shown, the level being built and its progress; only when the two
  // levels match does the progress count.
  EXPECT_EQ(MetaLevelRules::ShownProgress(1, 3, 0.4f), 1);
  EXPECT_EQ(MetaLevelRules::ShownProgress(3, 3, 0.4f), 0.4f);
  EXPECT_EQ(MetaLevelRules::ShownProgress(4, 3, 0.4f), 0);
}

TEST(MetaRewards, RingsByTheCompletedIndex) {
  struct Case {
    int completed;
    std::vector<MetaRing> rings;
  };
  // The second number of a ring follows the index modulo 3: 4, then 5, then both. The first is 1
  // for indices 0 to 2 and 2 from 3 on. Index 11 leaves 2, so it brings both rings, and -1 brings
  // none.
  const std::vector<Case> cases{
      {0, {{1, 4}}},         {1, {{1, 5}}}, {2, {{1, 4}, {1, 5}}}, {3, {{2, 4}}},          {4, {{2, 5}}},
      {5, {{2, 4}, {2, 5}}}, {6, {{2, 4}}}, {7, {{2, 5}}},         {11, {{2, 4}, {2, 5}}}, {-1, {}}};
  for (const Case& c : cases) EXPECT_EQ(MetaLevelRules::Rings(c.completed), c.rings) << c.completed;
  EXPECT_EQ(MetaPendingRewards::For(5).coins, 25);
}

// One press with a budget of 1000 on a level costing 1000 in all.
TEST(MetaBuildStepTest, APressSpendsHalfTheBudgetPerStepThenTheRest) {
  const std::vector<int> costs{200, 400, 400};
  MetaBuildStep state{1000, 0};
  // Each step builds 100 of the 1000, whatever it spends. Halving runs 500, 250, 125, 62.5; the
  // remaining 62.5 is less than one step's 100, so the fifth step takes it whole.
  const std::vector<float> budgets{500, 250, 125, 62.5f, 0};
  for (std::size_t i = 0; i < budgets.size(); ++i) {
    const auto out = state.Take(costs);
    ASSERT_TRUE(out.taken) << i;
    EXPECT_FLOAT_EQ(out.budget, budgets[i]) << i;
    EXPECT_NEAR(out.progress, 0.1f * static_cast<float>(i + 1), 1e-5f) << i;
    EXPECT_EQ(out.lastOfBudget, i == 4) << i;  // only the step that spends the last 62.5
    EXPECT_FALSE(out.completed);
    // The next step starts from the budget and progress just returned; Take is given only the
    // costs.
    state = {out.budget, out.progress};
  }
  const auto after = state.Take(costs);
  EXPECT_FALSE(after.taken);
  // The flag is also set when nothing was taken, so it can't serve alone as a sign that a step
  // happened.
  EXPECT_TRUE(after.lastOfBudget);
}

TEST(MetaBuildStepTest, TheStepThatFillsTheLevelCompletesItAndClearsTheBudget) {
  // One step adds 100 / 1000 = 0.1, and 0.95 + 0.1 would pass 1. Progress stops at exactly 1, and
  // the budget left over is dropped rather than carried into another level.
  const MetaBuildStep state{5000, 0.95f};
  const auto out = state.Take({100, 900});
  EXPECT_TRUE(out.completed);
  EXPECT_EQ(out.progress, 1);
  EXPECT_EQ(out.budget, 0);
  EXPECT_EQ(out.target, 1);
}

TEST(MetaBuildStepTest, TunedValuesSetTheShareSpentAndTheAmountBuilt) {
  // A quarter of 400 per step, 50 of the level's 500 built each time.
  const MetaBuildStep state{400, 0, 50, 0.25f};
  // The share applies to the budget, 400 * 0.25 = 100, while the progress comes from the built
  // amount, 50 / 500 = 0.1.
  const auto out = state.Take({500});
  EXPECT_FLOAT_EQ(out.spent, 100);
  EXPECT_FLOAT_EQ(out.budget, 300);
  EXPECT_FLOAT_EQ(out.progress, 0.1f);
  // Below one step's 50 the rest goes at once.
  const auto last = MetaBuildStep{40, 0.1f, 50, 0.25f}.Take({500});
  EXPECT_TRUE(last.lastOfBudget);
  EXPECT_FLOAT_EQ(last.spent, 40);
  EXPECT_FLOAT_EQ(last.progress, 0.2f);
}

TEST(MetaPendingRewardsTest, ReadsBackWhatItWrote) {
  MetaPendingRewards rewards;
  rewards.entries.push_back(MetaPendingRewards::For(2));
  // This entry is written by hand with 0 coins, unlike the 25 of For(5), so the comparison shows
  // that stored values come back as they were saved.
  rewards.entries.push_back({7, 0, {{2, 5}}});
  const auto read = MetaPendingRewards::Parse(rewards.ToText());
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value().entries, rewards.entries);
  // Empty text means no pending rewards and is not an error.
  EXPECT_TRUE(MetaPendingRewards::Parse("").value().Empty());
}

TEST(MetaPendingRewardsTest, RefusesDamagedText) {
  // In order: an unclosed object, an object in place of the list, an entry that is no object,
  // missing rings, a ring starting with 7, a negative level, a ring with one number, and an
  // unknown key.
  for (const char* text :
       {"{", "{}", "[1]", R"([{"level":1,"coins":25}])", R"([{"level":1,"coins":25,"rings":[[7,4]]}])",
        R"([{"level":-1,"coins":25,"rings":[]}])", R"([{"level":1,"coins":25,"rings":[[1]]}])",
        R"([{"level":1,"coins":25,"rings":[],"more":0}])"})
    EXPECT_FALSE(MetaPendingRewards::Parse(text).ok()) << text;
}

}  // namespace
}  // namespace progression
