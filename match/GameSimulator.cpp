/*
 * Plays simulated games level by level and gathers statistics for each level. RunSimulations loads
 * the data, resets the results and starts Run, which spreads the games over frames.
 */
#include "match/GameSimulator.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "match/EngineRandomSource.h"

namespace match {

void GameSimulator::Start() {
  if (runOnStart) RunSimulations();
}

bool GameSimulator::LoadData() {
  // Data already held is kept, so a later run does not parse it again.
  if (!recipes) {
    const auto text = engine::Resources::LoadText("levels.json");
    // A failed load becomes a failed parse result, so one check below covers both.
    auto parsed = text.ok() ? board::LevelRecipes::Parse(text.value(), "levels.json")
                            : base::Result<board::LevelRecipes>(text.error());
    if (!parsed.ok()) {
      engine::Log::Error("Game simulator: " + parsed.error().message);
      return false;
    }
    recipes = std::make_shared<const board::LevelRecipes>(std::move(parsed).value());
  }
  if (!botSettings) {
    const auto text = engine::Resources::LoadText("bot.json");
    auto parsed = text.ok() ? rules::BotSettings::Parse(text.value(), "bot.json")
                            : base::Result<rules::BotSettings>(text.error());
    if (!parsed.ok()) {
      engine::Log::Error("Game simulator: " + parsed.error().message);
      return false;
    }
    botSettings = std::move(parsed).value();
  }
  return true;
}

void GameSimulator::RunSimulations() {
  // An earlier run would otherwise keep adding to the results cleared below.
  if (_run.running()) StopRoutine(_run);
  if (!LoadData()) return;
  _results.clear();
  _games = 0;
  _run = StartRoutine(Run());
}

engine::Routine GameSimulator::Run() {
  EngineRandomSource random;
  rules::GameSimulator simulator(*botSettings, settings, random);
  // Starts one above the setting: a value of 4 begins at level 5. lastLevel itself is included.
  for (int level = settings.levelToStartSimulate + 1; level <= lastLevel; ++level) {
    const rules::GameSimulator::Level prepared =
        rules::GameSimulator::PrepareLevel(*recipes, *botSettings, settings, level);
    rules::LevelStats stats;
    stats.level = level;
    for (int i = 0; i < settings.simulationsPerLevel; ++i) {
      stats.Add(simulator.PlayGame(prepared));
      ++_games;
      // One game per frame lets the engine keep running; games 0, 10, 20 and so on also wait for
      // the frame's end.
      co_await engine::NextFrame{};
      if (i % 10 == 0) co_await engine::EndOfFrame{};
    }
    engine::Log::Info(stats.LogLine());
    // Added once the level is complete, so a stopped run leaves no partial entry, though _games
    // has counted its games.
    _results.push_back(stats);
  }
}

}  // namespace match
