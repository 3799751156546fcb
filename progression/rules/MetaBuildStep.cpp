/*
 * Computes one build step from the current budget and progress and returns the new values in an
 * Outcome; the step itself stays unchanged, so the caller must carry them over.
 */
#include "progression/rules/MetaBuildStep.h"

#include <algorithm>

#include "progression/rules/MetaLevelRules.h"

namespace progression::MetaLevel {

MetaBuildStep::Outcome MetaBuildStep::Take(const std::vector<int>& costs) const {
  Outcome out;
  out.budget = budget;
  out.progress = progress;
  // With the defaults, a budget of 250 spends 125, then 62.5, then the remaining 62.5 as the last
  // step.
  if (budget >= fixedCostPerAction) {
    out.spent = budget * percentPerMove;
  } else {
    out.lastOfBudget = true;
    if (budget <= 0) return out;
    out.spent = budget;
  }
  out.taken = true;
  out.budget = std::max(0.0f, budget - out.spent);
  const int total = Level::MetaLevelRules::TotalCost(costs);
  // A level without objects is complete at its first step.
  const float share = total > 0 ? fixedCostPerAction / static_cast<float>(total) : 1.0f;
  out.progress = std::clamp(progress + share, 0.0f, 1.0f);
  out.target = Level::MetaLevelRules::TargetObject(costs, out.progress);
  out.completed = out.progress >= 1;
  // Completion discards whatever budget is left.
  if (out.completed) out.budget = 0;
  return out;
}

}  // namespace progression::MetaLevel
