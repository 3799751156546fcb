#pragma once

namespace match::rules {

// Where the bot, the evaluator and the table rules draw their random numbers.
// The game hands in the engine's global generator; the balancing simulator
// gives every worker thread a seeded one of its own, so games replay exactly.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // Float in [a, b], both ends included.
  virtual float Range(float a, float b) = 0;
  // Integer in [a, b): b is never drawn; a == b gives a.
  virtual int Range(int a, int b) = 0;
};

}  // namespace match::rules
