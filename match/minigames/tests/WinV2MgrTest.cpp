/*
 * Follows a win through a screen where a swinging bar decides the tax. The first tests take the
 * arithmetic alone: clock to bar level, level to tax, tax and score to what is left. The screen
 * tests then go from Init to the press that freezes the bar, the count-down of the shown amount
 * and the activation of the finish object. The press books the money at once while the text lags
 * behind, so total and text are checked separately.
 */
#include "match/minigames/WinV2Mgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/ScoreMgr.h"
#include "shell/sound/Haptic.h"

namespace match {
namespace {

constexpr float Dt = 1.0f / 60.0f;

TEST(TaxBar, LevelSwingsFromFullToEmptyAndBackEvery1Point5Seconds) {
  // The levels fit 1 - w^3, where w is the clock over 0.75 s on the way down: 0.6 s gives w = 0.8
  // and 1 - 0.512 = 0.488. On the way back w falls again, so 1.125 s gives 0.5.
  const struct {
    float clock;
    float level;
  } cases[] = {
      {0.0f, 1.0f},      // full at the start of a cycle
      {0.15f, 0.992f},   // w = 0.2
      {0.375f, 0.875f},  // w = 0.5
      {0.6f, 0.488f},    // w = 0.8
      {0.75f, 0.0f},     // empty halfway
      {1.125f, 0.875f},  // on the way back, w = 0.5
      {1.5f, 1.0f},      // the next cycle
      {2.25f, 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(WinV2Mgr::BarLevel(c.clock), c.level, 1e-4f) << c.clock;
}

TEST(TaxBar, TaxBandsStartJustAboveEachQuarter) {
  // A level exactly on a quarter belongs to the band below: 0.76 costs 75 percent, 0.75 only 50.
  // The lowest band still takes 20 percent, even from an empty bar.
  const struct {
    float level;
    float tax;
  } cases[] = {{1.0f, 0.75f}, {0.76f, 0.75f}, {0.75f, 0.5f}, {0.51f, 0.5f}, {0.5f, 0.3f},
               {0.26f, 0.3f}, {0.25f, 0.2f},  {0.1f, 0.2f},  {0.0f, 0.2f}};
  for (const auto& c : cases) EXPECT_EQ(WinV2Mgr::TaxFor(c.level), c.tax) << c.level;
}

TEST(TaxBar, WhatIsLeftAfterTaxRoundsHalvesToEven) {
  // In single precision this reads as 2^63, so 0.8f of it is 13421773 / 2^24 x 2^63, or 13421773 x
  // 2^39: the shift in the table.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const struct {
    float tax;
    std::int64_t score;
    std::int64_t left;
  } cases[] = {
      {0.75f, 1000, 250},
      {0.5f, 1000, 500},
      {0.3f, 1000, 700},
      {0.2f, 1000, 800},
      {0.5f, 5, 2},    // 2.5
      {0.5f, 7, 4},    // 3.5
      {0.75f, 6, 2},   // 1.5
      {0.75f, 10, 2},  // 2.5
      {0.2f, 0, 0},
      // Single precision: 2^24 + 1 reads as 2^24.
      {0.5f, 16'777'217, 8'388'608},
      // 0.8f is 13421773 / 2^24, and the largest score reads as 2^63.
      {0.2f, kMax, 13'421'773LL << 39},
      // 2^63 itself would wrap: held at the top.
      {0.0f, kMax, kMax},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WinV2Mgr::AfterTax(c.tax, c.score), c.left) << c.tax << " of " << c.score;
}

class TaxScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::Haptic::Reset();
    world.System<engine::Prefs>();
    score.Init();
    // Hidden at first, so that its activation marks the end of the sequence.
    finish.SetActive(false);
  }

  void Select() { screen.selectTaxButton->onClick.Invoke(); }
  // Counts real seconds; under a time scale of 0.5 the game clock moves half as far.
  void RunFor(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += Dt) world.Step(Dt);
  }
  std::string Shown() const { return screen.earningsOutput->text(); }
  bool Active(const engine::Component& c) const { return c.gameObject().activeInHierarchy(); }

  engine::World world;
  engine::World::Scope scope{world};
  ScoreMgr& score = world.CreateObject("ScoreMgr").AddComponent<ScoreMgr>();
  // Built in an initializer because finish and screen below need its transform while they are
  // being constructed; the member order is the build order.
  engine::GameObject& canvas = [this]() -> engine::GameObject& {
    engine::GameObject& c = world.CreateUIObject("Canvas");
    c.AddComponent<engine::Canvas>();
    return c;
  }();
  engine::GameObject& finish = world.CreateUIObject("Finish", &canvas.transform());
  WinV2Mgr& screen = WinV2Mgr::Build(world, canvas.transform(), &finish);
};

TEST_F(TaxScreen, SelectingOnAFullBarTakes75PercentAndCountsDownToTheRest) {
  screen.Init(1000);
  EXPECT_TRUE(screen.gameObject().activeSelf());
  EXPECT_EQ(Shown(), "1,000$");
  EXPECT_TRUE(Active(*screen.preTaxText));
  EXPECT_FALSE(Active(*screen.postTaxText));
  // No time has passed since Init, so the bar is still full and the tax is 75 percent.
  Select();
  EXPECT_EQ(score.GetTotal(), 250) << "booked at once";
  EXPECT_FALSE(Active(*screen.selectTaxButton));
  EXPECT_FALSE(Active(*screen.cutTaxButton));
  RunFor(0.5f);
  // Halfway through the count: 1000 - 0.5 x 750.
  EXPECT_NEAR(std::stod(Shown().substr(0, Shown().size() - 1)), 625.0, 15.0) << Shown();
  EXPECT_FALSE(Active(*screen.postTaxText));
  // 1.05 s after the press, just past the one-second count.
  RunFor(0.55f);
  EXPECT_EQ(Shown(), "250$");
  EXPECT_FALSE(Active(*screen.preTaxText));
  EXPECT_TRUE(Active(*screen.postTaxText));
  EXPECT_FALSE(finish.activeSelf()) << "the result is shown for 0.5 s first";
  // 1.6 s after the press: the count and the 0.5 s pause are both over.
  RunFor(0.55f);
  EXPECT_TRUE(finish.activeSelf());
  EXPECT_EQ(score.GetTotal(), 250);
}

TEST_F(TaxScreen, TheBarRunsOnRealTimeAndTheCountOnGameTime) {
  screen.Init(1000);
  world.SetTimeScale(0.5f);
  RunFor(0.75f);  // real seconds: the bar is empty whatever the scale
  EXPECT_NEAR(screen.BarClock(), 0.75f, 1e-3f);
  EXPECT_NEAR(screen.filler->fillAmount(), 0.0f, 1e-3f);
  EXPECT_EQ(screen.GetTaxAmount(), 0.2f);
  Select();
  EXPECT_EQ(score.GetTotal(), 800);
  RunFor(1.2f);  // 0.6 s of game time
  EXPECT_NE(Shown(), "800$") << "still counting at half speed";
  // 2.2 real seconds since the press are 1.1 s of game time, enough for the count to finish.
  RunFor(1.0f);
  EXPECT_EQ(Shown(), "800$");
  // Frozen where it stopped.
  EXPECT_NEAR(screen.BarClock(), 0.75f, 1e-3f);
}

TEST_F(TaxScreen, TicksAboveTheBarLevelAreHalfSeen) {
  // Neither 0.5 nor 1, so a write of either lit or dimmed alpha to this tick would show.
  screen.pLines[0]->SetAlpha(0.3f);  // as authored
  screen.Init(1000);
  world.Step(0.6f);  // level 0.488: above the first quarter only
  EXPECT_NEAR(screen.filler->fillAmount(), 0.488f, 1e-3f);
  EXPECT_EQ(screen.pLines[0]->alpha(), 0.3f) << "tick 0 keeps its authored look";
  const float expected[] = {0.3f, 1.0f, 0.5f, 0.5f};
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(screen.pLines[i]->alpha(), expected[i]) << i;
    EXPECT_EQ(screen.pTexts[i]->alpha(), expected[i]) << i;
  }
  world.Step(0.525f);  // 1.125 s: level 0.875, all three lit
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(screen.pLines[i]->alpha(), 1.0f) << i;
}

TEST_F(TaxScreen, WorksAgainOnASecondUseAndPaysEachWinOnce) {
  screen.Init(1000);
  Select();
  // The press must count once per Init; booking it again would make the total 500.
  Select();  // a second press on the same win
  RunFor(2.0f);
  ASSERT_TRUE(finish.activeSelf());
  EXPECT_EQ(score.GetTotal(), 250);

  // The owner hides the screen and opens it for the next win.
  screen.gameObject().SetActive(false);
  // Init has to undo what the first win left behind: hidden buttons, the post-tax text, the finish
  // object and the frozen bar.
  screen.Init(2000);
  EXPECT_TRUE(Active(*screen.selectTaxButton));
  EXPECT_TRUE(Active(*screen.cutTaxButton));
  EXPECT_TRUE(Active(*screen.preTaxText));
  EXPECT_FALSE(Active(*screen.postTaxText));
  EXPECT_FALSE(finish.activeSelf());
  EXPECT_TRUE(screen.IsBarActive());
  EXPECT_EQ(Shown(), "2,000$");
  Select();
  // A full bar leaves 500 of 2000, added to the 250 from the first win.
  EXPECT_EQ(score.GetTotal(), 250 + 500);
  RunFor(2.0f);
  EXPECT_EQ(Shown(), "500$");
  EXPECT_TRUE(finish.activeSelf());
  EXPECT_EQ(score.GetTotal(), 750);
}

TEST_F(TaxScreen, ANewWinDuringTheCountDropsTheOldCount) {
  screen.Init(1000);
  Select();
  RunFor(0.3f);
  screen.Init(400);
  // Long enough for the old count and its pause to have ended, so a survivor would have changed
  // the text or shown finish. The 250 already booked stays.
  RunFor(2.0f);
  EXPECT_FALSE(finish.activeSelf()) << "the new bar has not been stopped";
  EXPECT_EQ(Shown(), "400$");
  EXPECT_EQ(score.GetTotal(), 250);
}

TEST_F(TaxScreen, CutButtonPaysNothingAndANegativeWinCountsAsNothing) {
  // Must exist before Init, or the error would be logged unseen.
  engine::LogCapture log;
  screen.Init(-50);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "-50"));
  EXPECT_EQ(Shown(), "0$");
  screen.cutTaxButton->onClick.Invoke();
  EXPECT_TRUE(screen.IsBarActive());
  // The cut button left the bar running, so the tax can still be selected. A win of nothing goes
  // through the whole sequence to finish.
  Select();
  RunFor(2.0f);
  EXPECT_EQ(score.GetTotal(), 0);
  EXPECT_TRUE(finish.activeSelf());
}

}  // namespace
}  // namespace match
