/*
 * Poses a hand through its gesture controller and compares the local rotation of its bones with
 * angles worked out by hand. The fixture rigs its own hand; the tests ask for a sign, step the
 * world past the tween and then read the bones back. The last test does the same on a hand that
 * Build makes. Paper and idle are the posture the hand was built in, so Authored() must follow the
 * same angle rule as SetUp.
 */
#include "match/minigames/FingerGestureController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace match {
namespace {

using engine::Vector3;

// The rock and scissors angles, by hand: proximal / middle / distal.
const FingerPose kCurled{{80, 0, 0}, {80, 0, 0}, {60, 0, 0}};
const FingerPose kStraight{};
const FingerPose kRockThumb{{30, 30, 0}, {30, 0, 0}, {20, 0, 0}};
const FingerPose kScissorsThumb{{20, 20, 0}, {20, 0, 0}, {15, 0, 0}};

// A hand of our own with a posture of its own (the idle pose, paper) and the
// pinky's tip left unrigged.
class FingerGestures : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hand stays inactive until its bones are assigned, so activation finds the finished rig
    // in the posture the tests treat as idle.
    hand.SetActive(false);
    controller = &hand.AddComponent<FingerGestureController>();
    FingerBones* fingers[] = {&controller->thumb, &controller->index, &controller->middle, &controller->ring,
                              &controller->pinky};
    for (int f = 0; f < 5; ++f) {
      FingerBones& bones = *fingers[f];
      engine::Ref<engine::Transform>* slots[] = {&bones.proximal, &bones.middle, &bones.distal};
      // Each finger starts at the hand and each bone becomes the parent of the next, so an angle
      // is relative to the joint before it.
      engine::Transform* parent = &hand.transform();
      for (int b = 0; b < 3; ++b) {
        if (f == 4 && b == 2) break;  // no pinky tip
        engine::GameObject& bone = world.CreateObject("Bone" + std::to_string(f) + std::to_string(b), parent);
        // The open hand is slightly bent: 5 degrees more per bone and finger.
        bone.transform().SetLocalEulerAngles({static_cast<float>(5 * (f + b)), 0, 0});
        *slots[b] = &bone.transform();
        parent = &bone.transform();
      }
    }
    hand.SetActive(true);
  }

  void Settle() {
    for (int i = 0; i < 15; ++i) world.Step(1.0f / 60.0f);  // 0.25 s, past the 0.18 s tween
  }

  static void ExpectBone(const engine::Ref<engine::Transform>& bone, Vector3 euler, const std::string& what) {
    // The fatal check leaves only this helper: a missing bone is reported without being
    // dereferenced, and the caller carries on.
    ASSERT_TRUE(bone) << what;
    // Measures the angle between the rotations, since different Euler triples can describe the
    // same turn.
    EXPECT_LT(engine::Quaternion::Angle(bone->localRotation(), engine::Quaternion::Euler(euler)), 0.05f)
        << what;
  }
  static void ExpectFinger(const FingerBones& bones, const FingerPose& pose, const std::string& what) {
    ExpectBone(bones.proximal, pose.proximal, what + " proximal");
    ExpectBone(bones.middle, pose.middle, what + " middle");
    if (bones.distal) ExpectBone(bones.distal, pose.distal, what + " distal");
  }
  void ExpectHand(const HandPose& pose, const std::string& what) const {
    ExpectFinger(controller->thumb, pose.thumb, what + ": thumb");
    ExpectFinger(controller->index, pose.index, what + ": index");
    ExpectFinger(controller->middle, pose.middle, what + ": middle");
    ExpectFinger(controller->ring, pose.ring, what + ": ring");
    ExpectFinger(controller->pinky, pose.pinky, what + ": pinky");
  }
  // The posture the hand was built in: finger f, bone b at 5 (f + b) degrees.
  static HandPose Authored() {
    // Finger 2 gives 10, 15 and 20 degrees; the pinky gives 20 and 25, with 0 for its missing tip.
    auto finger = [](int f) {
      const float at = 5.0f * static_cast<float>(f);
      return FingerPose{{at, 0, 0}, {at + 5.0f, 0, 0}, {f == 4 ? 0.0f : at + 10.0f, 0, 0}};
    };
    return {finger(0), finger(1), finger(2), finger(3), finger(4)};
  }

  // Members are built in this order, so the world exists before the scope and the hand that need
  // it.
  engine::World world;
  engine::World::Scope scope{world};
  engine::GameObject& hand = world.CreateObject("Hand");
  FingerGestureController* controller = nullptr;
};

TEST_F(FingerGestures, EachSignPosesEveryFingerAndPaperIsTheHandAsBuilt) {
  const HandPose rock{kRockThumb, kCurled, kCurled, kCurled, kCurled};
  const HandPose scissors{kScissorsThumb, kStraight, kStraight, kCurled, kCurled};
  const struct {
    int sign;
    HandPose pose;
    const char* what;
  } cases[] = {{0, rock, "rock"},
               {2, scissors, "scissors"},
               {1, Authored(), "paper"},
               {2, scissors, "scissors"},
               {0, rock, "rock again"}};
  // The hand is not reset between rows: scissors is reached from rock and from paper, and the last
  // rock from scissors.
  for (const auto& c : cases) {
    controller->ShowSign(c.sign);
    Settle();
    ExpectHand(c.pose, c.what);
  }
  controller->ShowIdle();
  Settle();
  ExpectHand(Authored(), "idle");
}

TEST_F(FingerGestures, AMissingBoneReadsAsZeroAndIsLeftOut) {
  const FingerPose pinky = controller->IdlePose().pinky;
  EXPECT_EQ(pinky.distal, Vector3::zero());
  // The curled pose asks 60 degrees of the missing tip; the other two joints must still reach 80.
  controller->ShowRock();
  Settle();
  ExpectFinger(controller->pinky, kCurled, "pinky without a tip");
}

TEST_F(FingerGestures, TweensEaseOutOverTheirDuration) {
  controller->ShowRock();
  world.Step(0.09f);  // half of 0.18 s: OutQuad is three quarters of the way
  // The index's middle bone goes from 10 to 80 degrees.
  EXPECT_NEAR(controller->index.middle->localEulerAngles().x, 10.0f + 0.75f * 70.0f, 0.5f);
  // 0.19 s in all, just past the end of the tween.
  world.Step(0.1f);
  ExpectFinger(controller->index, kCurled, "index");
}

TEST_F(FingerGestures, ANewSignDuringAnotherEndsOnTheNewOne) {
  controller->ShowRock();
  // A third of the way into rock. If that tween kept running beside the new one, it could pull the
  // index and middle fingers back to curled.
  world.Step(0.06f);
  controller->ShowScissors();
  Settle();
  ExpectHand({kScissorsThumb, kStraight, kStraight, kCurled, kCurled}, "scissors over rock");
}

TEST_F(FingerGestures, AnUnknownSignChangesNothing) {
  // The values just outside the signs 0 to 2.
  for (int sign : {3, -1}) {
    controller->ShowSign(sign);
    Settle();
    ExpectHand(Authored(), "after sign " + std::to_string(sign));
  }
}

TEST_F(FingerGestures, ACopiedHandPosesItsOwnFingers) {
  // If the copy's references still led to the source's bones, the original would curl and fail its
  // check.
  FingerGestureController& copy = world.Instantiate(*controller);
  copy.ShowRock();
  Settle();
  ExpectBone(copy.index.proximal, {80, 0, 0}, "the copy");
  ExpectHand(Authored(), "the original");
  EXPECT_NE(copy.index.proximal.Get(), controller->index.proximal.Get());
}

TEST(FingerGestureHand, TheBuiltHandMakesTheSigns) {
  engine::World world;
  engine::World::Scope scope{world};
  FingerGestureController& hand = FingerGestureController::Build(world);
  EXPECT_LT(
      engine::Quaternion::Angle(hand.thumb.proximal->localRotation(), engine::Quaternion::Euler(0, -35, 0)),
      0.05f);
  hand.ShowRock();
  world.RunFor(0.25f);
  EXPECT_LT(engine::Quaternion::Angle(hand.ring.distal->localRotation(), engine::Quaternion::Euler(60, 0, 0)),
            0.05f);
  // The way back from rock: the thumb must return to the -35 degrees it was built with.
  hand.ShowPaper();
  world.RunFor(0.25f);
  EXPECT_LT(
      engine::Quaternion::Angle(hand.thumb.proximal->localRotation(), engine::Quaternion::Euler(0, -35, 0)),
      0.05f);
}

}  // namespace
}  // namespace match
