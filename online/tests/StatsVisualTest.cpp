/*
 * Checks how the rating badge shows a rating and moves from one to another. SetInstant puts a
 * rating on show at once; Apply takes a transition and either plays it over the following frames
 * or jumps to its end. The tests advance the world by fractions of a second and read the shown
 * points, bar fill, scale and sprites in between. The win streak tag and the debug keys are tied
 * to RatingMgr's static streaks and saved values, so the fixture resets both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/OnlineStrike.h"
#include "online/RatingMgr.h"
#include "online/StatsVisual.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"

namespace online {
namespace {

// Builds a badge by hand with named sprites, so that a test can tell from the name which index was
// chosen.
class Badge : public ::testing::Test {
 protected:
  void SetUp() override {
    world.System<engine::Prefs>();
    RatingMgr::winStreak = 0;
    RatingMgr::loseStreak = 0;
    engine::GameObject& root = world.CreateObject("Badge");
    badge = &root.AddComponent<StatsVisual>();
    // Keeps keyboard input from changing the rating except in the test that turns this on.
    badge->debugKeys = false;
    badge->frameImg = &Picture("Frame");
    badge->chessImg = &Picture("Chess");
    badge->backImg = &Picture("Back");
    badge->stoneImg = &Picture("Stone");
    badge->progressImg = &Picture("Progress");
    badge->ratingText = &shell::SceneKit::Text(world, "Rank", root.transform(), "");
    // Five frames for seven ranks (0 to 6): ranks 5 and 6 keep the last frame and are told apart
    // by the two stone sprites.
    badge->frameSprites = {"frame0", "frame1", "frame2", "frame3", "frame4"};
    badge->chessSprites = {"chess0", "chess1"};
    badge->backSprites = {"back0", "back1", "back2"};
    badge->stoneSprites = {"stone5", "stone6"};
    engine::GameObject& tag = world.CreateObject("Strike");
    tag.transform().SetParent(&root.transform());
    strike = &tag.AddComponent<OnlineStrike>();
    strike->strikeText = &shell::SceneKit::Text(world, "StrikeText", tag.transform(), "");
    strike->strikeImage = &shell::SceneKit::Picture(world, "StrikeImage", tag.transform(), {10, 10});
    strike->strikeSprites = {"streak1", "streak2"};
    badge->strike = strike;
  }
  engine::Image& Picture(const char* name) {
    return shell::SceneKit::Picture(world, name, badge->transform(), {10, 10});
  }
  // The last value is Animate; transitions made here always ask for the animation.
  RatingTransition Move(int from, int to) {
    return {RatingState::FromPoints(from), RatingState::FromPoints(to), true};
  }
  float Fill() const { return badge->progressImg->fillAmount(); }
  float Scale() const { return badge->transform().localScale().x; }

  engine::World world;
  engine::World::Scope scope{world};
  StatsVisual* badge = nullptr;
  OnlineStrike* strike = nullptr;
};

TEST_F(Badge, APointFillsTheBarStepByStep) {
  badge->SetInstant(RatingState::FromPoints(0));
  badge->Apply(Move(0, 2));
  // The first point is on show as soon as Apply returns; the second follows once the first step
  // has run.
  EXPECT_EQ(badge->Shown().TotalPoints, 1);
  world.RunFor(0.3f);
  EXPECT_EQ(badge->Shown().TotalPoints, 2);
  world.RunFor(0.3f);
  // Two of the level's five points: 2 / 5 = 0.4.
  EXPECT_FLOAT_EQ(Fill(), 0.4f);
  EXPECT_FALSE(badge->IsPlaying());
}

TEST_F(Badge, ReachingALevelFillsUpPopsTheBadgeAndStartsTheNewLevelEmpty) {
  badge->SetInstant(RatingState::FromPoints(4));
  badge->Apply(Move(4, 5));
  world.RunFor(0.2f);  // the fill runs up first
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  // The old level stays on show while its bar fills, so the sprites change only after the badge
  // has shrunk.
  EXPECT_EQ(badge->Shown().TotalPoints, 4);
  world.RunFor(0.27f);  // shrunk away, then the new level
  EXPECT_EQ(badge->Shown().TotalPoints, 5);
  EXPECT_EQ(badge->backImg->sprite(), "back1");
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  // The new level appears while the badge is still small; it then grows back to full scale.
  EXPECT_LT(Scale(), 0.5f);
  world.RunFor(0.4f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(badge->IsPlaying());
}

// 5 points are an empty bar in level 1 and 4 points are 4 / 5 of level 0. Draining from the empty
// bar would look like a gain, so the bar jumps to full first and falls to 0.8.
TEST_F(Badge, LosingALevelWithinTheRankDrainsFromFull) {
  badge->SetInstant(RatingState::FromPoints(5));
  badge->Apply(Move(5, 4));
  EXPECT_EQ(badge->backImg->sprite(), "back0");
  EXPECT_GT(Fill(), 0.95f);  // from full, not from the empty bar it showed
  world.RunFor(0.3f);
  EXPECT_FLOAT_EQ(Fill(), 0.8f);
}

// 15 to 14 crosses from rank 1 to rank 0, which is not animated even though Animate is set. The
// last case is a gain that would animate, but its flag is false.
TEST_F(Badge, ARankLostOrNoChangeIsShownAtOnce) {
  badge->SetInstant(RatingState::FromPoints(15));
  badge->Apply(Move(15, 14));
  EXPECT_EQ(badge->Shown().TotalPoints, 14);
  EXPECT_FLOAT_EQ(Fill(), 0.8f);
  EXPECT_FALSE(badge->IsPlaying());
  badge->Apply(Move(14, 14));
  EXPECT_FALSE(badge->IsPlaying());
  badge->Apply({RatingState::FromPoints(3), RatingState::FromPoints(9), false});
  EXPECT_EQ(badge->Shown().TotalPoints, 9);
}

TEST_F(Badge, ANewTransitionReplacesTheRunningOne) {
  badge->SetInstant(RatingState::FromPoints(0));
  badge->Apply(Move(0, 4));
  world.RunFor(0.1f);
  badge->Apply(Move(1, 0));  // a rank-equal drop from where it is
  // Long enough for leftover steps of the first transition to show; had it kept running, the
  // points would climb towards 4 again.
  world.RunFor(0.5f);
  EXPECT_EQ(badge->Shown().TotalPoints, 0);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

TEST_F(Badge, SpritesFollowRankAndLevelCappedAtTheirLastAndStonesBeyondTheFrames) {
  struct Case {
    int points;
    const char *frame, *chess, *back;
    bool stone;
    const char* stoneSprite;
  };
  // 37 is 2 * 15 + 5 + 2: rank 2, level 1. The chess list has two sprites, so rank 2 takes the
  // last. 75 is rank 5, the first beyond the frames, and takes stone 0; 104 is rank 6 and takes
  // stone 1.
  const std::vector<Case> cases = {
      {0, "frame0", "chess0", "back0", false, ""},
      {37, "frame2", "chess1", "back1", false, ""},
      {75, "frame4", "chess1", "back0", true, "stone5"},
      {104, "frame4", "chess1", "back2", true, "stone6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    badge->SetInstant(RatingState::FromPoints(c.points));
    EXPECT_EQ(badge->frameImg->sprite(), c.frame);
    EXPECT_EQ(badge->chessImg->sprite(), c.chess);
    EXPECT_EQ(badge->backImg->sprite(), c.back);
    EXPECT_EQ(badge->stoneImg->gameObject().activeSelf(), c.stone);
    if (c.stone) {
      EXPECT_EQ(badge->stoneImg->sprite(), c.stoneSprite);
    }
    EXPECT_EQ(badge->ratingText->text(), RatingState::FromPoints(c.points).FullName());
  }
}

TEST_F(Badge, TheStreakTagShowsTheWinStreak) {
  struct Case {
    int streak;
    bool shown;
    const char *text, *sprite;
  };
  // A streak of 1 takes the first sprite, and 7 is beyond the list of two, so it takes the last.
  const std::vector<Case> cases = {
      {0, false, "", ""}, {1, true, "x1", "streak1"}, {7, true, "x7", "streak2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.streak);
    RatingMgr::winStreak = c.streak;
    // The tag is refreshed along with the badge, so the streak has to be set before this call.
    badge->SetInstant(RatingState::FromPoints(3));
    EXPECT_EQ(strike->gameObject().activeSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(strike->strikeText->text(), c.text);
    EXPECT_EQ(strike->strikeImage->sprite(), c.sprite);
  }
}

TEST_F(Badge, TheArrowKeysChangeTheSavedRating) {
  badge->debugKeys = true;
  RatingMgr::SetTotalPoints(3);
  auto& input = world.System<engine::Input>();
  input.PressKey(engine::KeyCode::UpArrow);
  world.Step(0.016f);
  input.ReleaseKey(engine::KeyCode::UpArrow);
  EXPECT_EQ(RatingMgr::TotalPoints(), 4);
  EXPECT_EQ(RatingMgr::winStreak, 1);
  EXPECT_NE(RatingMgr::PlayerElo(), 1200);
  // A frame with no key held separates the two presses.
  world.Step(0.016f);
  input.PressKey(engine::KeyCode::DownArrow);
  world.Step(0.016f);
  EXPECT_EQ(RatingMgr::TotalPoints(), 3);
  EXPECT_EQ(RatingMgr::loseStreak, 1);
  // Each key press runs a full win or loss, so the game count rises by two although the points are
  // back at 3.
  EXPECT_EQ(shell::Prefs().GetInt(RatingMgr::TotalGamesKey, 0), 2);
}

}  // namespace
}  // namespace online
