#pragma once

#include "engine/math/Random.h"
#include "progression/rules/ChipGenerator.h"

namespace progression {

// The box parts drawn from the engine's global generator.
class EngineRandom final : public PartRandom {
 public:
  int Range(int min, int maxExclusive) override { return engine::Random::Range(min, maxExclusive); }
};

}  // namespace progression
