/*
 * Plays a seat through its game frame by frame: key A reaches for the pivot and starts the bob, a
 * sign stops and turns the hand, RestartHand resumes the bob and EndRps sends the hand home. Grab
 * is a separate trip to a random spot and back. The tests read the pivot's position, the IK
 * weights and the animator's bools side by side, because each stage shows in a different mix of
 * them. Time moves only through Step, so each wait is a number of fixed frames.
 */
#include "match/minigames/NewPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/ExpectNear.h"

namespace match {
namespace {

using engine::Vector3;

constexpr float Dt = 1.0f / 60.0f;

class PrototypeSeat : public ::testing::Test {
 protected:
  void Frames(float seconds) {
    // The margin keeps rounding in the summed t from adding a frame: 0.6 s is 36 steps.
    for (float t = 0.0f; t < seconds - 1e-4f; t += Dt) world.Step(Dt);
  }
  void PressA() {
    engine::Input& input = world.System<engine::Input>();
    // The key is held across one step so that a frame sees it, then released so that the next
    // PressA is a new press.
    input.PressKey(engine::KeyCode::A);
    world.Step(Dt);
    input.ReleaseKey(engine::KeyCode::A);
  }
  // Enters the game and lets the hand bob for a while.
  void Enter() {
    PressA();
    // Entering is over within 34 frames of the press, as the first test shows; the 37 spent here
    // leave the hand bobbing.
    Frames(0.6f);
  }
  bool Param(const char* name) const { return seat.handAnimator->GetBool(name); }
  Vector3 Pivot() const { return seat.handPivot->position(); }
  // Lowest and highest pivot heights over `seconds`, checking it stays on its line.
  std::pair<float, float> BobRange(float seconds) {
    // Heights are sampled once a frame, so the window must be long enough to meet both ends of the
    // stroke.
    float low = Pivot().y;
    float high = low;
    for (float t = 0.0f; t < seconds; t += Dt) {
      world.Step(Dt);
      EXPECT_NEAR(Pivot().x, seat.handStartPos.x, 1e-4f);
      EXPECT_NEAR(Pivot().z, seat.handStartPos.z, 1e-4f);
      low = std::min(low, Pivot().y);
      high = std::max(high, Pivot().y);
    }
    return {low, high};
  }

  engine::World world;
  engine::World::Scope scope{world};
  NewPlayer& seat = NewPlayer::Build(world);
};

TEST_F(PrototypeSeat, KeyAReachesForThePivotThenBobsTheHandByItsStroke) {
  const Vector3 rest = seat.fullBodyIK->hand->position();
  EXPECT_GT(Vector3::Distance(rest, Pivot()), 0.1f) << "the arm hangs in its own pose";
  PressA();
  Frames(0.25f);
  EXPECT_GT(seat.fullBodyIK->positionWeight, 0.3f);
  EXPECT_LT(seat.fullBodyIK->positionWeight, 1.0f);
  // The animator is told only when the reach is complete: false at a partial weight, true once
  // both weights are 1.
  EXPECT_FALSE(Param("Enter"));
  Frames(0.3f);
  EXPECT_EQ(seat.fullBodyIK->positionWeight, 1.0f);
  EXPECT_EQ(seat.fullBodyIK->rotationWeight, 1.0f);
  EXPECT_TRUE(Param("Enter"));
  engine::ExpectNear(seat.handStartPos, seat.defaultHandPos, 1e-4f, "the bob starts where the pivot stood");
  const auto [low, high] = BobRange(0.5f);
  EXPECT_NEAR(low, seat.handStartPos.y, 0.02f);
  EXPECT_NEAR(high, seat.handStartPos.y + 3.0f, 0.02f);
}

TEST_F(PrototypeSeat, PressingAAgainDuringTheGameLeavesTheStrokeAlone) {
  Enter();
  // If the second press took the current height as a new start, the whole range would move up from
  // the default place.
  Frames(0.03f);  // mid-stroke
  PressA();
  Frames(0.6f);
  const auto [low, high] = BobRange(0.5f);
  EXPECT_NEAR(low, seat.defaultHandPos.y, 0.02f);
  EXPECT_NEAR(high, seat.defaultHandPos.y + 3.0f, 0.02f);
}

TEST_F(PrototypeSeat, ASignStopsTheHandTurnsItDownAndRestartBobsAgain) {
  const struct {
    void (*show)(NewPlayer&);
    const char* param;
  } cases[] = {{[](NewPlayer& p) { p.SetRock(); }, "Rock"},
               {[](NewPlayer& p) { p.SetPaper(); }, "Paper"},
               {[](NewPlayer& p) { p.SetScissors(); }, "Scissors"}};
  Enter();
  for (const auto& c : cases) {
    // Read anew for each sign, because the turn is relative: 90 degrees back about the pivot's own
    // x axis.
    const engine::Quaternion before = seat.handPivot->localRotation();
    c.show(seat);
    EXPECT_TRUE(Param(c.param)) << c.param;
    // No frame has passed yet: the sign itself puts the pivot back at its start, and the later
    // check shows that it stays there.
    engine::ExpectNear(Pivot(), seat.handStartPos, 1e-4f, c.param);
    Frames(0.35f);
    engine::ExpectNear(Pivot(), seat.handStartPos, 1e-4f, c.param);
    EXPECT_NEAR(engine::Quaternion::Angle(seat.handPivot->localRotation(),
                                          before * engine::Quaternion::Euler(-90, 0, 0)),
                0.0f, 0.1f)
        << c.param;
    // The hand is on the still pivot (well within the arm's reach).
    engine::ExpectNear(seat.fullBodyIK->hand->position(), Pivot(), 1e-3f, c.param);

    seat.RestartHand();
    EXPECT_FALSE(Param("Rock") || Param("Paper") || Param("Scissors")) << c.param;
    const auto [low, high] = BobRange(0.35f);
    EXPECT_NEAR(high - low, 3.0f, 0.02f) << c.param;
    EXPECT_NEAR(engine::Quaternion::Angle(seat.handPivot->localRotation(), before), 0.0f, 0.1f) << c.param;
  }
}

TEST_F(PrototypeSeat, EndingTheGameSendsTheHandBackAndAStartsItAgain) {
  Enter();
  seat.EndRps();
  EXPECT_FALSE(Param("Enter"));
  EXPECT_FALSE(seat.InGame());
  Frames(0.55f);
  engine::ExpectNear(Pivot(), seat.defaultHandPos, 1e-4f, "back at the default place");
  EXPECT_LT(
      engine::Quaternion::Angle(seat.handPivot->localRotation(), engine::Quaternion::Euler(-90, 90, -100)),
      0.1f);
  // After the end only the rotation weight eases off, to 0.8; the position weight stays full.
  EXPECT_NEAR(seat.fullBodyIK->rotationWeight, 0.8f, 1e-4f);
  EXPECT_EQ(seat.fullBodyIK->positionWeight, 1.0f);
  Enter();
  EXPECT_TRUE(Param("Enter"));
}

TEST_F(PrototypeSeat, EndingWhileStillEnteringKeepsTheHandStill) {
  PressA();
  Frames(0.2f);
  seat.EndRps();
  // Longer than entering would still have needed, so a routine left running would have set Enter
  // or moved the pivot.
  Frames(1.0f);
  EXPECT_FALSE(Param("Enter"));
  engine::ExpectNear(Pivot(), seat.defaultHandPos, 1e-4f, "no bob after the end");
}

TEST_F(PrototypeSeat, GrabReachesAWholeNumberSpotAndComesBack) {
  // A fixed seed gives the same spot on each run.
  engine::Random::InitState(7);
  seat.Grab();
  EXPECT_TRUE(Param("Grab"));
  Frames(0.3f);
  const Vector3 spot = Pivot();
  EXPECT_NEAR(spot.y, 1.5f, 1e-3f);
  for (float v : {spot.x, spot.z}) {
    EXPECT_NEAR(v, std::round(v), 1e-3f);
    EXPECT_GE(v, -3.0f - 1e-3f);
    EXPECT_LE(v, 2.0f + 1e-3f);
  }
  EXPECT_TRUE(Param("Grab"));
  // 0.65 s covers the trip out and back; Grab stays set at the far end and clears by the time the
  // hand is home.
  Frames(0.35f);
  engine::ExpectNear(Pivot(), seat.defaultHandPos, 1e-3f, "back");
  EXPECT_FALSE(Param("Grab"));
}

TEST_F(PrototypeSeat, AMoveNeverCompletes) {
  int calls = 0;
  // Both callbacks raise the same counter, so either one firing fails the test.
  seat.StartRoutine(seat.MakeMove([&calls] { ++calls; }, [&calls] { ++calls; }));
  Frames(1.0f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace match
