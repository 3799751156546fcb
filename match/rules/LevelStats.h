#pragma once

#include <cstdint>
#include <string>

#include "match/rules/GameSimulator.h"

namespace match::rules {

// The simulator's tally of one level: the human's wins, the largest final
// stack and the sum of both final stacks over the level's games.
struct LevelStats {
  int level = 0;
  int games = 0;
  int playerWins = 0;
  std::int64_t maxScore = 0;
  std::int64_t totalScore = 0;  // stops at the 64-bit limit

  void Add(const GameSimulator::Game& game);
  void Merge(const LevelStats& other);

  // Wins / games x 100 in single precision; 0 with no games.
  float WinRate() const;
  // totalScore / (2 x games) in integer division; 0 with no games.
  std::int64_t AverageScore() const;
  // "Simulation complete. Level Number : 21 Player win rate: 45.3% Max score : 812 Average Score : 301"
  std::string LogLine() const;
};

// A float with one decimal, halves away from zero, as the log shows rates.
std::string FormatOneDecimal(float value);

}  // namespace match::rules
