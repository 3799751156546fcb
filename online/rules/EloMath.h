#pragma once

#include <string>

namespace online {

// The Elo change of one result, in single precision as the rating has always been
// counted: E = 1 / (1 + 10^((opponent - own) / 400)), x = (score - E) * k, rounded
// to the nearest integer with halves to the even neighbour.
int EloDelta(int ownElo, int opponentElo, float score, int kFactor);
// 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
int RoundHalfToEven(double value);
// The log line of an Elo change: "ELO: 1220 (+20)", "ELO: 1180 (-20)", "ELO: 1200 (0)".
std::string EloLine(int elo, int delta);

}  // namespace online
