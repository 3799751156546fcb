/*
 * Solves a two-bone arm whose bones are both 1 long, so elbow and hand positions can be worked out
 * on paper. The tests move the target, set a weight, step the world and read the bones' world
 * positions and rotations back. Several of them hold the weights over more than one frame or
 * change them midway, which shows that each solution starts from the arm's own pose and not from
 * the last result.
 */
#include "match/minigames/RightArmIk.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/ExpectNear.h"

namespace match {
namespace {

using engine::Vector3;

// An arm of two bones of 1 hanging straight down from a shoulder at (0, 2, 0),
// its elbow told to bend forwards (+z) and down.
class ArmIk : public ::testing::Test {
 protected:
  ArmIk() {
    // Kept inactive until the bones, target and pole are all assigned.
    figure.SetActive(false);
    ik = &figure.AddComponent<RightArmIk>();
    engine::GameObject& upper = world.CreateObject("UpperArm", &figure.transform());
    upper.transform().SetLocalPosition({0, 2, 0});
    engine::GameObject& fore = world.CreateObject("Forearm", &upper.transform());
    fore.transform().SetLocalPosition({0, -1, 0});
    engine::GameObject& hand = world.CreateObject("Hand", &fore.transform());
    hand.transform().SetLocalPosition({0, -1, 0});
    engine::GameObject& pole = world.CreateObject("Pole", &figure.transform());
    // One unit in front of the resting elbow, which hangs at (0, 1, 0).
    pole.transform().SetLocalPosition({0, 1, 1});
    ik->upperArm = &upper.transform();
    ik->forearm = &fore.transform();
    ik->hand = &hand.transform();
    ik->target = &target.transform();
    ik->pole = &pole.transform();
    figure.SetActive(true);
  }
  Vector3 Hand() const { return ik->hand->position(); }
  Vector3 Elbow() const { return ik->forearm->position(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
  }

  engine::World world;
  engine::World::Scope scope{world};
  engine::GameObject& figure = world.CreateObject("Figure");
  engine::GameObject& target = world.CreateObject("Target");
  RightArmIk* ik = nullptr;
};

TEST_F(ArmIk, TheHandMeetsATargetInReachWithTheElbowTowardsThePole) {
  target.transform().SetPosition({1, 2, 0});
  ik->positionWeight = 1.0f;
  Frames(1);
  engine::ExpectNear(Hand(), {1, 2, 0}, 1e-4f, "hand");
  // Reach 1 with bones of 1: the elbow halfway along and 0.866 off the reach,
  // on the pole's side (0, -1, 1) / sqrt 2.
  const float off = 0.8660254f / 1.4142136f;
  // off is about 0.612, which puts the elbow at (0.5, 1.388, 0.612).
  engine::ExpectNear(Elbow(), {0.5f, 2 - off, off}, 1e-4f, "elbow");
}

TEST_F(ArmIk, ThePositionWeightBlendsFromThePoseAndHoldsFrameAfterFrame) {
  target.transform().SetPosition({1, 2, 0});
  const struct {
    float weight;
    Vector3 hand;
  } cases[] = {{0.0f, {0, 0, 0}}, {0.5f, {0.5f, 1, 0}}, {1.0f, {1, 2, 0}}, {0.0f, {0, 0, 0}}};
  // Half weight puts the hand midway between its rest at (0, 0, 0) and the target, at (0.5, 1, 0).
  // The final zero must bring the hanging pose back.
  for (const auto& c : cases) {
    ik->positionWeight = c.weight;
    Frames(10);  // a solution that built on the last frame's would creep
    engine::ExpectNear(Hand(), c.hand, 1e-4f, "weight");
  }
}

TEST_F(ArmIk, ATargetOutOfReachStretchesTheArmTowardsIt) {
  // The target is 3 from the shoulder and the arm only 2 long, so elbow and hand lie on the line
  // at 1 and 2.
  target.transform().SetPosition({3, 2, 0});
  ik->positionWeight = 1.0f;
  Frames(1);
  engine::ExpectNear(Elbow(), {1, 2, 0}, 1e-4f, "elbow");
  engine::ExpectNear(Hand(), {2, 2, 0}, 1e-4f, "hand");
}

TEST_F(ArmIk, TheRotationWeightTurnsTheHandToTheTarget) {
  target.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  ik->rotationWeight = 1.0f;
  Frames(1);
  EXPECT_LT(engine::Quaternion::Angle(ik->hand->rotation(), engine::Quaternion::Euler(0, 90, 0)), 0.05f);
  // The hand was fully turned a frame ago. Blending from that result would leave it at 90 degrees;
  // blending from its own pose gives 45.
  ik->rotationWeight = 0.5f;
  Frames(1);
  EXPECT_NEAR(engine::Quaternion::Angle(ik->hand->rotation(), engine::Quaternion::identity()), 45.0f, 0.05f);
  engine::ExpectNear(Hand(), {0, 0, 0}, 1e-4f, "the hand stays put");
}

}  // namespace
}  // namespace match
