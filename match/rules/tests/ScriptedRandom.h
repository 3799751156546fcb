#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "match/rules/RandomSource.h"

namespace match::rules::testing {

// A generator that answers from a script and records every request, so a test
// can check both the range a rule asks for and what it does with the answer.
// Past the end of its script it answers the middle of a float range (no noise)
// and the lower end of an integer range.
class ScriptedRandom final : public RandomSource {
 public:
  std::deque<float> floats;
  std::deque<int> ints;
  std::vector<std::pair<float, float>> floatCalls;
  std::vector<std::pair<int, int>> intCalls;

  float Range(float a, float b) override {
    floatCalls.emplace_back(a, b);
    if (floats.empty()) return (a + b) / 2.0f;
    const float value = floats.front();
    floats.pop_front();
    return value;
  }

  int Range(int a, int b) override {
    intCalls.emplace_back(a, b);
    if (ints.empty()) return a;
    const int value = ints.front();
    ints.pop_front();
    return value;
  }
};

}  // namespace match::rules::testing
