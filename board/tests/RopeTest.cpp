/*
 * Checks pooled ropes and the thin line between two nodes in a bare engine world, with no board
 * scene. For each rope test a fixture makes a fresh world and sets up the pools; a rope is taken
 * from the pool, changed through its own calls, and the world is stepped at 60 frames a second so
 * that frame-end work and tweens can run. Some checks come before a step, because a rope's state
 * right after a call differs from its state a frame later.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/build/BoardLook.h"
#include "board/build/BoardPools.h"
#include "board/lattice/Node.h"
#include "board/ropes/GameRopePool.h"
#include "board/ropes/Line.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RopeMesh.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace board {
namespace {

class Ropes : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::World>();
    // The pools must be set up before a test body runs, since NewRope dereferences
    // GameRopePool::Instance without a check.
    BoardPools::Ensure(*world);
  }
  // The scope ends with this call, so a test that needs the world's scope later opens its own. The
  // reference does not own the rope.
  GameRope& NewRope(engine::Vector3 at = {}) {
    engine::World::Scope scope(*world);
    return *GameRopePool::Instance->Get(at, nullptr);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(1.0f / 60.0f);
  }
  // Compares the forward axis with a unit vector, so the distance between the two does not matter.
  // It looks one way only: a pair facing each other takes two calls.
  static bool Facing(const engine::Transform& from, const engine::Transform& to) {
    const engine::Vector3 towards = (to.position() - from.position()).normalized();
    return (from.forward() - towards).magnitude() < 1e-4f;
  }

  std::unique_ptr<engine::World> world;
};

TEST_F(Ropes, ARopeThatWasNeverInitialisedKeepsItsPivotsFacingEachOther) {
  GameRope& rope = NewRope();
  rope.SecondPivot()->SetPosition({3.0f, 0.0f, 4.0f});
  Step();
  EXPECT_TRUE(Facing(*rope.FirstPivot(), *rope.SecondPivot()));
  EXPECT_TRUE(Facing(*rope.SecondPivot(), *rope.FirstPivot()));
  rope.UpdateSecondPivot({-6.0f, 0.0f, 8.0f});
  // The first pivot is at the origin, so the distance is sqrt(36 + 64) = 10, and the rest length
  // is 2 less.
  EXPECT_FLOAT_EQ(rope.ropes[0]->restLength(), 10.0f - 2.0f);
  Step();
  EXPECT_TRUE(Facing(*rope.FirstPivot(), *rope.SecondPivot()));
}

TEST_F(Ropes, InitialiseMakesTheRopeOfALineThatAppearsAtTheEndOfTheFrame) {
  GameRope& rope = NewRope();
  const engine::Vector3 a{0.0f, 1.0f, 0.0f};
  const engine::Vector3 b{0.0f, 1.0f, 5.196152f};
  {
    engine::World::Scope scope(*world);
    rope.Initialize(a, b, User::SecondPlayer);
  }
  EXPECT_NEAR(rope.ropes[0]->restLength(), 5.196152f - 2.0f, 1e-5f);
  EXPECT_FALSE(rope.RopeMeshes()[0]->enabled());
  EXPECT_EQ(rope.RopeMeshes()[0]->sharedMaterial(), rope.aiMaterial);  // every side but the player's
  EXPECT_EQ(rope.toruses[0]->sharedMaterial(), rope.aiMaterial);
  EXPECT_FALSE(rope.needToUpdate);
  EXPECT_EQ(rope.FirstPivot()->position(), a);
  EXPECT_EQ(rope.SecondPivot()->position(), b);
  // Initialize leaves the mesh disabled; it takes this one frame to switch it on, while the
  // toruses are still at scale zero.
  Step();
  EXPECT_TRUE(rope.RopeMeshes()[0]->enabled());
  EXPECT_EQ(rope.leftTorus->transform().localScale(), engine::Vector3::zero());
  const auto& torus = std::get<engine::TorusShape>(rope.leftTorus->shape());
  EXPECT_EQ(torus.sliceFrom, 15.0f);
  EXPECT_EQ(torus.sliceTo, 345.0f);
  EXPECT_FALSE(rope.IsSettled());
  // Long enough for the toruses to grow from zero to full size, after which the rope counts as
  // settled.
  world->RunFor(0.32f);
  EXPECT_EQ(rope.leftTorus->transform().localScale(), engine::Vector3::one());
  EXPECT_EQ(rope.leftTorusPivot->localPosition(), GameRope::_pivotLeftA);
  EXPECT_EQ(rope.rightTorusPivot2->localPosition(), GameRope::_pivotRightB);
  EXPECT_TRUE(rope.IsSettled());
  // Settled: the strand keeps its points, so its tube is never rebuilt again.
  const int builds = rope.RopeMeshes()[0]->rebuildCount();
  // The pivot goes far from the built end, so a strand that still followed it would have to
  // rebuild its tube.
  rope.SecondPivot()->SetPosition({9.0f, 9.0f, 9.0f});
  Step(3);
  EXPECT_EQ(rope.RopeMeshes()[0]->rebuildCount(), builds);
  EXPECT_TRUE(rope.RopeMeshes()[0]->enabled());  // still drawn, as built
  EXPECT_GT(rope.RopeMeshes()[0]->mesh()->vertexCount(), 0);
}

TEST_F(Ropes, ThePlayersRopeTakesThePlayersLookAndTheColouredPairWhenAsked) {
  GameRope& rope = NewRope();
  rope.Initialize({}, {3.0f, 0.0f, 0.0f}, User::Player);
  EXPECT_EQ(rope.RopeMeshes()[0]->sharedMaterial()->color(), BoardLook::PlayerRope);
  // With this flag set, SetColor chooses from the coloured pair: true gives aiColorMaterial and
  // false playerColorMaterial, whichever user the rope was initialised for.
  rope.UseColoredVersion = true;
  rope.SetColor(true);
  EXPECT_EQ(rope.RopeMeshes()[0]->sharedMaterial(), rope.aiColorMaterial);
  rope.SetColor(false);
  EXPECT_EQ(rope.toruses[1]->sharedMaterial(), rope.playerColorMaterial);
}

TEST_F(Ropes, TweenPivotGivesTheRopeBackWhenTheMoveEnds) {
  GameRope& rope = NewRope();
  // The Ref turns false once the rope is gone, which the plain reference cannot show.
  const engine::Ref<GameRope> handle(&rope);
  {
    engine::World::Scope scope(*world);
    rope.TweenPivot({4.0f, 0.0f, 0.0f}, 1.0f);
  }
  EXPECT_EQ(GameRopePool::Instance->ActiveCount(), 1);
  // The move lasts 1 s: at 0.9 s the rope must still be live, at 1.1 s it must be back.
  world->RunFor(0.9f);
  EXPECT_TRUE(handle);
  world->RunFor(0.2f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(GameRopePool::Instance->ActiveCount(), 0);
}

TEST_F(Ropes, ReturnAllDestroysEveryLiveRopeAndForgetsIt) {
  NewRope();
  NewRope();
  GameRope& moving = NewRope();
  {
    engine::World::Scope scope(*world);
    engine::DoMove(*moving.SecondPivot(), {5.0f, 0.0f, 0.0f}, 1.0f);
    GameRopePool::Instance->ReturnAll();
  }
  // No frame has passed since DoMove, so the pivot can be at its target only if ReturnAll
  // completed the tween instead of dropping it.
  EXPECT_EQ(moving.SecondPivot()->position(), (engine::Vector3{5.0f, 0.0f, 0.0f}));  // its tween ended first
  EXPECT_EQ(GameRopePool::Instance->ActiveCount(), 0);
  Step();
  EXPECT_TRUE(GameRopePool::Instance->Active().empty());
  // A null rope must be accepted; the test passes if the call simply returns.
  GameRopePool::Instance->Return(nullptr);
}

TEST(LineRecord, DrawsAThinLineBetweenTwoNodesInTheirColour) {
  engine::World world;
  engine::World::Scope scope(world);
  auto& a = world.CreateObject("A").AddComponent<Node>();
  auto& b = world.CreateObject("B").AddComponent<Node>();
  b.transform().SetPosition({1.5f, 0.0f, 0.866f});
  auto& line = world.CreateObject("Line").AddComponent<Line>();
  line.Initialize(a, b);
  ASSERT_NE(line.GetLineRenderer(), nullptr);
  EXPECT_EQ(line.GetLineRenderer(), line.GetComponent<engine::LineRenderer>());
  // The points are the node positions, start first. A was never moved, so its point is the origin.
  EXPECT_EQ(line.GetLineRenderer()->positions(),
            (std::vector<engine::Vector3>{engine::Vector3::zero(), {1.5f, 0.0f, 0.866f}}));
  EXPECT_EQ(line.GetLineRenderer()->startWidth(), 0.1f);
  EXPECT_EQ(line.GetStartNode(), &a);
  EXPECT_EQ(line.GetEndNode(), &b);
  line.SetColor(engine::Color::red());
  EXPECT_EQ(line.GetLineRenderer()->endColor(), engine::Color::red());
}

}  // namespace
}  // namespace board
