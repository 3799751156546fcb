#pragma once

#include "engine/math/Random.h"
#include "match/rules/RandomSource.h"

namespace match {

// The rules draw from the engine's single global generator in the game, so a
// seeded test replays the bot and the hint exactly.
class EngineRandomSource final : public rules::RandomSource {
 public:
  float Range(float a, float b) override { return engine::Random::Range(a, b); }
  int Range(int a, int b) override { return engine::Random::Range(a, b); }
};

}  // namespace match
