// The hand screen on a manual clock: the stands of won rings, rings dragged by the
// finger onto the hand, merges, coins and names, the saved spots and the grants.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "progression/hand/HandCustomizationSkinSelector.h"
#include "progression/hand/HandCustomizationTouchTip.h"
#include "progression/hand/HandCustomizationTouchTracker.h"
#include "progression/tests/HandScreenFixture.h"
#include "shell/saved/CloudSaveIOS.h"

namespace progression {
namespace {

using testing::HandScreenFixture;

// Plays the hand screen with pointer presses, slides and lifts on a manual clock, then reads the
// outcome from the spots, both stores, the wallet and the labels. Rings a test needs on the hand
// are saved first, because Boot builds the screen from what the stores hold; Open then starts a
// visit with a number of won parts. Waits follow the drops because saving, landing, paying and the
// name come at different moments. Rings are written as metal then gem, and -1,-1 in a store is an
// empty spot.
class HandScreen : public HandScreenFixture {
 protected:
  // The cast gives null for an empty stand and for content that is not a ring, so both come back
  // as nullopt.
  std::optional<Ring> RingOn(const HandCustomizationPlacement& stand) const {
    const auto* ring = dynamic_cast<const HandRing*>(stand.GetContent());
    if (!ring) return std::nullopt;
    return ring->GetRing();
  }
  // The texts of the name popups on screen now.
  std::vector<std::string> Popups() const {
    // Labels that are switched off are left out. Tests compare the whole list, which also proves
    // that no second name is showing.
    std::vector<std::string> texts;
    engine::GameObject* popups = world.Find("Canvas/HandCustomization/Popups");
    for (auto* label : popups->GetComponentsInChildren<engine::Label>())
      if (label->gameObject().activeInHierarchy()) texts.push_back(label->text());
    return texts;
  }
  std::string CoinLabel() const {
    return mgr->CoinCountOnMerge->GetComponentInChildren<engine::Label>(true)->text();
  }
};

// Stands sit 1.7 apart around x = 0: -0.85 and 0.85 for two, -1.7, 0 and 1.7 for three. Four parts
// still make three stands, now with rings 0,1 and 0,2 and a last stand without a ring. Running the
// cases on one screen shows that stands do not pile up between visits.
TEST_F(HandScreen, AddLaysOutOneStandPerWonRingCentredAndStartsAFreshVisitEachTime) {
  Boot();
  const struct {
    int parts;
    std::vector<float> x;
    std::vector<std::optional<Ring>> rings;
  } cases[] = {
      {1, {0}, {Ring{0, 0}}},
      {2, {-0.85f, 0.85f}, {Ring{0, 0}, Ring{0, 1}}},
      {3, {-1.7f, 0, 1.7f}, {Ring{0, 0}, Ring{0, 1}, Ring{0, 2}}},
      {4, {-1.7f, 0, 1.7f}, {Ring{0, 1}, Ring{0, 2}, std::nullopt}},
  };
  for (const auto& c : cases) {
    Open(c.parts);
    // This check is fatal because the loop below indexes the stands by the expected count.
    ASSERT_EQ(mgr->_placements.size(), c.x.size()) << c.parts;
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      EXPECT_NEAR(Stand(static_cast<int>(i)).transform().localPosition().x, c.x[i], 1e-5f) << c.parts;
      EXPECT_FLOAT_EQ(Stand(static_cast<int>(i)).transform().localPosition().y, 1.21f);
      EXPECT_EQ(RingOn(Stand(static_cast<int>(i))), c.rings[i]) << c.parts << " stand " << i;
      if (c.rings[i]) {
        EXPECT_TRUE(Stand(static_cast<int>(i)).IsContentPresent());
      }
    }
    ASSERT_TRUE(mgr->TryHide());
  }
  EXPECT_EQ(mgr->HandCustomizationSkinSelector->UnlockedSkins(), 1) << "four parts unlock no skin";
  Open(5);
  EXPECT_EQ(mgr->HandCustomizationSkinSelector->UnlockedSkins(), 2);
}

TEST_F(HandScreen, ItemsLeftOnStandsAreGivenUpAtTheNextVisit) {
  Boot();
  Open(3);
  std::vector<engine::Ref<engine::GameObject>> left;
  for (int i = 0; i < 3; ++i) left.emplace_back(&Stand(i).GetContent()->gameObject());
  ASSERT_TRUE(mgr->TryHide());
  Open(1);
  engine::GameObject* current = &Stand(0).GetContent()->gameObject();
  // A ring passes if it is gone or inactive. The object now on the stand is skipped, since a new
  // visit may take an old one into use again.
  for (const auto& ring : left)
    if (ring && ring.Get() != current) {
      EXPECT_FALSE(ring->activeSelf());
    }
  EXPECT_EQ(mgr->_placements.size(), 1u);
}

// Ring 0,2 lands on an empty finger: both stores are written, 3 coins are added and the stand is
// left empty.
TEST_F(HandScreen, AStandRingOnAnEmptyFingerPaysItsCoinsCountsAndShowsItsName) {
  Boot();
  Open(3);
  const int before = Coins();
  DragStandTo(Stand(2), Finger(0));  // BRONZE SAPPHIRE
  RunFor(0.3f);
  EXPECT_EQ(Finger(0).RingOnSpot(), (Ring{0, 2}));
  EXPECT_EQ(Saved(Finger(0)), "0,2");
  EXPECT_EQ(shell::CloudSaveIOS::CloudReadInt(Finger(0).GemKey()), 2);
  EXPECT_EQ(Coins(), before + 3);
  EXPECT_EQ(HandCustomizationMgr::GetTotalRingsCount(), 1);
  EXPECT_EQ(CoinLabel(), "+3");
  EXPECT_EQ(Popups(), std::vector<std::string>{"BRONZE SAPPHIRE RING"});
  EXPECT_EQ(Stand(2).GetContent(), nullptr);
  EXPECT_FALSE(HandCustomizationMgr::NeedToShowDragTutorial()) << "the first ring on the hand passes it";
}

// The old spot is cleared in the stores when the ring lands elsewhere, not when it is lifted, so a
// game closed in mid-drag still has the ring saved. Neither the drop over nothing nor the move to
// a spare spot changes the coins or the ring count.
TEST_F(HandScreen, MovingARingBetweenSpotsPaysNothingAndItsSpotForgetsItOnlyOnceItLands) {
  SaveRing("Index_Proximal", 1, 1);
  Boot();
  Open(1);
  const int before = Coins();
  engine::Input& input = engine::Input::Current();
  const engine::Vector2 press = ScreenOf(Finger(0).transform().position());
  input.PressPointer(press);
  // A frame runs between press and move so that the touch is seen to begin on the ring.
  Step();
  input.MovePointer(press + engine::Vector2{0, 80});
  Step();
  ASSERT_TRUE(mgr->HandCustomizationTouchTracker->IsTouchActive());
  EXPECT_EQ(Finger(0).GetContent(), nullptr);
  EXPECT_EQ(Saved(Finger(0)), "1,1") << "a ring in the air is still saved where it was";
  EXPECT_FALSE(mgr->TryHide()) << "no leaving mid-drag";
  input.ReleasePointer();
  Step();
  RunFor(0.3f);
  ASSERT_EQ(Finger(0).RingOnSpot(), (Ring{1, 1})) << "released over nothing: back on its own spot";
  EXPECT_EQ(Popups(), std::vector<std::string>{"SILVER GARNET RING"});
  // This outlasts the 1.1 seconds a name stays up, so the final check sees just the popup of the
  // second landing.
  RunFor(1.2f);
  DragSpotTo(Finger(0), Spare(0));
  RunFor(0.3f);
  EXPECT_EQ(Spare(0).RingOnSpot(), (Ring{1, 1}));
  EXPECT_EQ(Saved(Spare(0)), "1,1");
  EXPECT_EQ(Saved(Finger(0)), "-1,-1");
  EXPECT_EQ(shell::CloudSaveIOS::CloudReadInt(Finger(0).MetalKey()), -1);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(HandCustomizationMgr::GetTotalRingsCount(), 0);
  EXPECT_EQ(Popups(), std::vector<std::string>{"SILVER GARNET RING"}) << "its name shows again";
}

// Two rings 0,0 become one ring 1,0: the metal goes up by one and the gem stays. The result is
// stored at the drop, while the 2 coins and the name are checked after the landing. Leaving is
// refused until the pulse is over.
TEST_F(HandScreen, TwoEqualRingsMergeIntoTheNextMetalAndTheMergedRingPays) {
  SaveRing("Middle_Proximal", 0, 0);
  Boot();
  Open(1);
  const int before = Coins();
  DragStandTo(Stand(0), Finger(1));
  EXPECT_TRUE(Finger(1).IsLandActive());
  EXPECT_FALSE(mgr->TryHide()) << "no leaving while a ring lands";
  EXPECT_EQ(Saved(Finger(1)), "1,0") << "saved at the drop";
  RunFor(0.3f);
  EXPECT_EQ(Finger(1).RingOnSpot(), (Ring{1, 0}));
  EXPECT_EQ(Coins(), before + 2);
  EXPECT_EQ(Popups(), std::vector<std::string>{"SILVER EMERALD RING"});
  EXPECT_FALSE(HandCustomizationMgr::NeedToShowMergeTutorial());
  RunFor(0.5f);
  EXPECT_FALSE(Finger(1).IsLandActive()) << "the pulse lasts half a second";
  EXPECT_TRUE(mgr->TryHide());
}

// During the flight back GetContent already returns the ring while IsContentPresent is still
// false, so code that needs a ring at rest must ask the second.
TEST_F(HandScreen, ARingReleasedOverNothingFliesBackToItsStandAndRestsBeforeItCanBeTakenAgain) {
  Boot();
  Open(1);
  const engine::Vector2 press = ScreenOf(Stand(0).GetTargetPosition());
  Drag(press, press + engine::Vector2{300, 0}, 0.5f);
  EXPECT_FALSE(Stand(0).IsContentPresent()) << "still on its way back";
  EXPECT_NE(Stand(0).GetContent(), nullptr);
  RunFor(0.5f);
  EXPECT_TRUE(Stand(0).IsContentPresent());
  for (const auto& spot : Model().GetAllPlaceholders())
    EXPECT_FALSE(spot->CanUse()) << "every spot hidden again";
}

// Where the touch begins decides whether a ring is lifted. The finger comes down 500 pixels from
// the ring and ends on it, and the ring stays put.
TEST_F(HandScreen, ATouchThatBeginsBesideTheRingsDoesNotLiftOneItSlidesOver) {
  SaveRing("Ring_Proximal", 0, 1);
  Boot();
  Open(1);
  const engine::Vector2 ring = ScreenOf(Finger(2).transform().position());
  Drag(ring + engine::Vector2{0, 500}, ring);
  EXPECT_FALSE(mgr->HandCustomizationTouchTracker->IsTouchActive());
  EXPECT_EQ(Finger(2).RingOnSpot(), (Ring{0, 1}));
}

// Finger(0) has 0,0 in the prefs and 3,4 in the secure store; the secure pair wins and is copied
// to the prefs. Finger(1) has a secure metal of -1, which means no ring, so its prefs pair 0,1 is
// kept.
TEST_F(HandScreen, TheSecureStoreWinsAtStartUpUnlessItHoldsNoRing) {
  SaveRing("Index_Proximal", 0, 0);
  SaveRing("Middle_Proximal", 0, 1);
  ASSERT_TRUE(shell::CloudSaveIOS::CloudWriteInt("PlaceholderPref_Index_Proximal_MetalPref", 3).ok());
  ASSERT_TRUE(shell::CloudSaveIOS::CloudWriteInt("PlaceholderPref_Index_Proximal_GemPref", 4).ok());
  ASSERT_TRUE(shell::CloudSaveIOS::CloudWriteInt("PlaceholderPref_Middle_Proximal_MetalPref", -1).ok());
  SaveRing("SpareSpot1", -1, -1);
  Boot();
  EXPECT_EQ(Finger(0).RingOnSpot(), (Ring{3, 4}));
  EXPECT_EQ(Saved(Finger(0)), "3,4");
  EXPECT_EQ(Finger(1).RingOnSpot(), (Ring{0, 1}));
  EXPECT_EQ(Spare(1).RingOnSpot(), std::nullopt);
  // Clearing has to reach both stores, or the secure pair would bring the ring back at the next
  // start.
  Finger(0).ResetHolder();
  EXPECT_EQ(Saved(Finger(0)), "-1,-1");
  EXPECT_EQ(shell::CloudSaveIOS::CloudReadInt(Finger(0).MetalKey()), -1);
}

// The first gold spot is filled by hand, so the grants must pass over it: 2,3 goes to the second
// spot and 2,4 to the third. Granting also turns gold mode on and saves it.
TEST_F(HandScreen, GrantsGoToFreeGoldSpareSpotsWhichAreSpareSpotsToo) {
  Boot();
  for (const auto& gold : Model().goldSpareRingPlaceholders) {
    const auto& spares = Model().spareRingPlaceholders;
    EXPECT_NE(std::find(spares.begin(), spares.end(), gold), spares.end()) << gold->gameObject().name();
    EXPECT_TRUE(gold->IsGoldMode);
  }
  ASSERT_EQ(Model().goldSpareRingPlaceholders.size(), 3u);
  Model().goldSpareRingPlaceholders[0]->AddRing(0, 0);
  EXPECT_FALSE(mgr->IsGoldModeEnabled());
  mgr->AddAllRings();
  EXPECT_TRUE(mgr->IsGoldModeEnabled());
  EXPECT_EQ(shell::Prefs().GetInt("GoldModeEnabledPref", 0), 1);
  EXPECT_EQ(Model().goldSpareRingPlaceholders[1]->RingOnSpot(), (Ring{2, 3}));
  EXPECT_EQ(Model().goldSpareRingPlaceholders[2]->RingOnSpot(), (Ring{2, 4}));
  EXPECT_EQ(Saved(*Model().goldSpareRingPlaceholders[2]), "2,4");
  mgr->AddRing(2, 5);  // no free gold spot: nothing is granted
  EXPECT_EQ(Model().goldSpareRingPlaceholders[0]->RingOnSpot(), (Ring{0, 0}));
  EXPECT_EQ(HandCustomizationMgr::GetTotalRingsCount(), 0) << "grants pay nothing";
}

// One part puts ring 0,0 on the stand, equal to the one saved at SpareSpot0, so that taken spot is
// offered for a merge and the empty Spare(1) for a plain drop. An empty gold spot stays closed
// until gold mode is on.
TEST_F(HandScreen, GoldSpareSpotsAreOfferedOnlyInGoldMode) {
  SaveRing("SpareSpot0", 0, 0);
  Boot();
  Open(1);
  HandRing& ring = *dynamic_cast<HandRing*>(Stand(0).GetContent());
  Model().ShowRingsPlaceholders(ring);
  EXPECT_TRUE(Spare(0).CanUse()) << "an equal ring";
  EXPECT_TRUE(Spare(1).CanUse());
  EXPECT_FALSE(Model().goldSpareRingPlaceholders[0]->CanUse());
  Model().HidePlaceholders();
  mgr->SetGoldModeEnabled(true);
  Model().ShowRingsPlaceholders(ring);
  EXPECT_TRUE(Model().goldSpareRingPlaceholders[0]->CanUse());
}

// Open has used 0.4 seconds, so 0.7 more take the hint past its one second wait. Once the single
// ring is on the hand, the drag line goes, the finish button returns and the hint has no pair left
// to point at.
TEST_F(HandScreen, TheHintRunsFromTheStandToTheFirstFreeSpotAndTheDragLineShowsUntilARingLands) {
  Boot();
  Open(1);
  auto& finger = *mgr->HandCustomizationTouchTip->touchImage;
  EXPECT_FALSE(finger.gameObject().activeSelf());
  RunFor(0.7f);
  ASSERT_TRUE(finger.gameObject().activeSelf()) << "after a second's wait";
  EXPECT_TRUE(mgr->tutorialTextGroup->gameObject().activeSelf());
  EXPECT_EQ(mgr->tutorialText->text(), "Drag a ring onto a finger");
  EXPECT_FALSE(mgr->FinishButton->gameObject().activeSelf()) << "the line holds the player on the screen";
  engine::Vector2 p1;
  engine::Vector2 p2;
  // The pair comes back in viewport coordinates, so the stand and the spot are projected the same
  // way before comparing.
  mgr->FindTipPair(p1, p2);
  const engine::Camera& camera = *HandCustomizationMgr::ScreenCamera();
  const engine::Vector3 stand = camera.WorldToViewportPoint(Stand(0).GetTargetPosition());
  const engine::Vector3 first = camera.WorldToViewportPoint(Finger(0).transform().position());
  EXPECT_NEAR(p1.x, stand.x, 1e-4f);
  EXPECT_NEAR(p2.y, first.y, 1e-4f) << "the index finger is the first spot";
  DragStandTo(Stand(0), Finger(0));
  RunFor(1.0f);
  EXPECT_TRUE(mgr->FinishButton->gameObject().activeSelf());
  EXPECT_FALSE(mgr->tutorialTextGroup->gameObject().activeSelf());
  RunFor(2.0f);
  EXPECT_FALSE(finger.gameObject().activeSelf()) << "no move left";
  EXPECT_FALSE(mgr->CanShowTip());
}

// The checks fall 0.15, 0.35, 1.0 and 1.2 seconds after the name appears: about half size, full
// size and opaque, well into the fade, and gone.
TEST_F(HandScreen, NamesGrowToSixtyInAThirdOfASecondAndAreGoneAfterOnePointOne) {
  Boot();
  Open(1);
  mgr->ShowRingName(Stand(0).GetTargetPosition(), "GOLD KYANITE RING");
  engine::GameObject* popups = world.Find("Canvas/HandCustomization/Popups");
  engine::Label* label = nullptr;
  for (auto* l : popups->GetComponentsInChildren<engine::Label>())
    if (l->gameObject().activeSelf()) label = l;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "GOLD KYANITE RING");
  world.RunFor(0.15f, 100);
  EXPECT_NEAR(label->fontSize(), 30.0f, 1.0f);
  world.RunFor(0.2f, 100);
  EXPECT_EQ(label->fontSize(), 60.0f);
  EXPECT_FLOAT_EQ(label->color().a, 1.0f);
  world.RunFor(0.65f, 100);
  EXPECT_LT(label->color().a, 0.6f);
  world.RunFor(0.2f, 100);
  EXPECT_FALSE(label->gameObject().activeSelf());
}

// The click goes through the UI system, so the button's wiring is tested too. Open sets exits to 0
// and its callback adds one, so 1 means a single exit.
TEST_F(HandScreen, LeavingHidesTheScreenStopsTheFingerAndRunsTheExitOnce) {
  Boot();
  Open(2);
  ASSERT_TRUE(engine::UiSystem::Of(world).Click("Canvas/HandCustomization/ExitButton"));
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(mgr->IsShown());
  EXPECT_FALSE(mgr->CutomizationVisual->activeSelf());
  EXPECT_FALSE(Stand(0).GetContent()->gameObject().activeSelf()) << "the rings on the stands go with it";
  EXPECT_FALSE(mgr->HandCustomizationTouchTracker->_isRunning);
}

}  // namespace
}  // namespace progression
