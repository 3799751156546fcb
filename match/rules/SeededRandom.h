#pragma once

#include <cstdint>

#include "match/rules/RandomSource.h"

namespace match::rules {

// A small xorshift128 generator whose whole sequence follows from its seed, for
// the simulator's worker threads (the game uses the engine's global generator).
// Draws have the same shape as the engine's: floats in [a, b] with both ends
// reachable, integers in [a, b).
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed = 0) { Seed(seed); }

  void Seed(std::uint64_t seed);

  float Range(float a, float b) override;
  int Range(int a, int b) override;

  std::uint32_t NextUInt();

 private:
  std::uint32_t s0_ = 0, s1_ = 0, s2_ = 0, s3_ = 0;
};

// Mixes a run's seed with a level and a game number into the seed of one game,
// so that a game's draws do not depend on which thread plays it or when.
std::uint64_t GameSeed(std::uint64_t runSeed, int level, int game);

}  // namespace match::rules
