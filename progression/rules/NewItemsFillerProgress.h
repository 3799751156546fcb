#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace progression {

// How far the new-items bar has filled. The shown amount chases the stack's
// value part by part: part i fills from thresholds[i - 1] (0 for the first)
// to thresholds[i], at twice its own threshold per second, so no part takes
// more than half a second. Once every part is complete a shrinking stack
// drops the amount at once. At most one part completes or empties per step,
// and a part counts only once the amount (not the stack) has reached it.
class NewItemsFillerProgress {
 public:
  // The cap of the shown amount, and its draining rate once every part is complete.
  static constexpr std::int64_t MaxValue = 1000000000;
  // Float amounts that stop just short of a threshold still complete its part.
  static constexpr float Tolerance = 0.001f;

  enum class Change { None, Completed, Emptied };
  struct Step {
    Change change = Change::None;
    int part = -1;  // the part that completed or emptied
  };

  NewItemsFillerProgress() = default;
  // Thresholds past the first that is not positive or not above the one
  // before are dropped, with their parts: such a part could never fill.
  NewItemsFillerProgress(std::vector<int> thresholds, float startAmount);

  // How many leading thresholds make sense as parts (see the constructor).
  static std::size_t UsableCount(const std::vector<int>& thresholds);

  // One frame of `dt` seconds chasing `target`.
  Step Advance(float dt, float target);

  int CompleteParts() const { return _curPart; }
  int PartCount() const { return static_cast<int>(_thresholds.size()); }
  bool AllComplete() const { return _curPart >= PartCount(); }
  float Amount() const { return _curAmount; }
  // The share of the filling part that is full (above 1 before the first
  // step when the start amount is already past it); 0 with every part complete.
  float FillingProgress() const;

 private:
  float Threshold(int part) const { return static_cast<float>(_thresholds[static_cast<std::size_t>(part)]); }
  float Base(int part) const { return part > 0 ? Threshold(part - 1) : 0.0f; }
  void Chase(float dt, float target);

  std::vector<int> _thresholds;
  int _curPart = 0;
  float _curAmount = 0.0f;
};

}  // namespace progression
