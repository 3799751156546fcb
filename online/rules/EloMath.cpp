/*
 * Works out a rating change in float and rounds it once, at the end.
 */
#include "online/rules/EloMath.h"

#include <cfenv>
#include <cmath>

namespace online {

int EloDelta(int ownElo, int opponentElo, float score, int kFactor) {
  // Equal ratings give 0.5, so a win with k 40 is +20; 400 points behind gives 1/11, so the same
  // win is +36.
  const float expected = 1.0f / (1.0f + std::pow(10.0f, static_cast<float>(opponentElo - ownElo) / 400.0f));
  const float change = (score - expected) * static_cast<float>(kFactor);
  return RoundHalfToEven(static_cast<double>(change));
}

int RoundHalfToEven(double value) {
  const int mode = std::fegetround();
  // nearbyint follows the current rounding mode, so it is set here and the caller's mode put back
  // afterwards.
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);
  std::fesetround(mode);
  return static_cast<int>(rounded);
}

std::string EloLine(int elo, int delta) {
  const std::string sign = delta > 0 ? "+" : "";
  return "ELO: " + std::to_string(elo) + " (" + sign + std::to_string(delta) + ")";
}

}  // namespace online
