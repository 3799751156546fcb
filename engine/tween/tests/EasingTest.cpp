/*
 * Checks the easing functions against known values and general rules, then the animation curve on
 * small key sets. One table of eases feeds both the endpoint and the clamping test, so a new row
 * is covered by both.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Ease;
using engine::Easing;

namespace {

struct EaseCase {
  Ease ease;
  float midpoint;  // value at t = 0.5
};

// Midpoints follow from the usual formulas: InQuad is 0.5 squared, 0.25, and OutQuad its mirror,
// 0.75. Back and Elastic leave the 0 to 1 range on purpose, so InBack is negative here.
const std::vector<EaseCase>& EaseTable() {
  static const std::vector<EaseCase> table = {
      {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  return table;
}

}  // namespace

TEST(Easing, EveryEaseStartsAtZeroEndsAtOneAndHitsItsKnownMidpoint) {
  for (const EaseCase& c : EaseTable()) {
    // Adds the number of the ease to a failure message, since the loop runs through them all.
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The tolerance is tight enough to catch an exponential ease without an exact start: 2 to the
    // power -10 is still about 0.001.
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.midpoint, 1e-5f);
  }
}

TEST(Easing, InputOutsideTheUnitRangeIsClamped) {
  for (const EaseCase& c : EaseTable()) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Easing::Evaluate(c.ease, -3.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 7.0f), 1.0f, 1e-6f);
  }
}

// An In ease is its Out ease turned by half a circle: InQuad at 0.1 is 0.01, and 1 minus OutQuad
// at 0.9, which is 0.99, is the same.
TEST(Easing, InAndOutMirrorEachOther) {
  const std::vector<std::pair<Ease, Ease>> pairs = {
      {Ease::InSine, Ease::OutSine}, {Ease::InQuad, Ease::OutQuad},      {Ease::InCubic, Ease::OutCubic},
      {Ease::InExpo, Ease::OutExpo}, {Ease::InBack, Ease::OutBack},      {Ease::InBounce, Ease::OutBounce},
      {Ease::InCirc, Ease::OutCirc}, {Ease::InElastic, Ease::OutElastic}};
  for (const auto& [in, out] : pairs) {
    for (float t : {0.1f, 0.3f, 0.77f}) {
      EXPECT_NEAR(Easing::Evaluate(in, t), 1.0f - Easing::Evaluate(out, 1.0f - t), 1e-5f);
    }
  }
}

TEST(AnimationCurve, InterpolatesBetweenKeysAndClampsOutside) {
  // The line climbs 4 over 2 seconds, so time 1 reads 2; outside the keys the nearest end value
  // holds.
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 2.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(5.0f), 4.0f);

  const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 2.0f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 1.0f);
  // A straight line would read 0.2 here, so anything lower shows the slow start.
  EXPECT_LT(smooth.Evaluate(0.1f), 0.2f);  // flat start
  EXPECT_FLOAT_EQ(smooth.Evaluate(1.0f), 2.0f);

  // A curve without keys reads 0, and a single key gives its value even before its own time.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7.0f}}).Evaluate(0.0f), 7.0f);
  // Keys given out of order are sorted.
  EXPECT_FLOAT_EQ(AnimationCurve({{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}}).Evaluate(0.25f),
                  0.25f);
}
