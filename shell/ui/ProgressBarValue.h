#pragma once

#include <string>

namespace shell {

// What a progress bar shows for current of needed.
struct ProgressBarValue {
  std::string text;
  float fill = 0;
  bool full = false;

  // A needed of 0 or less has nothing left to reach: the bar reads full.
  static ProgressBarValue For(int current, int needed) {
    ProgressBarValue v;
    v.text = std::to_string(current) + "/" + std::to_string(needed);
    v.full = needed <= 0 || current >= needed;
    v.fill = needed > 0 ? static_cast<float>(current) / static_cast<float>(needed) : 1.0f;
    return v;
  }
  static ProgressBarValue Maxed(std::string s) { return {std::move(s), 1.0f, true}; }
};

}  // namespace shell
