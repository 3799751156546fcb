/*
 * Plays small batches of simulated games through SimulationRunner::Run and checks what comes back:
 * level order, game counts, repeatable results for a seed, early stopping and progress reports.
 * Plan fills in the inputs, RunPlan plays them to the end and collects what the listener receives,
 * and Same compares two such collections. The stop and progress tests call Run directly because
 * they need listeners of their own.
 */
#include "match/rules/SimulationRunner.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/rules/tests/GameData.h"

namespace match::rules {
namespace {

// The listener returns true each time, so the run goes to its end, and the vector keeps the levels
// in the order they were delivered.
std::vector<LevelStats> RunPlan(SimulationPlan plan) {
  std::vector<LevelStats> levels;
  const bool done = SimulationRunner::Run(testing::GameRecipes(), testing::GameBotSettings(), plan,
                                          [&](const LevelStats& stats) {
                                            levels.push_back(stats);
                                            return true;
                                          });
  // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, which this non-void
  // function cannot do.
  EXPECT_TRUE(done);
  return levels;
}

SimulationPlan Plan(int from, int to, int games, int threads, std::uint64_t seed) {
  SimulationPlan plan;
  plan.fromLevel = from;
  plan.toLevel = to;
  plan.threads = threads;
  plan.seed = seed;
  plan.settings.simulationsPerLevel = games;
  return plan;
}

bool Same(const std::vector<LevelStats>& a, const std::vector<LevelStats>& b) {
  // Checked first, so that b[i] below stays in range.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].LogLine() != b[i].LogLine() || a[i].totalScore != b[i].totalScore) return false;
  return true;
}

TEST(SimulationRunner, LevelsArriveInOrderWithAllTheirGames) {
  // Both ends of the range are played: 20 to 23 gives four levels.
  const auto levels = RunPlan(Plan(20, 23, 5, 3, 1));
  ASSERT_EQ(levels.size(), 4u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].level, 20 + static_cast<int>(i));
    EXPECT_EQ(levels[i].games, 5);
    EXPECT_LE(levels[i].playerWins, 5);
    EXPECT_GT(levels[i].maxScore, 0);
  }
}

TEST(SimulationRunner, TheSameSeedGivesTheSameResultsOnAnyNumberOfThreads) {
  // The single-threaded run is the reference for both the repeat and the four-thread run.
  const auto one = RunPlan(Plan(21, 22, 6, 1, 5));
  EXPECT_TRUE(Same(one, RunPlan(Plan(21, 22, 6, 1, 5))));
  EXPECT_TRUE(Same(one, RunPlan(Plan(21, 22, 6, 4, 5))));
  // Another seed plays other games.
  bool differs = false;
  // Tries seeds 6, 7 and 8 and stops at the first that differs, so one chance match does not fail
  // the test.
  for (std::uint64_t seed = 6; seed < 9 && !differs; ++seed)
    differs = !Same(one, RunPlan(Plan(21, 22, 6, 2, seed)));
  EXPECT_TRUE(differs);
}

TEST(SimulationRunner, FirstAndLastLevels) {
  const auto first = RunPlan(Plan(1, 1, 2, 2, 3));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].level, 1);
  const auto last = RunPlan(Plan(100, 100, 2, 2, 3));
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].level, 100);
}

TEST(SimulationRunner, StopsWhenTheListenerSaysSo) {
  int delivered = 0;
  const bool done = SimulationRunner::Run(testing::GameRecipes(), testing::GameBotSettings(),
                                          Plan(21, 30, 2, 2, 1), [&](const LevelStats&) {
                                            ++delivered;
                                            return false;
                                          });
  EXPECT_FALSE(done);
  EXPECT_EQ(delivered, 1);
}

TEST(SimulationRunner, ReportsProgress) {
  std::vector<SimulationProgress> reports;
  SimulationRunner::Run(
      testing::GameRecipes(), testing::GameBotSettings(), Plan(21, 23, 3, 2, 1),
      [](const LevelStats&) { return true; }, [&](const SimulationProgress& p) { reports.push_back(p); },
      0.0);
  // Must be an ASSERT: back() below is undefined on an empty vector.
  ASSERT_FALSE(reports.empty());
  for (const SimulationProgress& p : reports) {
    EXPECT_EQ(p.levelsTotal, 3);
    // 3 levels (21 to 23) of 3 games each.
    EXPECT_EQ(p.gamesTotal, 9);
    EXPECT_LE(p.gamesDone, 9);
  }
  EXPECT_EQ(reports.back().levelsDone, 3);
}

}  // namespace
}  // namespace match::rules
