#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "progression/rules/ChipGenerator.h"

namespace progression::testing {

// Hands out the draws a test scripted, in order, and records every range asked for;
// a draw outside its range or past the script fails the test.
class ScriptedRandom : public PartRandom {
 public:
  explicit ScriptedRandom(std::vector<int> draws) : draws_(draws.begin(), draws.end()) {}

  int Range(int min, int maxExclusive) override {
    ranges.emplace_back(min, maxExclusive);
    if (draws_.empty()) {
      ADD_FAILURE() << "no scripted draw left for [" << min << ", " << maxExclusive << ")";
      return min;
    }
    const int draw = draws_.front();
    draws_.pop_front();
    EXPECT_GE(draw, min);
    EXPECT_LT(draw, maxExclusive);
    return draw;
  }
  bool Spent() const { return draws_.empty(); }

  std::vector<std::pair<int, int>> ranges;

 private:
  std::deque<int> draws_;
};

}  // namespace progression::testing
