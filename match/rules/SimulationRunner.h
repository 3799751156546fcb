#pragma once

#include <cstdint>
#include <functional>

#include "board/rules/LevelRecipes.h"
#include "match/rules/BotSettings.h"
#include "match/rules/GameSimulator.h"
#include "match/rules/LevelStats.h"

namespace match::rules {

// A batch of simulated levels.
struct SimulationPlan {
  int fromLevel = 21;
  int toLevel = 100;
  int threads = 1;
  // Every game draws from its own generator, seeded from this, the level and
  // the game's number: the same seed gives the same results on any number of threads.
  std::uint64_t seed = 0;
  SimulatorSettings settings;  // settings.simulationsPerLevel games per level
};

struct SimulationProgress {
  int levelsDone = 0;
  int levelsTotal = 0;
  std::int64_t gamesDone = 0;
  std::int64_t gamesTotal = 0;
  double seconds = 0.0;  // since the run started
};

// Plays a plan's games on worker threads, each with its own simulator,
// evaluator and generator.
class SimulationRunner {
 public:
  // `onLevel` gets every level's tally in level order, on the calling thread,
  // as soon as that level and all before it are done; returning false stops
  // the run. `onProgress` (optional) is called on the calling thread about
  // every `progressSeconds`. Returns false when stopped.
  static bool Run(const board::LevelRecipes& recipes, const BotSettings& botSettings,
                  const SimulationPlan& plan, const std::function<bool(const LevelStats&)>& onLevel,
                  const std::function<void(const SimulationProgress&)>& onProgress = {},
                  double progressSeconds = 0.25);
};

}  // namespace match::rules
