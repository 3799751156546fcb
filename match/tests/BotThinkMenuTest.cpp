/*
 * Drives the bot-thinking overlay frame by frame on a hand-stepped world and checks what it shows
 * at given moments. Show and ShowBlock return routines that a seat component starts, so the
 * overlay's state can be read as soon as StartRoutine returns and again between steps. The timings
 * build on one another: thinking takes 2.3 s, and a block adds 1.5 s of the blocked panel. RunFor
 * moves to a moment and RunToEnd measures what is left, so a total is the time already run plus
 * the rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "match/BotThinkMenu.h"

namespace match::testing {
namespace {

// Runs the overlay's routines the way a seat does: as its own children.
class Seat : public engine::Component {};

// The overlay under a canvas on the manual clock.
class ThinkOverlay : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    world = std::make_unique<engine::World>();
    scope.emplace(*world);
    engine::GameObject& canvas = world->CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    menu = &BotThinkMenu::Build(*world, canvas.transform());
    seat = &world->CreateObject("Seat").AddComponent<Seat>();
  }
  void TearDown() override {
    // The scope was made from the world, so it has to go before the world it refers to.
    scope.reset();
    world.reset();
  }

  // Steps until the routine has ended, at most `limit` seconds; the time it took.
  float RunToEnd(const engine::RoutineHandle& run, float limit = 10.0f) {
    float t = 0.0f;
    // The limit keeps a routine that never ends from hanging the test; the caller then sees about
    // `limit` seconds and fails its time check.
    while (run.running() && t < limit) {
      world->Step(Dt);
      t += Dt;
    }
    return t;
  }
  void RunFor(float seconds) {
    // The half frame absorbs rounding in the summed t. For 0.25 s the last step starts near 14/60,
    // which makes 15 steps; a plain t < seconds could add a sixteenth.
    for (float t = 0.0f; t + Dt / 2 < seconds; t += Dt) world->Step(Dt);
  }

  bool ThinkPanelShown() const { return menu->botThinkPanel->activeSelf(); }
  float Fill() const { return menu->filler->fillAmount(); }

  std::unique_ptr<engine::World> world;
  std::optional<engine::World::Scope> scope;
  BotThinkMenu* menu = nullptr;
  Seat* seat = nullptr;
};

TEST_F(ThinkOverlay, IsBuiltHiddenWithItsParts) {
  world->Step(Dt);
  EXPECT_FALSE(menu->IsShown());
  ASSERT_TRUE(menu->thisCanvasGroup);
  ASSERT_TRUE(menu->filler);
  ASSERT_TRUE(menu->botThinkPanel);
  ASSERT_TRUE(menu->botBlockedPanel);
  EXPECT_EQ(menu->filler->type, engine::ImageType::Filled);
  EXPECT_FALSE(menu->botBlockedPanel->gameObject().activeSelf());
}

TEST_F(ThinkOverlay, ALetPassMoveThinksWithADrainingBarFor2Point3SecondsThenHides) {
  const engine::RoutineHandle run = seat->StartRoutine(menu->Show(false));
  EXPECT_TRUE(menu->IsShown());
  EXPECT_TRUE(ThinkPanelShown());
  EXPECT_FALSE(menu->ShowsBlocked());
  EXPECT_FLOAT_EQ(menu->thisCanvasGroup->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);

  RunFor(0.25f);
  EXPECT_GT(menu->thisCanvasGroup->alpha(), 0.0f) << "fading in";
  EXPECT_FLOAT_EQ(Fill(), 1.0f) << "the bar waits for the fade";
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(menu->thisCanvasGroup->alpha(), 1.0f);
  RunFor(1.0f);  // 1.35 s: half-way down the bar
  EXPECT_GT(Fill(), 0.05f);
  EXPECT_LT(Fill(), 0.95f);
  RunFor(0.9f);  // 2.25 s
  EXPECT_TRUE(menu->IsShown());
  EXPECT_FALSE(menu->ShowsBlocked());
  EXPECT_LT(Fill(), 0.1f);

  const float rest = RunToEnd(run);
  // RunToEnd counts only from here, so the 2.25 s already run are added. Two frames of slack cover
  // rounding to whole steps.
  EXPECT_NEAR(2.25f + rest, 2.3f, 2 * Dt);
  EXPECT_FALSE(menu->IsShown());
  EXPECT_FALSE(menu->botBlockedPanel->gameObject().activeSelf());
}

TEST_F(ThinkOverlay, ABlockSwapsInTheBlockedPanelFor1Point5SecondsMore) {
  const engine::RoutineHandle run = seat->StartRoutine(menu->Show(true));
  RunFor(2.2f);
  EXPECT_TRUE(ThinkPanelShown());
  EXPECT_FALSE(menu->ShowsBlocked()) << "still thinking";
  RunFor(0.15f);  // 2.35 s
  EXPECT_FALSE(ThinkPanelShown());
  EXPECT_TRUE(menu->ShowsBlocked());
  EXPECT_FLOAT_EQ(Fill(), 0.0f) << "the bar ran out";
  EXPECT_LT(menu->botBlockedPanel->alpha(), 1.0f) << "fading in";
  RunFor(0.5f);  // 2.85 s
  EXPECT_FLOAT_EQ(menu->botBlockedPanel->alpha(), 1.0f);
  RunFor(0.85f);  // 3.7 s
  // Just short of the end at 2.3 + 1.5 = 3.8 s.
  EXPECT_TRUE(menu->ShowsBlocked());

  const float rest = RunToEnd(run);
  EXPECT_NEAR(3.7f + rest, 3.8f, 2 * Dt);
  EXPECT_FALSE(menu->IsShown());
  EXPECT_FALSE(menu->botBlockedPanel->gameObject().activeSelf()) << "a later run opens on the thinking panel";
}

TEST_F(ThinkOverlay, OpenedWithoutAnEndItWaitsForTheAnswer) {
  struct Case {
    bool blocked;
    float closesAfter;
  };
  // Both cases use the same overlay, so the second pass also shows that a closed one opens again
  // with a full bar.
  for (const Case c : {Case{false, 0.0f}, Case{true, 1.5f}}) {
    SCOPED_TRACE(c.blocked ? "blocked" : "let pass");
    menu->Show();
    RunFor(2.8f);
    EXPECT_GT(Fill(), 0.1f) << "the bar takes 5 s";
    RunFor(4.0f);  // 6.8 s
    EXPECT_TRUE(menu->IsShown()) << "no end of its own";
    EXPECT_TRUE(ThinkPanelShown());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);

    const engine::RoutineHandle run = seat->StartRoutine(menu->ShowBlock(c.blocked));
    EXPECT_EQ(menu->ShowsBlocked(), c.blocked);
    // A let pass closes at once: RunToEnd gives 0 if the routine had already ended inside
    // StartRoutine.
    EXPECT_NEAR(RunToEnd(run), c.closesAfter, 2 * Dt);
    EXPECT_FALSE(menu->IsShown());
  }
}

TEST_F(ThinkOverlay, AnOverlayGoneMidWayEndsTheSeatsWaitQuietly) {
  const engine::RoutineHandle run = seat->StartRoutine(menu->Show(true));
  RunFor(1.0f);
  // The routine belongs to the seat, so it outlives the overlay. After 1.0 s of the 2.3 s, 1.3 s
  // remain; a blocked panel still waited for would make it 2.8 s.
  world->Destroy(&menu->gameObject());
  // The thinking time still runs out; the announcement it can no longer show is skipped.
  EXPECT_NEAR(RunToEnd(run, 5.0f), 1.3f, 2 * Dt);
}

}  // namespace
}  // namespace match::testing
