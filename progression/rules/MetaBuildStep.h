#pragma once

#include <vector>

namespace progression::MetaLevel {

// One press of the build button spends the budget step by step: each step
// spends half of what is left (all of it once less than one step's worth is
// left) and always adds the same fixed amount to the level, whatever it spent.
struct MetaBuildStep {
  static constexpr float FixedCostPerAction = 100;
  static constexpr float PercentPerMove = 0.5f;

  // Before the step.
  float budget = 0;
  float progress = 0;
  float fixedCostPerAction = FixedCostPerAction;  // progress units one step adds
  float percentPerMove = PercentPerMove;          // share of the budget one step spends

  // What one step did.
  struct Outcome {
    bool taken = false;         // false: nothing left to spend, nothing happened
    bool lastOfBudget = false;  // the budget fell below one step: the arrows come back
    float spent = 0;
    float budget = 0;    // left after the step
    float progress = 0;  // after the step
    int target = 0;      // the object the note flies to
    bool completed = false;
  };

  // The step on a level whose objects cost `costs`.
  Outcome Take(const std::vector<int>& costs) const;
};

}  // namespace progression::MetaLevel
