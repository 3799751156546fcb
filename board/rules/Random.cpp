/*
 * Spreads a seed over a 55-slot table, mixes the table in four passes and then serves numbers from
 * it. A raw draw subtracts one slot from another and writes the result back, so later draws depend
 * on earlier ones. The ranged draw scales one raw draw.
 */
#include "board/rules/Random.h"

namespace board {

namespace {

constexpr std::int32_t kMBig = 2147483647;
constexpr std::int32_t kMSeed = 161803398;

constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

Random::Random(std::int32_t seed) {
  // INT32_MIN cannot be negated in 32 bits, so it takes kMBig instead; seeds 5 and -5 give the
  // same sequence.
  const std::int32_t sub = seed == INT32_MIN ? kMBig : (seed < 0 ? -seed : seed);
  std::int32_t mj = WrapSub(kMSeed, sub);
  seedArray_[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i from 1 to 54 fills slots 1 to 54 once each; i = 3 gives 63 %
    // 55 = 8.
    const int ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = WrapAdd(mk, kMBig);
    mj = seedArray_[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] = WrapAdd(seedArray_[i], kMBig);
    }
  }
}

std::int32_t Random::Next() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  std::int32_t v = WrapSub(seedArray_[inext_], seedArray_[inextp_]);
  if (v == kMBig) v = kMBig - 1;
  if (v < 0) v = WrapAdd(v, kMBig);
  seedArray_[inext_] = v;
  return v;
}

std::int32_t Random::Next(std::int32_t minValue, std::int32_t maxValue) {
  // An inverted range has no answer; its lower end is the documented default.
  // An empty range (a == b) still draws, so the sequence after it stays in step.
  if (minValue > maxValue) return minValue;
  // Subtracting in 64 bits keeps a span wider than INT32_MAX from overflowing.
  const double range = static_cast<double>(static_cast<std::int64_t>(maxValue) - minValue);
  const double sample = Next() * (1.0 / kMBig);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(minValue) +
                                   static_cast<std::int64_t>(sample * range));
}

}  // namespace board
