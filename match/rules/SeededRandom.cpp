/*
 * A xorshift generator with 128 bits of state filled from one 64-bit seed, so equal seeds replay
 * equal sequences. Both Range forms spend one NextUInt draw, so an added or dropped call shifts
 * all later results. GameSeed derives a seed per level and game from one run seed.
 */
#include "match/rules/SeededRandom.h"

#include <algorithm>

#include "base/RandomRange.h"

namespace match::rules {

namespace {

// SplitMix64: spreads nearby seeds over the whole state space.
std::uint64_t Mix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void SeededRandom::Seed(std::uint64_t seed) {
  // Mix advances its argument, so the second call gives a different half of the state.
  const std::uint64_t a = Mix(seed);
  const std::uint64_t b = Mix(seed);
  s0_ = static_cast<std::uint32_t>(a);
  s1_ = static_cast<std::uint32_t>(a >> 32);
  s2_ = static_cast<std::uint32_t>(b);
  s3_ = static_cast<std::uint32_t>(b >> 32);
  if ((s0_ | s1_ | s2_ | s3_) == 0) s3_ = 1;  // the all-zero state would stick
}

std::uint32_t SeededRandom::NextUInt() {
  const std::uint32_t t = s0_ ^ (s0_ << 11);
  s0_ = s1_;
  s1_ = s2_;
  s2_ = s3_;
  s3_ = s3_ ^ (s3_ >> 19) ^ t ^ (t >> 8);
  return s3_;
}

float SeededRandom::Range(float a, float b) {
  // 23 bits onto [0, 1] so that both ends can come out.
  return base::FloatInRange(static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu), a, b);
}

int SeededRandom::Range(int a, int b) { return base::IntInRange(NextUInt(), a, b); }

std::uint64_t GameSeed(std::uint64_t runSeed, int level, int game) {
  std::uint64_t x = runSeed;
  // Level fills the high 32 bits, game the low: level 2, game 3 gives 0x200000003. The unsigned
  // cast keeps a negative game out of the level's half.
  const std::uint64_t salt = Mix(x) ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(level)) << 32) ^
                             static_cast<std::uint32_t>(game);
  x = salt;
  return Mix(x);
}

}  // namespace match::rules
