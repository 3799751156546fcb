/*
 * Tallies the simulated games of one level and turns the totals into a log line. Add counts single
 * games and Merge joins two partial tallies. The rate, the average and the text are computed from
 * the raw totals on demand, so nothing derived has to be merged.
 */
#include "match/rules/LevelStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/rules/MoneyMath.h"

namespace match::rules {

void LevelStats::Add(const GameSimulator::Game& game) {
  ++games;
  maxScore = std::max({maxScore, game.playerScore, game.botScore});
  totalScore = SaturatingAdd(totalScore, SaturatingAdd(game.playerScore, game.botScore));
  if (game.PlayerWon()) ++playerWins;
}

void LevelStats::Merge(const LevelStats& other) {
  // `level` stays as it is, so both tallies should belong to the same level.
  games += other.games;
  playerWins += other.playerWins;
  maxScore = std::max(maxScore, other.maxScore);
  totalScore = SaturatingAdd(totalScore, other.totalScore);
}

float LevelStats::WinRate() const {
  if (games == 0) return 0.0f;
  return static_cast<float>(playerWins) / static_cast<float>(games) * 100.0f;
}

std::int64_t LevelStats::AverageScore() const {
  const std::int64_t divisor = 2 * static_cast<std::int64_t>(games);
  return divisor == 0 ? 0 : totalScore / divisor;
}

std::string LevelStats::LogLine() const {
  return "Simulation complete. Level Number : " + std::to_string(level) +
         " Player win rate: " + FormatOneDecimal(WinRate()) + "%" +
         " Max score : " + std::to_string(maxScore) + " Average Score : " + std::to_string(AverageScore());
}

std::string FormatOneDecimal(float value) {
  // Must precede the digit work, since these values print without a decimal point to find.
  if (!std::isfinite(value)) return value != value ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
  // The float's exact decimal expansion, rounded by hand: printf would round
  // an exact half to even (6.25 to 6.2) where the log rounds it away (6.3).
  char digits[400];
  // A float needs at most 149 decimals, so 160 show it exactly; with up to 39 digits before the
  // point the text fits the buffer.
  std::snprintf(digits, sizeof digits, "%.160f", static_cast<double>(std::fabs(value)));
  std::string text(digits);
  const std::size_t point = text.find('.');
  const bool roundUp = text[point + 2] >= '5';
  std::string kept = text.substr(0, point) + text.substr(point + 1, 1);  // the digits of value x 10
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    // Carries through trailing nines: 9.96 keeps 99, becomes 00, gains a leading 1 and prints as
    // 10.0.
    for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
    if (i < 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[static_cast<std::size_t>(i)];
  }
  std::string result = kept.substr(0, kept.size() - 1) + "." + kept.substr(kept.size() - 1);
  const bool zero = std::all_of(kept.begin(), kept.end(), [](char c) { return c == '0'; });
  // -0.04 rounds to 0.0 and drops its sign.
  return std::signbit(value) && !zero ? "-" + result : result;
}

}  // namespace match::rules
