#include <gtest/gtest.h>

#include <vector>

#include "progression/rules/NewItemsFillerProgress.h"

namespace progression {
namespace {

using Change = NewItemsFillerProgress::Change;

// Steps until something completes or empties; how many steps that took.
int StepsUntilChange(NewItemsFillerProgress& bar, float dt, float target, NewItemsFillerProgress::Step& out) {
  for (int steps = 1; steps < 1000; ++steps) {
    out = bar.Advance(dt, target);
    if (out.change != Change::None) return steps;
  }
  return -1;
}

TEST(NewItemsFillerProgress, EachPartFillsAtTwiceItsThresholdPerSecond) {
  // A stack that jumps from 0 to 1000: part 0 (0..100) grows 200 a second,
  // 10 a step of 0.05 s; part 1 (100..300) 600 a second, 30 a step.
  NewItemsFillerProgress bar({100, 300}, 0.0f);
  NewItemsFillerProgress::Step step;
  for (int i = 0; i < 9; ++i) ASSERT_EQ(bar.Advance(0.05f, 1000).change, Change::None);
  EXPECT_NEAR(bar.Amount(), 90.0f, 1e-3f);
  EXPECT_NEAR(bar.FillingProgress(), 0.9f, 1e-4f);
  EXPECT_EQ(StepsUntilChange(bar, 0.05f, 1000, step), 1);
  EXPECT_EQ(step.change, Change::Completed);
  EXPECT_EQ(step.part, 0);
  EXPECT_EQ(bar.CompleteParts(), 1);
  // 100 -> 300 at 30 a step: 310 after the 7th.
  EXPECT_EQ(StepsUntilChange(bar, 0.05f, 1000, step), 7);
  EXPECT_EQ(step.part, 1);
  EXPECT_EQ(bar.CompleteParts(), 2);
  EXPECT_NEAR(bar.Amount(), 310.0f, 1e-3f);
  // Complete: a still growing stack moves nothing.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(bar.Advance(0.05f, 1000).change, Change::None);
  EXPECT_NEAR(bar.Amount(), 310.0f, 1e-3f);
  EXPECT_EQ(bar.FillingProgress(), 0.0f);
}

TEST(NewItemsFillerProgress, AnAmountJustShortOfAThresholdCompletesItsPart) {
  struct Case {
    float target;
    int complete;
  };
  for (const Case c : {Case{99.999f, 1}, Case{99.998f, 0}, Case{100.0f, 1}, Case{50.0f, 0}}) {
    NewItemsFillerProgress bar({100, 300}, 0.0f);
    bar.Advance(1.0f, c.target);  // 200 a second: the whole way in one step
    EXPECT_EQ(bar.CompleteParts(), c.complete) << c.target;
  }
  // The same margin keeps a part complete on the way down.
  for (const Case c : {Case{99.999f, 1}, Case{99.998f, 0}}) {
    NewItemsFillerProgress bar({100, 300}, 100.0f);
    ASSERT_EQ(bar.Advance(0.0f, 100).change, Change::Completed);
    bar.Advance(1.0f, c.target);
    EXPECT_EQ(bar.CompleteParts(), c.complete) << c.target;
  }
}

TEST(NewItemsFillerProgress, OnceCompleteAShrinkingStackDropsAtOnceAndEmptiesAPartAStep) {
  // A start past every threshold owes its parts, one a step.
  NewItemsFillerProgress bar({100, 300, 600}, 700.0f);
  for (int part = 0; part < 3; ++part) {
    const auto step = bar.Advance(1 / 60.0f, 700);
    EXPECT_EQ(step.change, Change::Completed);
    EXPECT_EQ(step.part, part);
  }
  EXPECT_TRUE(bar.AllComplete());
  for (int part = 2; part >= 0; --part) {
    const auto step = bar.Advance(1 / 60.0f, 50);
    EXPECT_FLOAT_EQ(bar.Amount(), 50.0f) << "dropped in the first step";
    EXPECT_EQ(step.change, Change::Emptied);
    EXPECT_EQ(step.part, part);
  }
  EXPECT_EQ(bar.Advance(1 / 60.0f, 50).change, Change::None);
  EXPECT_EQ(bar.CompleteParts(), 0);
  EXPECT_FLOAT_EQ(bar.FillingProgress(), 0.5f);
}

TEST(NewItemsFillerProgress, AStackFallingBelowACompletePartEmptiesItAtTheFillingPartsRate) {
  NewItemsFillerProgress bar({100, 300}, 100.0f);
  bar.Advance(0.0f, 100);
  ASSERT_EQ(bar.CompleteParts(), 1);
  // Down at the filling part's rate (part 1: 600 a second, not part 0's
  // 200): 0.6 in a step of 1 ms, past the margin at once.
  NewItemsFillerProgress::Step step;
  EXPECT_EQ(StepsUntilChange(bar, 0.001f, 0, step), 1);
  EXPECT_EQ(step.change, Change::Emptied);
  EXPECT_EQ(step.part, 0);
  EXPECT_NEAR(bar.Amount(), 99.4f, 1e-3f);
  EXPECT_EQ(bar.CompleteParts(), 0);
  EXPECT_NEAR(bar.FillingProgress(), 0.994f, 1e-4f);
}

TEST(NewItemsFillerProgress, TheShownAmountStopsAtTheCap) {
  NewItemsFillerProgress bar({2000000000}, 0.0f);
  bar.Advance(10.0f, 3e9f);
  EXPECT_FLOAT_EQ(bar.Amount(), 1e9f);
  EXPECT_EQ(bar.CompleteParts(), 0);
}

TEST(NewItemsFillerProgress, OnlyIncreasingPositiveThresholdsMakeParts) {
  struct Case {
    std::vector<int> thresholds;
    std::size_t parts;
  };
  const Case cases[] = {
      {{}, 0}, {{100, 300}, 2}, {{100, 100, 300}, 1}, {{0, 5}, 0}, {{-5, 10}, 0}, {{100, 50, 800}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NewItemsFillerProgress::UsableCount(c.thresholds), c.parts);
    EXPECT_EQ(NewItemsFillerProgress(c.thresholds, 0).PartCount(), static_cast<int>(c.parts));
  }
  // With no parts nothing ever completes, and no progress is shown.
  NewItemsFillerProgress none({0}, 0.0f);
  EXPECT_EQ(none.Advance(1.0f, 500).change, Change::None);
  EXPECT_EQ(none.FillingProgress(), 0.0f);
}

}  // namespace
}  // namespace progression
