#include "engine/math/TwoBoneIk.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/ExpectNear.h"

using namespace engine;

namespace {

// Bones of 3 and 4 reach a target 5 away as the sides of a 3-4-5 triangle:
// the elbow 1.8 along the reach and 2.4 off it.
constexpr float kUpper = 3.0f;
constexpr float kLower = 4.0f;

void ExpectBoneLengths(const TwoBoneIk::Solution& s, Vector3 root, const char* what) {
  EXPECT_NEAR(Vector3::Distance(root, s.middle), kUpper, 1e-4f) << what;
  EXPECT_NEAR(Vector3::Distance(s.middle, s.tip), kLower, 1e-4f) << what;
}

}  // namespace

TEST(TwoBoneIk, ReachesATargetWithinTheChainBendingTowardsThePole) {
  const struct {
    const char* what;
    Vector3 pole;
    Vector3 elbow;
  } cases[] = {
      {"pole above", {0, 1, 0}, {1.8f, 2.4f, 0}},
      {"pole below", {0, -5, 0}, {1.8f, -2.4f, 0}},
      // Only the pole's side of the reach counts, not how far along it lies.
      {"pole ahead and to the front", {2, 0, 7}, {1.8f, 0, 2.4f}},
      {"pole behind the root", {-9, 0, -1}, {1.8f, 0, -2.4f}},
  };
  for (const auto& c : cases) {
    const auto s = TwoBoneIk::Solve({0, 0, 0}, {5, 0, 0}, c.pole, kUpper, kLower);
    EXPECT_TRUE(s.reached) << c.what;
    ExpectNear(s.tip, {5, 0, 0}, 1e-4f, c.what);
    ExpectNear(s.middle, c.elbow, 1e-4f, c.what);
  }
}

TEST(TwoBoneIk, WorksFromAnyRootAndDirection) {
  // The 3-4-5 chain moved to (1, 2, 3) and reaching straight down, bending to +z.
  const Vector3 root{1, 2, 3};
  const auto s = TwoBoneIk::Solve(root, {1, -3, 3}, {1, 0, 10}, kUpper, kLower);
  EXPECT_TRUE(s.reached);
  ExpectNear(s.tip, {1, -3, 3});
  ExpectNear(s.middle, {1, 2 - 1.8f, 3 + 2.4f});
}

TEST(TwoBoneIk, ClampsATargetOutOfReachAlongTheReach) {
  const struct {
    const char* what;
    Vector3 target;
    Vector3 tip;
    Vector3 elbow;
  } cases[] = {
      // Stretched: the whole chain on the line to the target.
      {"too far", {10, 0, 0}, {7, 0, 0}, {3, 0, 0}},
      {"too far, off axis", {0, 0, -20}, {0, 0, -7}, {0, 0, -3}},
      // Folded: the shorter bone cannot bring the tip closer than 1; the elbow
      // goes back behind the root so the forearm passes over it.
      {"too close", {0.5f, 0, 0}, {1, 0, 0}, {-3, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto s = TwoBoneIk::Solve({0, 0, 0}, c.target, {0, 1, 0}, kUpper, kLower);
    EXPECT_FALSE(s.reached) << c.what;
    ExpectNear(s.tip, c.tip, 1e-4f, c.what);
    ExpectNear(s.middle, c.elbow, 1e-4f, c.what);
  }
}

TEST(TwoBoneIk, DegenerateInputStillGivesAWholeChain) {
  const Vector3 root{0, 0, 0};
  const struct {
    const char* what;
    Vector3 target;
    Vector3 pole;
  } cases[] = {
      {"pole on the reach", {5, 0, 0}, {10, 0, 0}},
      {"pole on the root", {5, 0, 0}, {0, 0, 0}},
      {"reach straight up, pole on it", {0, 5, 0}, {0, 9, 0}},
      {"target on the root", {0, 0, 0}, {0, 1, 0}},
      {"target and pole on the root", {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto s = TwoBoneIk::Solve(root, c.target, c.pole, kUpper, kLower);
    ASSERT_TRUE(std::isfinite(s.middle.x) && std::isfinite(s.middle.y) && std::isfinite(s.middle.z))
        << c.what;
    ExpectBoneLengths(s, root, c.what);
  }
  // A pole on the reach still bends the same way every time.
  const auto a = TwoBoneIk::Solve(root, {5, 0, 0}, {10, 0, 0}, kUpper, kLower);
  const auto b = TwoBoneIk::Solve(root, {5, 0, 0}, {10, 0, 0}, kUpper, kLower);
  ExpectNear(a.middle, b.middle);
}

TEST(TwoBoneIk, EqualBonesFoldOntoTheRootTowardsThePole) {
  const auto s = TwoBoneIk::Solve({0, 0, 0}, {0, 0, 0}, {0, 0, 4}, 2.0f, 2.0f);
  EXPECT_TRUE(s.reached);
  ExpectNear(s.tip, {0, 0, 0});
  ExpectNear(s.middle, {0, 0, 2});
}

TEST(TwoBoneIk, NegativeLengthsCountAsZero) {
  const auto s = TwoBoneIk::Solve({0, 0, 0}, {5, 0, 0}, {0, 1, 0}, -1.0f, 2.0f);
  EXPECT_FALSE(s.reached);
  ExpectNear(s.middle, {0, 0, 0});
  ExpectNear(s.tip, {2, 0, 0});
}
