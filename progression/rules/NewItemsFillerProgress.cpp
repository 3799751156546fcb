#include "progression/rules/NewItemsFillerProgress.h"

#include <algorithm>
#include <utility>

namespace progression {

NewItemsFillerProgress::NewItemsFillerProgress(std::vector<int> thresholds, float startAmount)
    : _thresholds(std::move(thresholds)), _curAmount(startAmount) {
  _thresholds.resize(UsableCount(_thresholds));
}

std::size_t NewItemsFillerProgress::UsableCount(const std::vector<int>& thresholds) {
  int previous = 0;
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    if (thresholds[i] <= previous) return i;
    previous = thresholds[i];
  }
  return thresholds.size();
}

void NewItemsFillerProgress::Chase(float dt, float target) {
  if (_curAmount < target) {
    if (AllComplete()) return;
    const float grown = _curAmount + dt * Threshold(_curPart) * 2.0f;
    _curAmount = std::min({target, grown, static_cast<float>(MaxValue)});
  } else if (_curAmount > target) {
    const float rate = AllComplete() ? static_cast<float>(MaxValue) : Threshold(_curPart);
    _curAmount = std::max(target, _curAmount - dt * rate * 2.0f);
  }
}

NewItemsFillerProgress::Step NewItemsFillerProgress::Advance(float dt, float target) {
  Chase(dt, target);
  // Checked whichever way the amount moved: an amount that already sits at
  // the stack's value still owes the parts it passed in one long frame (or
  // started past), one per step.
  if (!AllComplete() && _curAmount >= Threshold(_curPart) - Tolerance) {
    ++_curPart;
    return {Change::Completed, _curPart - 1};
  }
  if (_curPart > 0 && _curAmount < Threshold(_curPart - 1) - Tolerance) {
    --_curPart;
    return {Change::Emptied, _curPart};
  }
  return {};
}

float NewItemsFillerProgress::FillingProgress() const {
  if (AllComplete()) return 0.0f;
  const float base = Base(_curPart);
  return (_curAmount - base) / (Threshold(_curPart) - base);
}

}  // namespace progression
