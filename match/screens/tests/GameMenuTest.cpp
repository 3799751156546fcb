/*
 * Tests the in-match bar: which of its two looks it takes, which booster buttons it shows on a
 * level, how it reacts to repeated calls, and how long the ad break lasts. The fixture builds a
 * bar on the shared canvas before each test, and its helpers read the buttons through `menu`, so a
 * test that wants them to look at another bar must point `menu` at it. RunFor lets game time pass,
 * so that fades have ended before a button is judged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "match/screens/AdBreak.h"
#include "match/screens/GameMenu.h"
#include "match/screens/tests/ScreensFixture.h"
#include "progression/boosters/BoosterButton.h"
#include "shell/BoosterType.h"

namespace match::testing {
namespace {

using progression::BoosterButton;
using shell::BoosterType;

// ShownTypes returns its result in this order, and the tests compare whole vectors, so expected
// lists must follow it.
constexpr BoosterType AllTypes[] = {BoosterType::AdditionalMove, BoosterType::Hint, BoosterType::Shuffle,
                                    BoosterType::Hammer};

class InMatchBar : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    menu = &GameMenu::Build(world, canvas->transform());
  }

  // The level is set before Init, because the unlocked state the tests check after Init depends on
  // it.
  void InitAt(int level) {
    AtLevel(level);
    menu->Init();
    menu->Show();
  }
  BoosterButton& Button(BoosterType type) const {
    for (const auto& button : menu->boosterButtons)
      if (button->BoosterType() == type) return *button;
    // Marks the test as failed but lets it go on; the first button is returned only so that the
    // caller has a valid reference, which needs a bar with at least one button.
    ADD_FAILURE() << "no button of type " << static_cast<int>(type);
    return *menu->boosterButtons.front();
  }
  // Fully faded in and taking taps.
  bool Shown(BoosterType type) const {
    const BoosterButton& button = Button(type);
    return button.canvasGroup->alpha() > 0.99f && button.clickButton->interactable();
  }
  // Not the opposite of Shown: a button halfway through its fade, or visible but not taking taps,
  // is neither.
  bool Gone(BoosterType type) const {
    const BoosterButton& button = Button(type);
    return button.canvasGroup->alpha() < 0.01f && !button.clickButton->interactable();
  }
  std::vector<BoosterType> ShownTypes() const {
    std::vector<BoosterType> shown;
    for (BoosterType type : AllTypes)
      if (Shown(type)) shown.push_back(type);
    return shown;
  }

  GameMenu* menu = nullptr;
};

TEST_F(InMatchBar, InitTakesTheLookOfTheVisualSwitch) {
  InitAt(4);
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_TRUE(menu->boosterPanel2->activeSelf());
  EXPECT_FALSE(menu->boosterPanel->activeSelf());
  EXPECT_EQ(menu->boosterButtons, menu->boosterButtons2);
  EXPECT_TRUE(Button(BoosterType::AdditionalMove).IsUnlocked());
  EXPECT_FALSE(Button(BoosterType::Hint).IsUnlocked());

  // A second bar for the old look. `menu` still points at the first, so the helpers do not see
  // this one and its fields are read directly.
  GameMenu& old = GameMenu::Build(world, canvas->transform());
  root->IsNewVisualEnabled = false;
  old.Init();
  EXPECT_TRUE(old.boosterPanel->activeSelf());
  EXPECT_FALSE(old.boosterPanel2->activeSelf());
  EXPECT_NE(old.boosterButtons, old.boosterButtons2);
  EXPECT_TRUE(old.boosterButtons.front()->IsUnlocked());

  // With the match's UI switched off the bar never shows.
  root->UiEnabled = false;
  // Show is tried both before and after Init, since either order could bring the bar up.
  old.Show();
  old.Init();
  EXPECT_FALSE(old.gameObject().activeSelf());
  old.Show();
  EXPECT_FALSE(old.gameObject().activeSelf());
}

TEST_F(InMatchBar, ABoosterGivenFreeOnThisLevelIsShownAlone) {
  struct Case {
    int level;
    std::vector<BoosterType> shown;
  };
  const std::vector<BoosterType> all(std::begin(AllTypes), std::end(AllTypes));
  const Case cases[] = {
      {3, {BoosterType::AdditionalMove}},
      {4, all},
      {6, all},  // the hint unlocks only after its level
      {7, all},
      {9, {BoosterType::Shuffle}},
      {12, {BoosterType::Hammer}},
  };
  for (const Case& c : cases) {
    // A new bar for each case, so that no button state from the previous level is carried over.
    menu = &GameMenu::Build(world, canvas->transform());
    InitAt(c.level);
    menu->ShowBoosters(true, false);
    // Long enough for the fade to end; Shown asks for an alpha above 0.99.
    RunFor(0.6f);
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_EQ(ShownTypes(), c.shown) << "level " << c.level;
    if (c.shown.size() == 1) {
      // Checks one button that must be hidden. On level 3 the additional move is the one shown, so
      // the hint is checked there; on 9 and 12 it is the additional move.
      EXPECT_TRUE(Gone(c.level == 3 ? BoosterType::Hint : BoosterType::AdditionalMove))
          << "level " << c.level;
    }
  }
}

TEST_F(InMatchBar, ABestMoveUnlocksTheHintBeforeTheBarIsShown) {
  InitAt(6);
  ASSERT_FALSE(Button(BoosterType::Hint).IsUnlocked());
  // Cleared first, so that finding it true below proves that ShowBoosters set it.
  Button(BoosterType::Hint).UnlockOnLevelStart = false;
  menu->ShowBoosters(true, true);
  RunFor(0.6f);
  EXPECT_TRUE(Button(BoosterType::Hint).IsUnlocked());
  EXPECT_TRUE(Button(BoosterType::Hint).UnlockOnLevelStart);
  // Unlocked on its own level it is the free booster of this level.
  EXPECT_TRUE(Button(BoosterType::Hint).IsFree());
  // On the same level without the best move all four are shown, as the case for level 6 above
  // expects; the free hint now stands alone.
  EXPECT_EQ(ShownTypes(), std::vector<BoosterType>{BoosterType::Hint});
}

TEST_F(InMatchBar, ASecondCallWithTheSameWishChangesNothingButTheHint) {
  InitAt(6);
  menu->ShowBoosters(true, false);
  RunFor(0.6f);
  ASSERT_EQ(ShownTypes().size(), 4u);
  // No time passes between this call and the check, so a fade restarted from zero would show up as
  // missing buttons.
  menu->ShowBoosters(true, true);
  // No button fades in again from nothing; only the hint is unlocked.
  EXPECT_EQ(ShownTypes().size(), 4u);
  EXPECT_TRUE(Button(BoosterType::Hint).IsUnlocked());

  menu->ShowBoosters(false, false);
  RunFor(0.6f);
  EXPECT_FALSE(menu->IsShowing());
  for (BoosterType type : AllTypes) EXPECT_TRUE(Gone(type)) << static_cast<int>(type);
  menu->ShowBoosters(false, false);
  // One frame is enough to reveal a repeated hide that brought the buttons back.
  Step();
  for (BoosterType type : AllTypes) EXPECT_TRUE(Gone(type)) << static_cast<int>(type);

  // Shown again, the hint unlocked on its own level is this level's free booster.
  menu->ShowBoosters(true, false);
  RunFor(0.6f);
  EXPECT_EQ(ShownTypes(), std::vector<BoosterType>{BoosterType::Hint});
}

TEST_F(InMatchBar, TheLineDragSwitchesTheButtonsOffAndOn) {
  InitAt(4);
  menu->ShowBoosters(true, false);
  RunFor(0.6f);
  menu->ActivateBoosters(false);
  for (const auto& button : menu->boosterButtons) EXPECT_FALSE(button->clickButton->interactable());
  menu->ActivateBoosters(true);
  // Checked without letting time pass: the buttons must have kept their full alpha while they were
  // switched off.
  EXPECT_EQ(ShownTypes().size(), 4u);
}

TEST_F(InMatchBar, TheAdBreakClosesAfterItsFadeAndItsCountdown) {
  InitAt(4);
  AdBreak& adBreak = *menu->adBreak;
  // Records each close with its time, so the size proves that it came once and the value when.
  std::vector<float> closedAt;
  menu->ShowAdBreak([&] { closedAt.push_back(engine::Time::time()); });
  const float shownAt = engine::Time::time();
  EXPECT_TRUE(adBreak.gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(adBreak.canvasGroup->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(adBreak.fill->fillAmount(), 1.0f);
  // One frame beyond the 0.3 s fade, so the last step of the fade is surely done.
  RunFor(0.3f + Dt);
  EXPECT_FLOAT_EQ(adBreak.canvasGroup->alpha(), 1.0f);
  RunFor(1.0f);
  // One second into a countdown of two, so about half of the fill is left.
  EXPECT_NEAR(adBreak.fill->fillAmount(), 0.5f, 0.05f);
  RunFor(1.5f);
  ASSERT_EQ(closedAt.size(), 1u);
  // 0.3 s of fade and 2 s of countdown make 2.3 s; the tolerance of two frames allows for time
  // moving in steps.
  EXPECT_NEAR(closedAt[0] - shownAt, 2.3f, 2 * Dt);
  EXPECT_FALSE(adBreak.gameObject().activeSelf());

  // Shown again while it counts down: it starts over and only the new close comes.
  closedAt.clear();
  int firstCloses = 0;
  menu->ShowAdBreak([&] { ++firstCloses; });
  RunFor(1.0f);
  const float againAt = engine::Time::time();
  menu->ShowAdBreak([&] { closedAt.push_back(engine::Time::time()); });
  EXPECT_FLOAT_EQ(adBreak.canvasGroup->alpha(), 0.0f);
  // The first break would have closed 1.3 s after the second call, well within these 3 s, so a
  // count of 0 shows that its callback was dropped and not merely late.
  RunFor(3.0f);
  EXPECT_EQ(firstCloses, 0);
  ASSERT_EQ(closedAt.size(), 1u);
  EXPECT_NEAR(closedAt[0] - againAt, 2.3f, 2 * Dt);
}

}  // namespace
}  // namespace match::testing
