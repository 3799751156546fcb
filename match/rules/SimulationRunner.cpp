/*
 * Plays a range of levels on worker threads while the calling thread hands out finished tallies
 * and progress. Workers claim game numbers from one atomic counter, play each game from its own
 * derived seed and add the result to its level's tally under a mutex. Batch holds this shared
 * state; the calling thread alternates between waiting for the next level in order and reporting.
 * The workers refer to the batch and the caller's arguments, so they are joined before Run
 * returns.
 */
#include "match/rules/SimulationRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "match/rules/SeededRandom.h"

namespace match::rules {

namespace {

// What the workers share: the next game to play and the levels' tallies.
class Batch {
 public:
  // stats_ takes its size from levels_, which works because levels_ is declared, and so
  // initialized, first.
  Batch(std::vector<GameSimulator::Level> levels, int gamesPerLevel)
      : levels_(std::move(levels)), gamesPerLevel_(gamesPerLevel), stats_(levels_.size()) {
    for (std::size_t i = 0; i < levels_.size(); ++i) stats_[i].level = levels_[i].level;
  }

  std::int64_t GamesTotal() const { return static_cast<std::int64_t>(levels_.size()) * gamesPerLevel_; }

  // Game numbers run through the levels in turn: with 1000 games per level, number 2500 is game
  // 500 of level index 2.
  void Work(const BotSettings& botSettings, const SimulationPlan& plan) {
    SeededRandom random;
    GameSimulator simulator(botSettings, plan.settings, random);
    for (;;) {
      if (stop_.load(std::memory_order_relaxed)) return;
      const std::int64_t next = next_.fetch_add(1, std::memory_order_relaxed);
      // With zero games per level the total is 0, so this return also keeps the division below
      // from dividing by zero.
      if (next >= GamesTotal()) return;
      const auto levelIndex = static_cast<std::size_t>(next / gamesPerLevel_);
      const int game = static_cast<int>(next % gamesPerLevel_);
      const GameSimulator::Level& level = levels_[levelIndex];
      random.Seed(GameSeed(plan.seed, level.level, game));
      const GameSimulator::Game result = simulator.PlayGame(level);
      Record(levelIndex, result);
    }
  }

  void Stop() { stop_.store(true); }

  // Waits until a level is complete or the time is up; hands out the levels
  // that are now complete in order.
  template <class OnLevel>
  bool Deliver(std::chrono::duration<double> wait, OnLevel&& onLevel) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] { return Complete(delivered_); });
    while (Complete(delivered_)) {
      // The copy lets the lock go during the callback, so a slow callback does not hold up workers
      // in Record.
      const LevelStats stats = stats_[delivered_++];
      lock.unlock();
      if (!onLevel(stats)) return false;
      lock.lock();
    }
    return true;
  }

  bool AllDelivered() const {
    std::lock_guard lock(mutex_);
    return delivered_ == levels_.size();
  }
  int LevelsDone() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(delivered_);
  }
  std::int64_t GamesDone() const { return gamesDone_.load(std::memory_order_relaxed); }

 private:
  // The bound comes first because delivered_ equals the level count once everything is handed out.
  bool Complete(std::size_t index) const {
    return index < levels_.size() && stats_[index].games == gamesPerLevel_;
  }

  // Adding and comparing under one lock lets exactly one worker see the level reach its count and
  // wake the waiting thread.
  void Record(std::size_t levelIndex, const GameSimulator::Game& result) {
    bool levelDone = false;
    {
      std::lock_guard lock(mutex_);
      stats_[levelIndex].Add(result);
      levelDone = stats_[levelIndex].games == gamesPerLevel_;
    }
    gamesDone_.fetch_add(1, std::memory_order_relaxed);
    if (levelDone) changed_.notify_all();
  }

  const std::vector<GameSimulator::Level> levels_;
  const int gamesPerLevel_;
  std::atomic<std::int64_t> next_{0};
  std::atomic<std::int64_t> gamesDone_{0};
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<LevelStats> stats_;
  std::size_t delivered_ = 0;
};

}  // namespace

bool SimulationRunner::Run(const board::LevelRecipes& recipes, const BotSettings& botSettings,
                           const SimulationPlan& plan, const std::function<bool(const LevelStats&)>& onLevel,
                           const std::function<void(const SimulationProgress&)>& onProgress,
                           double progressSeconds) {
  std::vector<GameSimulator::Level> levels;
  for (int level = plan.fromLevel; level <= plan.toLevel; ++level)
    levels.push_back(GameSimulator::PrepareLevel(recipes, botSettings, plan.settings, level));
  const int levelsTotal = static_cast<int>(levels.size());
  Batch batch(std::move(levels), std::max(plan.settings.simulationsPerLevel, 0));

  const auto start = std::chrono::steady_clock::now();
  // Declared after batch, so the threads are joined before it is destroyed, also when a callback
  // throws.
  std::vector<std::jthread> workers;
  const int threads = std::max(plan.threads, 1);
  for (int t = 0; t < threads; ++t) workers.emplace_back([&] { batch.Work(botSettings, plan); });

  bool completed = true;
  while (!batch.AllDelivered()) {
    if (!batch.Deliver(std::chrono::duration<double>(progressSeconds), onLevel)) {
      completed = false;
      // Without this, joining the workers would wait for the whole remaining batch; with it each
      // worker quits at its next check.
      batch.Stop();
      break;
    }
    if (onProgress) {
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      onProgress({batch.LevelsDone(), levelsTotal, batch.GamesDone(), batch.GamesTotal(), elapsed.count()});
    }
  }
  workers.clear();  // joins
  return completed;
}

}  // namespace match::rules
