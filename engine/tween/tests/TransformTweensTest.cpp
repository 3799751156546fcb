/*
 * Exercises the tween shortcuts for transforms and rect transforms inside a real World, so time
 * scale, frame order and object destruction take part. Tests start one or more tweens on the
 * fixture's box, step the world by chosen times and compare the transform with values worked out
 * by hand. Most use linear ease, because a point part way through is then a plain fraction of the
 * distance. Destruction takes effect at the end of a frame, which is why those tests step once
 * more after Destroy before they look.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/PunchTweenDriver.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TransformTweens : public ::testing::Test {
 protected:
  void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }

  // The order of these members matters: box is created in world and t is taken from box while the
  // fixture is being built. Both are plain references, so a test that destroys the box must not
  // use them once the frame has ended.
  World world;
  GameObject& box = world.CreateObject("Box");
  Transform& t = box.transform();
};

}  // namespace

TEST_F(TransformTweens, RunInTheWorldsFrameAndStopUnderTimeScaleZeroUnlessUnscaled) {
  DoMove(t, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  GameObject& other = world.CreateObject("Other");
  DoLocalMoveY(other.transform(), 4.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  world.Step(0.5f);
  ExpectNear(t.position(), {5.0f, 0.0f, 0.0f});
  // At scale 0 the box stays at 5 while the other object goes on with real time: 0.5 + 0.25 s of a
  // 1 s move to 4 gives 3.
  world.SetTimeScale(0.0f);
  world.Step(0.25f);
  ExpectNear(t.position(), {5.0f, 0.0f, 0.0f});
  EXPECT_NEAR(other.transform().localPosition().y, 3.0f, 1e-4f);
  world.SetTimeScale(1.0f);
  world.RunFor(1.0f, 10.0f);
  ExpectNear(t.position(), {10.0f, 0.0f, 0.0f});
  EXPECT_FALSE(Tweens::IsTweening(&t));
}

TEST_F(TransformTweens, SingleAxisMovesOfOneObjectRunTogether) {
  DoMoveX(t, 2.0f, 1.0f);
  // Each tween has to write just its own axis. If the X tween wrote the whole position, it would
  // undo Y after that one finishes at 0.5 s.
  DoMoveY(t, 3.0f, 0.5f);
  world.RunFor(1.0f, 10.0f);
  ExpectNear(t.position(), {2.0f, 3.0f, 0.0f});
}

TEST_F(TransformTweens, TweensOfADestroyedObjectStopSafely) {
  const Tween move = DoMove(t, {10.0f, 0.0f, 0.0f}, 1.0f);
  // The sequence lasts 1.2 s. At 0.3 s the scale step has been running for 0.1 s, so its target
  // disappears in mid-step, yet the sequence must still reach its end and raise OnComplete once.
  const Sequence seq = Tweens::CreateSequence().AppendInterval(0.2f).Append(DoScale(t, 3.0f, 1.0f));
  int completes = 0;
  seq.OnComplete([&] { ++completes; });
  world.Step(0.3f);
  Destroy(box);
  world.Step(0.1f);  // destroyed at the end of the previous frame
  world.RunFor(2.0f, 10.0f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(seq.IsActive());  // the sequence runs out without touching the object
  EXPECT_EQ(completes, 1);
}

TEST_F(TransformTweens, ValueTweensLinkedToAnObjectStopWithItAndStaySilent) {
  struct Gauge : Component {
    float level = 0.0f;
  };
  Gauge& gauge = box.AddComponent<Gauge>();
  int calls = 0;
  // The getter and setter hold a reference into the component, and SetTarget is what ties the
  // tween to the component's lifetime. Update and kill callbacks share one counter, so an extra
  // call of either kind shows up in it.
  const Tween fill =
      Tweens::To<float>([&gauge] { return gauge.level; }, [&gauge](float v) { gauge.level = v; }, 1.0f, 1.0f)
          .SetTarget(gauge)
          .OnUpdate([&] { ++calls; })
          .OnKill([&] { ++calls; });
  world.Step(0.1f);
  EXPECT_EQ(calls, 1);
  Destroy(box);
  world.Step(0.1f);  // the object lives to the end of this frame
  EXPECT_EQ(calls, 2);
  world.RunFor(1.0f, 10.0f);  // under the address sanitizer a write into the gauge would fail
  EXPECT_EQ(calls, 2);        // and no kill callback either
  EXPECT_FALSE(fill.IsActive());
}

TEST_F(TransformTweens, KillByTransformStopsItsTweens) {
  DoMove(t, {1.0f, 0.0f, 0.0f}, 1.0f);
  DoScale(t, 2.0f, 1.0f);
  world.Step(0.1f);
  // The tweens are found by the transform's address. The second argument completes them first,
  // which is why the scale reads 2 after a tenth of its time.
  EXPECT_EQ(Tweens::Kill(&t, true), 2);
  ExpectNear(t.localScale(), {2.0f, 2.0f, 2.0f});
}

TEST_F(TransformTweens, RotateModesTurnTheirOwnWay) {
  struct Case {
    RotateMode mode;
    Vector3 to;
    Vector3 expectedHalfway;
  };
  // Every case starts from identity and is checked half way. Euler angles read back as 0 to 360
  // here, so a turn of -45 shows as 315: Fast to 270 goes -90 in total, and LocalAxisAdd of -90
  // gives the same half.
  const std::vector<Case> cases = {
      {RotateMode::Fast, {0.0f, 0.0f, 270.0f}, {0.0f, 0.0f, 315.0f}},  // the short way: -90
      {RotateMode::FastBeyond360, {0.0f, 0.0f, 270.0f}, {0.0f, 0.0f, 135.0f}},
      {RotateMode::ShortestPath, {0.0f, 0.0f, 90.0f}, {0.0f, 0.0f, 45.0f}},
      {RotateMode::WorldAxisAdd, {0.0f, 0.0f, 180.0f}, {0.0f, 0.0f, 90.0f}},
      {RotateMode::LocalAxisAdd, {0.0f, 0.0f, -90.0f}, {0.0f, 0.0f, 315.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    t.SetRotation(Quaternion::identity());
    DoRotate(t, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
    world.Step(0.5f);
    ExpectNear(t.eulerAngles(), c.expectedHalfway, 1e-2f);
    // Finishes the tween, so that it does not go on writing the rotation during the next case.
    world.Step(0.5f);
  }
  t.SetRotation(Quaternion::identity());
  DoRotate(t, {0.0f, 0.0f, 720.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  // 0.375 x 720 is 270. Half way would be 360, which looks the same as not having turned.
  world.Step(0.375f);
  ExpectNear(t.eulerAngles(), {0.0f, 0.0f, 270.0f}, 1e-2f);  // 270 on the first turn of two
}

TEST_F(TransformTweens, PunchesVibrateBackToTheStartAndElasticityBoundsTheSwing) {
  EXPECT_FLOAT_EQ(PunchTweenDriver::Wave(0.0f, 10, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(PunchTweenDriver::Wave(1.0f, 10, 1.0f), 0.0f);
  float lowest = 0.0f;
  float lowestRigid = 0.0f;
  for (int i = 0; i <= 100; ++i) {
    // The minimum starts at 0, so with the last argument at 0 an unchanged result means that no
    // sample went below the start, while at 1 the wave must swing past half the punch the other
    // way.
    lowest = std::min(lowest, PunchTweenDriver::Wave(static_cast<float>(i) / 100.0f, 10, 1.0f));
    lowestRigid = std::min(lowestRigid, PunchTweenDriver::Wave(static_cast<float>(i) / 100.0f, 10, 0.0f));
  }
  EXPECT_LT(lowest, -0.5f);
  EXPECT_FLOAT_EQ(lowestRigid, 0.0f);

  t.SetLocalScale({1.0f, 1.0f, 1.0f});
  t.SetLocalPosition({1.0f, 2.0f, 3.0f});
  DoPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f);
  DoPunchPosition(t, {0.0f, 1.0f, 0.0f}, 0.5f, 4, 0.5f);
  world.Step(0.01f);
  // After 0.01 s of 0.5 s, more than 0.3 of the 0.5 punch must already be there.
  EXPECT_GT(t.localScale().x, 1.3f);  // the kick comes first
  world.RunFor(0.6f, 20.0f);
  ExpectNear(t.localScale(), {1.0f, 1.0f, 1.0f});
  ExpectNear(t.localPosition(), {1.0f, 2.0f, 3.0f});
}

TEST_F(TransformTweens, ShakesEndOnTheStartAndRepeatAcrossRuns) {
  // Each run has its own World, so equal paths show that a shake does not depend on runs before
  // it. Twelve steps of 0.1 s go past the 1 s duration, which makes the last entry the resting
  // position.
  const auto run = [] {
    World w;
    GameObject& o = w.CreateObject("Shaker");
    DoShakePosition(o.transform(), 1.0f, {1.0f, 1.0f, 0.0f});
    std::vector<Vector3> path;
    for (int i = 0; i < 12; ++i) {
      w.Step(0.1f);
      path.push_back(o.transform().localPosition());
    }
    return path;
  };
  const std::vector<Vector3> first = run();
  const std::vector<Vector3> second = run();
  EXPECT_EQ(first, second);
  bool moved = false;
  for (const Vector3& p : first) {
    moved = moved || p.magnitude() > 0.1f;
    // A strength of 1 on both X and Y allows a length of up to sqrt(2), about 1.41. Z has strength
    // 0 and must stay exactly still.
    EXPECT_LE(p.magnitude(), 1.5f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
  }
  EXPECT_TRUE(moved);
  ExpectNear(first.back(), Vector3::zero());
}

TEST_F(TransformTweens, JumpsRiseByTheirPowerAndLandOnTheTarget) {
  DoJump(t, {4.0f, 0.0f, 0.0f}, 3.0f, 1, 1.0f).SetEase(Ease::Linear);
  world.Step(0.5f);
  ExpectNear(t.position(), {2.0f, 3.0f, 0.0f});
  world.Step(0.5f);
  ExpectNear(t.position(), {4.0f, 0.0f, 0.0f});

  // Relative to the landing point at 4, the end is 4 - 5 = -1 and half way is 4 - 2.5 = 1.5. With
  // two hops, half time is the landing between them, so the height is 0.
  DoJump(t, {-5.0f, 0.0f, 0.0f}, 1.0f, 2, 1.0f).SetEase(Ease::Linear).SetRelative();
  world.Step(0.5f);
  ExpectNear(t.position(), {1.5f, 0.0f, 0.0f});  // between two hops
  world.Step(0.5f);
  ExpectNear(t.position(), {-1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweens, PathsPassThroughTheirPointsAtAnEvenSpeed) {
  // The path begins at the box's current position, not at the first listed point. Its length is 1
  // + 2 + 1 = 4, so half the time gives x = 2.
  DoPath(t, {{1.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}}, 1.0f).SetEase(Ease::Linear);
  world.Step(0.5f);
  ExpectNear(t.position(), {2.0f, 0.0f, 0.0f}, 0.05f);
  world.Step(0.5f);
  ExpectNear(t.position(), {4.0f, 0.0f, 0.0f});

  t.SetPosition(Vector3::zero());
  bool passedCorner = false;
  DoPath(t, {{2.0f, 2.0f, 0.0f}, {4.0f, 0.0f, 0.0f}}, 1.0f, 20).SetEase(Ease::Linear).OnUpdate([&] {
    // A frame need not land exactly on the corner, hence the distance check instead of equality.
    passedCorner = passedCorner || (t.position() - Vector3{2.0f, 2.0f, 0.0f}).magnitude() < 0.15f;
  });
  world.RunFor(1.0f, 60.0f);
  EXPECT_TRUE(passedCorner);
  ExpectNear(t.position(), {4.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweens, RectShortcutsMoveAnchorsAndSize) {
  GameObject& panel = world.CreateUIObject("Panel");
  auto* rect = panel.GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  DoAnchorPos(*rect, {100.0f, 50.0f}, 0.5f);
  DoSizeDelta(*rect, {300.0f, 200.0f}, 0.5f);
  world.RunFor(0.5f, 10.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 50.0f);
  EXPECT_FLOAT_EQ(rect->sizeDelta().x, 300.0f);
  // The offset is counted from the current 50, so one 0.3 s loop ends at 50 - 50 = 0. This is the
  // turning point of an endless yoyo, and the time must match the loop exactly.
  DoAnchorPosY(*rect, -50.0f, 0.3f).SetRelative().SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InQuad);
  world.RunFor(0.3f, 10.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.0f);
}
