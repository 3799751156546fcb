/*
 * Runs the new-items bar against a money stack whose value the tests set by hand, and checks
 * fills, item fades and the tutorial panel at chosen moments. Init binds the bar to the stack and
 * shows the starting value; after that each frame moves the shown amount toward the stack, part by
 * part. Completing a part advances curPart, reveals its item and, until the tutorial has been
 * closed once, opens the panel. A match asks IsTutorialNeeded whether to wait, so several tests
 * check that it turns false when no panel can come. Most timings follow from the thresholds set in
 * the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "match/MoneyStack.h"
#include "progression/newitems/NewItemFillerContent.h"
#include "progression/newitems/NewItemsFillerBarMgr.h"
#include "progression/newitems/NewItemsFillerBarTutorial.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

constexpr const char* ClosePath = "Canvas/NewItemsFillerBar/NewItemsTutorial/Panel/CloseButton";

// The bar as the match builds it, on a canvas, bound to a bare stack whose
// value the tests set by hand. Parts fill 0..100, 100..300, 300..600,
// 600..1000, 1000..2000.
class NewItemsFillerBar : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    canvas = &world.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    bar = &NewItemsFillerBarMgr::Build(world, canvas->transform());
    // Set before Init so the timings worked out in the tests hold. Changing a value here shifts
    // the expected seconds throughout.
    bar->thresholds = {100, 300, 600, 1000, 2000};
    stack = &world.CreateObject("PlayerStack").AddComponent<match::MoneyStack>();
  }
  // The value goes in before Init because the bar shows its starting amount at once; setting it
  // afterwards would make the bar animate up to it instead. May be called again to restart the
  // same bar.
  void Start(std::int64_t value) {
    stack->Value = value;
    bar->Init(stack);
  }
  // Marks the tutorial as already closed in the saved preferences. Tests that only care about
  // filling call it before Start, otherwise the first completed part would open the panel.
  static void PassTutorialBefore() {
    EXPECT_TRUE(shell::Prefs().SetInt(NewItemsFillerBarMgr::TutorialKey, 1).ok());
  }

  NewItemFillerContent& Part(int i) const {
    return *bar->fillerParts[static_cast<std::size_t>(i)]->GetComponent<NewItemFillerContent>();
  }
  float Fill(int i) const { return Part(i).fillerContent->fillAmount(); }
  // The unlocked item's opacity, or -1 while it is hidden.
  float Unlocked(int i) const {
    const engine::CanvasGroup& item = *Part(i).contentUnlocked;
    return item.gameObject().activeSelf() ? item.alpha() : -1.0f;
  }
  // Asks for activity in the hierarchy, so the panel also counts as hidden when the bar above it
  // is switched off.
  bool PanelShown() const { return bar->Tutorial->gameObject().activeInHierarchy(); }
  float PartX(int i) const {
    return bar->fillerParts[static_cast<std::size_t>(i)]->transform().localPosition().x;
  }
  // The ring's visible arc covers only part of the image: an empty part stands at 0.17, a full one
  // at 0.91, and half progress gives 0.17 + 0.37 = 0.54.
  static float FillAt(float progress) { return 0.17f + 0.74f * progress; }

  engine::GameObject* canvas = nullptr;
  NewItemsFillerBarMgr* bar = nullptr;
  match::MoneyStack* stack = nullptr;
};

TEST_F(NewItemsFillerBar, AStackJumpingPastTwoThresholdsFillsOnePartAfterTheOtherAtEachPartsRate) {
  PassTutorialBefore();
  Start(0);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Fill(0), FillAt(0));
  stack->Value = 400;
  // Part 0 at 200 a second: half full after 0.25 s, full after 0.5 s.
  RunFor(0.25f);
  EXPECT_NEAR(bar->ShownAmount(), 50.0f, 0.5f);
  EXPECT_NEAR(Fill(0), FillAt(0.5f), 0.01f);
  // At 0.45 s about 90 of the first 100 are shown, so the part is still open; the next 0.06 s
  // carries it past 0.5 s.
  RunFor(0.2f);
  EXPECT_EQ(bar->curPart, 0);
  RunFor(0.06f);
  EXPECT_EQ(bar->curPart, 1);
  EXPECT_FLOAT_EQ(Fill(0), FillAt(1));
  EXPECT_EQ(Unlocked(0), 0.0f) << "shown, still transparent";
  // Part 1 (100..300) at 600 a second: another 1/3 s.
  RunFor(0.28f);
  EXPECT_EQ(bar->curPart, 1);
  // Together with the hundredth of a second already spent in this part, about 174 of its 200 are
  // shown, or 0.87. That is some 0.022 of fill away from the expected value, inside the tolerance.
  EXPECT_NEAR(Fill(1), FillAt(0.9f), 0.03f);
  RunFor(0.06f);
  EXPECT_EQ(bar->curPart, 2);
  // Part 2 (300..600) at 1200 a second takes the last 100 in 1/12 s and stops there.
  RunFor(0.2f);
  EXPECT_FLOAT_EQ(bar->ShownAmount(), 400.0f);
  EXPECT_NEAR(Fill(2), FillAt(1 / 3.0f), 1e-4f);
  // Parts 0 and 1 are complete; part 2 stands at a third, (400 - 300) / 300, and does not count.
  EXPECT_EQ(bar->GetUnlockedItems(), 2);
  EXPECT_EQ(Unlocked(2), -1.0f);
  // The first part's item fades in 0.7 s after it completed, over 0.2 s.
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(Unlocked(0), 1.0f);
}

TEST_F(NewItemsFillerBar, TheCompletedItemFadesInThenPulses) {
  PassTutorialBefore();
  Start(0);
  stack->Value = 100;
  // Stops on the frame that completes the part, so the delays below are counted from completion
  // and not from the start of the fill.
  ASSERT_TRUE(world.RunUntil([&] { return bar->curPart == 1; }, 1.0f, Fps));
  const engine::Transform& item = Part(0).contentUnlocked->transform();
  RunFor(0.65f);
  EXPECT_EQ(Unlocked(0), 0.0f);
  // Now 0.77 s after completion, about a third of the way through the fade. The bounds are wide,
  // so the test does not fix the shape of the curve.
  RunFor(0.12f);
  EXPECT_GT(Unlocked(0), 0.1f);
  EXPECT_LT(Unlocked(0), 0.95f);
  EXPECT_FLOAT_EQ(item.localScale().x, 1.0f);
  RunFor(0.3f);  // 1.1 s: growing
  EXPECT_GT(item.localScale().x, 1.1f);
  RunFor(0.2f);  // 1.3 s: on the way back
  EXPECT_GT(item.localScale().x, 1.0f);
  EXPECT_LT(item.localScale().x, 1.5f);
  RunFor(0.2f);
  EXPECT_FLOAT_EQ(item.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Unlocked(0), 1.0f);
}

TEST_F(NewItemsFillerBar, OnceCompleteTheBarIgnoresGrowthAndDropsAtOnceOnAShrink) {
  PassTutorialBefore();
  Start(2500);
  // A stack already past every threshold owes one part a frame.
  Step();
  EXPECT_EQ(bar->curPart, 1);
  // Four more frames complete the other four parts. A curPart of 5 is one past the last index and
  // means the bar is complete.
  RunFor(4 / Fps);
  EXPECT_EQ(bar->curPart, 5);
  stack->Value = 4000;
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(bar->ShownAmount(), 2500.0f);
  stack->Value = 150;
  // The shown amount drops in the first frame, but the parts are taken back one a frame: 5 to 4,
  // 3, 2, 1. The last frame stays at 1 because 150 still covers part 0.
  const std::vector<int> counts = {4, 3, 2, 1, 1};
  for (int expected : counts) {
    Step();
    EXPECT_FLOAT_EQ(bar->ShownAmount(), 150.0f);
    EXPECT_EQ(bar->curPart, expected);
  }
  // 150 is a quarter of the way from 100 to 300.
  EXPECT_NEAR(Fill(1), FillAt(0.25f), 1e-4f);
  for (int i = 2; i < 5; ++i) EXPECT_FLOAT_EQ(Fill(i), FillAt(0)) << i;
  EXPECT_FLOAT_EQ(Fill(0), FillAt(1));
  // Taking a part back starts a fade-out, so the items need a moment before they count as hidden;
  // part 0 was never taken back and keeps its item.
  RunFor(0.25f);
  EXPECT_EQ(Unlocked(4), -1.0f) << "faded out and hidden";
  EXPECT_EQ(Unlocked(1), -1.0f);
  EXPECT_EQ(Unlocked(0), 1.0f);
  EXPECT_EQ(bar->GetUnlockedItems(), 1);
}

TEST_F(NewItemsFillerBar, AStackFallingBelowTheFirstThresholdTakesItsRingBack) {
  PassTutorialBefore();
  Start(50);
  EXPECT_NEAR(Fill(0), FillAt(0.5f), 1e-4f) << "the start shows at once";
  stack->Value = 150;
  // 50 more at 200 a second takes 0.25 s and the next 50 at 600 a second under 0.1 s, so the bar
  // has settled at 150.
  RunFor(0.5f);
  ASSERT_EQ(bar->GetUnlockedItems(), 1);
  // Lets the item finish its delayed fade-in, so that hiding it later is a real change.
  RunFor(1.0f);
  stack->Value = 60;
  // Down at part 1's rate, 600 a second: below 100 within 0.1 s.
  RunFor(0.1f);
  EXPECT_EQ(bar->GetUnlockedItems(), 0);
  EXPECT_FLOAT_EQ(Fill(1), FillAt(0));
  // Even at part 0's slower 200 a second, the last 40 down to 60 take 0.2 s, so this wait covers
  // them.
  RunFor(0.25f);
  EXPECT_FLOAT_EQ(bar->ShownAmount(), 60.0f);
  EXPECT_NEAR(Fill(0), FillAt(0.6f), 1e-4f);
  EXPECT_EQ(Unlocked(0), -1.0f);
  stack->Value = 120;
  RunFor(0.5f);
  EXPECT_EQ(bar->GetUnlockedItems(), 1) << "won again once it grows back";
}

TEST_F(NewItemsFillerBar, TheFirstCompletedPartOpensTheTutorialAndTheMatchWaitsUntilItIsClosed) {
  Start(50);
  // NeedTutorial only says that the tutorial has not been closed yet. IsTutorialNeeded also asks
  // whether the stack has earned it, which is what a waiting match must know.
  EXPECT_TRUE(bar->NeedTutorial());
  EXPECT_FALSE(bar->IsTutorialNeeded()) << "the stack is below the first part";
  stack->Value = 120;
  EXPECT_TRUE(bar->IsTutorialNeeded()) << "from the stack, before the bar catches up";
  // The missing 50 take 0.25 s at 200 a second: the part is still open at 0.2 s and complete at
  // 0.3 s.
  RunFor(0.2f);
  EXPECT_FALSE(PanelShown());
  RunFor(0.1f);
  ASSERT_TRUE(PanelShown());
  engine::UiSystem& ui = engine::UiSystem::Of(world);
  RunFor(1.0f);
  EXPECT_FALSE(ui.Click(ClosePath)) << "the close button grows last";
  // Brings the total to about 3.2 s since the panel opened, when the close button has grown and
  // takes clicks.
  RunFor(2.2f);
  EXPECT_TRUE(bar->IsTutorialNeeded());
  ASSERT_TRUE(ui.Click(ClosePath));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(bar->IsTutorialNeeded());
  EXPECT_FALSE(bar->NeedTutorial());
  // Spells the key out instead of using the constant. Players' saves hold this name, and a changed
  // key would show the tutorial again to those who have closed it.
  EXPECT_EQ(shell::Prefs().GetInt("NewItemsTutorial", 0), 1);
  stack->Value = 400;
  RunFor(1.0f);
  EXPECT_EQ(bar->curPart, 2);
  EXPECT_FALSE(PanelShown()) << "once closed, never again";
}

TEST_F(NewItemsFillerBar, TheTutorialAnimatesItsItemFromTheBarIntoARing) {
  Start(0);
  stack->Value = 100;
  // The times noted below are counted from the frame on which the panel appears.
  ASSERT_TRUE(world.RunUntil([&] { return PanelShown(); }, 1.0f, Fps));
  const NewItemsFillerBarTutorial& tutorial = *bar->Tutorial;
  const engine::RectTransform& item = *tutorial.unlockeditem;
  // Checked with no further frame run, so opening itself must put the item at its starting point
  // and shrink the panel to nothing.
  EXPECT_EQ(item.anchoredPosition(), NewItemsFillerBarTutorial::ItemStart);
  EXPECT_EQ(tutorial.panelRectTransform->localScale().x, 0.0f);
  RunFor(0.35f);
  EXPECT_FLOAT_EQ(tutorial.canvasGroup->alpha(), 1.0f);
  EXPECT_EQ(tutorial.panelRectTransform->localScale().x, 0.0f) << "the panel waits a second";
  RunFor(0.95f);  // 1.3 s
  EXPECT_FLOAT_EQ(tutorial.panelRectTransform->localScale().x, 1.0f);
  RunFor(0.25f);  // 1.55 s
  EXPECT_GT(item.localScale().x, 1.0f);
  EXPECT_LT(item.localScale().x, 3.0f);
  EXPECT_EQ(tutorial.ring->transform().localScale().x, 0.0f);
  RunFor(0.3f);  // 1.85 s
  EXPECT_EQ(item.anchoredPosition(), NewItemsFillerBarTutorial::ItemEnd);
  EXPECT_FLOAT_EQ(item.localScale().x, 3.0f);
  RunFor(0.55f);  // 2.4 s
  // The diamond has shrunk away and the ring has grown in its place.
  EXPECT_FLOAT_EQ(tutorial.diamond->transform().localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(tutorial.ring->transform().localScale().x, 1.0f);
  // Half a turn about y is the quaternion (0, 1, 0, 0) or its negative, depending on the direction
  // of the turn; the absolute value accepts both.
  EXPECT_NEAR(std::abs(item.localRotation().y), 1.0f, 1e-3f) << "half a turn about its vertical axis";
  EXPECT_EQ(tutorial.closeBtn->transform().localScale().x, 0.0f);
  RunFor(0.8f);  // 3.2 s
  EXPECT_FLOAT_EQ(tutorial.closeBtn->transform().localScale().x, 1.0f);
}

TEST_F(NewItemsFillerBar, UntilClosedEveryCompletedPartShowsThePanelAgainAndOneCloseEndsIt) {
  Start(0);
  stack->Value = 100;
  // The part completes after 0.5 s, leaving 2.5 s of the panel: long enough for the ring to be
  // fully grown.
  RunFor(3.0f);
  const NewItemsFillerBarTutorial& tutorial = *bar->Tutorial;
  ASSERT_FLOAT_EQ(tutorial.ring->transform().localScale().x, 1.0f);
  // The bar keeps filling behind the open panel, so a second part can complete before the player
  // closes the first showing.
  stack->Value = 300;
  ASSERT_TRUE(world.RunUntil([&] { return bar->curPart == 2; }, 1.0f, Fps));
  EXPECT_EQ(tutorial.ring->transform().localScale().x, 0.0f) << "started over";
  EXPECT_FLOAT_EQ(tutorial.diamond->transform().localScale().x, 1.0f);
  EXPECT_EQ(tutorial.unlockeditem->anchoredPosition(), NewItemsFillerBarTutorial::ItemStart);
  EXPECT_FALSE(tutorial.closeBtn->interactable());
  RunFor(3.5f);
  // The panel has opened twice, yet the button must hold a single listener; one added per opening
  // would run the close handler twice for one click.
  EXPECT_EQ(tutorial.closeBtn->onClick.ListenerCount(), 1u);
  ASSERT_TRUE(engine::UiSystem::Of(world).Click(ClosePath));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(bar->NeedTutorial());
}

TEST_F(NewItemsFillerBar, ASavedPassedTutorialIsNeverShown) {
  PassTutorialBefore();
  Start(0);
  stack->Value = 700;
  EXPECT_FALSE(bar->NeedTutorial());
  EXPECT_FALSE(bar->IsTutorialNeeded());
  // The first three parts take about 0.5, 0.33 and 0.25 s, so the bar has reached 700 inside part
  // 3 well before this ends.
  RunFor(2.0f);
  EXPECT_EQ(bar->curPart, 3);
  EXPECT_FALSE(PanelShown());
}

TEST_F(NewItemsFillerBar, HideAndShowSlideTheColumnInSevenTenthsOfASecondEachWay) {
  PassTutorialBefore();
  Start(0);
  const float rest = PartX(0);
  bar->Hide();
  // Half of the 0.7 s slide should cover half of the 150 units. The tolerance of 1.5 leaves room
  // for whole frames.
  RunFor(0.35f);
  EXPECT_NEAR(PartX(0), rest - 75.0f, 1.5f);
  RunFor(0.35f);
  EXPECT_NEAR(PartX(0), rest - 150.0f, 1e-3f);
  RunFor(0.5f);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(PartX(i), rest - 150.0f, 1e-3f) << "no further: " << i;
  bar->Show();
  RunFor(0.35f);
  EXPECT_NEAR(PartX(0), rest - 75.0f, 1.5f);
  RunFor(0.35f);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(PartX(i), rest, 1e-3f) << i;
}

TEST_F(NewItemsFillerBar, WithoutAStackTheBarStaysHiddenAndNeverHoldsTheMatch) {
  // A null stack is accepted and means there is nothing to show. The match must still be told not
  // to wait.
  bar->Init(nullptr);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_FALSE(bar->IsTutorialNeeded());
  RunFor(0.5f);
  EXPECT_EQ(bar->GetUnlockedItems(), 0);
}

TEST_F(NewItemsFillerBar, WithTheInterfaceOffTheBarSwitchesItselfOffForTheMatch) {
  Start(50);
  root->UiEnabled = false;
  stack->Value = 500;
  Step();
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_FALSE(bar->IsTutorialNeeded()) << "no panel can come: the match must not wait for one";
  // Switching the interface back on must not revive the bar: it stays off with nothing filled
  // although the stack is at 500.
  root->UiEnabled = true;
  RunFor(1.0f);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_EQ(bar->curPart, 0);
}

TEST_F(NewItemsFillerBar, ACompletedStackReportsItsCompletedValueOnlyWhenTheRootSaysSo) {
  PassTutorialBefore();
  for (bool frozen : {false, true}) {
    root->IsDisableMultiplierForNewItems = frozen;
    // Both rounds complete the stack at 100 and then raise it to 700. Frozen, the bar sees 100 and
    // one part is won; otherwise it sees 700, past 600, and three are won.
    Start(100);
    stack->SetComplete();
    stack->Value = 700;  // the win multiplier
    RunFor(2.0f);
    EXPECT_EQ(bar->GetUnlockedItems(), frozen ? 1 : 3) << frozen;
  }
}

TEST_F(NewItemsFillerBar, ACopiedTemplateFillsItsOwnParts) {
  PassTutorialBefore();
  // The copy must point at its own children. If its references still led to the original, its
  // parts would fill on the template and its panel would open there.
  engine::GameObject& copy = world.Instantiate(bar->gameObject(), &canvas->transform());
  auto& copied = *copy.GetComponent<NewItemsFillerBarMgr>();
  copied.Init(stack);
  stack->Value = 100;
  RunFor(0.6f);
  EXPECT_EQ(copied.curPart, 1);
  ASSERT_NE(copied.fillerParts[0].Get(), bar->fillerParts[0].Get());
  EXPECT_EQ(copied.fillerParts[0]->transform().parent(), &copy.transform());
  EXPECT_FLOAT_EQ(copied.fillerParts[0]->GetComponent<NewItemFillerContent>()->fillerContent->fillAmount(),
                  FillAt(1));
  EXPECT_FLOAT_EQ(Fill(0), FillAt(0)) << "the template is left alone";
  EXPECT_EQ(copied.Tutorial->transform().parent(), &copy.transform());
}

TEST_F(NewItemsFillerBar, BadThresholdsFillOnlyThePartsTheyCanDescribe) {
  PassTutorialBefore();
  // The second part runs from 100 to 100 and has no width to fill, so the bar stops there even
  // though 5000 lies past the last threshold.
  bar->thresholds = {100, 100, 300};
  Start(0);
  stack->Value = 5000;
  RunFor(2.0f);
  EXPECT_EQ(bar->curPart, 1);
  // With no thresholds there is no part to complete and so no tutorial to wait for.
  bar->thresholds.clear();
  Start(0);
  RunFor(1.0f);
  EXPECT_EQ(bar->curPart, 0);
  EXPECT_FALSE(bar->IsTutorialNeeded());
}

}  // namespace
}  // namespace progression

namespace progression {
namespace {

// A match whose stack starts at or past the first part: the part completes on the
// first frame and its panel opens, so the match that waits for the panel to close
// is never left waiting for a panel that cannot come.
TEST_F(NewItemsFillerBar, AStartingStackPastTheFirstPartStillOpensThePanelThatReleasesTheMatch) {
  // 100 sits exactly on the first threshold and already counts as complete; 250 lies inside the
  // second part.
  for (const int start : {100, 250}) {
    // Closing the panel in the first round saves the tutorial as passed, so it has to be cleared
    // for the second.
    EXPECT_TRUE(shell::Prefs().SetInt(NewItemsFillerBarMgr::TutorialKey, 0).ok());
    Start(start);
    EXPECT_TRUE(bar->IsTutorialNeeded()) << start;
    Step();
    EXPECT_EQ(bar->curPart, 1) << start;
    ASSERT_TRUE(PanelShown()) << start;
    RunFor(3.5f);
    ASSERT_TRUE(engine::UiSystem::Of(world).Click(ClosePath)) << start;
    EXPECT_FALSE(bar->IsTutorialNeeded()) << start;
  }
}

}  // namespace
}  // namespace progression
