#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/rules/LevelRecipes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "match/rules/BotSettings.h"
#include "match/rules/GameSimulator.h"
#include "match/rules/LevelStats.h"

namespace match {

// The balancing tool in the scene: plays the rules' simulated games level by
// level from a routine, one game per frame (and a wait for the frame's end
// after every tenth), so the game stays responsive while it runs; logs each
// level's tally as it completes.
//   idle -> running (levelToStartSimulate + 1 .. lastLevel) -> done
class GameSimulator : public engine::Component {
 public:
  rules::SimulatorSettings settings;
  int lastLevel = 100;
  bool runOnStart = true;
  // Read from the assets when the scene did not give them.
  std::shared_ptr<const board::LevelRecipes> recipes;
  std::optional<rules::BotSettings> botSettings;

  void RunSimulations();
  bool IsRunning() const { return _run.running(); }
  const std::vector<rules::LevelStats>& Results() const { return _results; }
  int GamesPlayed() const { return _games; }

  void Start() override;

 private:
  engine::Routine Run();
  bool LoadData();

  engine::RoutineHandle _run;
  std::vector<rules::LevelStats> _results;
  int _games = 0;
};

}  // namespace match
