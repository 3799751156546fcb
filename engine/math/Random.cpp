/*
 * Produces random numbers and shapes from one shared four-word state. Every draw goes through
 * NextUInt and advances that state, so a repeatable sequence depends on the number and order of
 * calls as well as on the seed.
 */
#include "engine/math/Random.h"

#include <chrono>
#include <cmath>

#include "base/RandomRange.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

Random::State Seeded(std::uint32_t seed) {
  // Each word follows from the one before by the usual linear-congruential spread.
  Random::State s;
  s.s0 = seed;
  // Seed 0 gives 1 here, so a seeded state is never all zero.
  s.s1 = s.s0 * 1812433253u + 1u;
  s.s2 = s.s1 * 1812433253u + 1u;
  s.s3 = s.s2 * 1812433253u + 1u;
  return s;
}

Random::State& Current() {
  // Seeded from the clock on first use, so runs differ unless InitState or SetState is called.
  static Random::State state =
      Seeded(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return state;
}

}  // namespace

void Random::InitState(int seed) { Current() = Seeded(static_cast<std::uint32_t>(seed)); }

Random::State Random::state() { return Current(); }

void Random::SetState(const State& s) { Current() = s; }

std::uint32_t Random::NextUInt() {
  State& s = Current();
  std::uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) s.s3 = 1;  // the all-zero state would stick
  return s.s3;
}

float Random::value() {
  // 23 bits mapped onto [0, 1] so that both 0 and 1 can come out.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float a, float b) { return base::FloatInRange(value(), a, b); }

int Random::Range(int a, int b) { return base::IntInRange(NextUInt(), a, b); }

Vector2 Random::insideUnitCircle() {
  const float angle = Range(0.0f, 2.0f * Mathf::PI);
  // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
  // gives radius 0.5.
  const float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
  // Equal slices of height cover equal areas of a sphere, so an even z gives even coverage.
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 2.0f * Mathf::PI);
  const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius: a draw of 0.125 gives 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
  return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
