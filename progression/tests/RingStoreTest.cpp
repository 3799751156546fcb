// Around the hand screen: the ring store view the camera backs into, the collectible
// rings' pieces with their counters and claim buttons, a claimed ring dragged onto
// the hand, the ring-set offer and a stand's ring upgrade.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "progression/hand/HandCustomizationRingClaimButton.h"
#include "progression/hand/HandCustomizationSkinSelector.h"
#include "progression/hand/HandCustomizationStoreUpgradePopup.h"
#include "progression/hand/HandCustomizationTouchTracker.h"
#include "progression/hand/NewRingGameContainer.h"
#include "progression/hand/NewRingsBarMgr.h"
#include "progression/tests/HandScreenFixture.h"
#include "shell/pools/PartsPool.h"

namespace progression {
namespace {

using testing::HandScreenFixture;

class RingStore : public HandScreenFixture {
 protected:
  engine::Vector3 CameraAt() const { return mgr->HandCamera->transform().position(); }
  bool SkinsShown() const {
    return mgr->HandCustomizationSkinSelector->buttonsPool->gameObject().activeSelf();
  }
  static int Pieces(int ringId) {
    return shell::Prefs().GetInt("CollectibleRingCollectedCntPref_" + std::to_string(ringId), 0);
  }
  static void SavePieces(int ringId, int count) {
    EXPECT_TRUE(
        shell::Prefs().SetInt("CollectibleRingCollectedCntPref_" + std::to_string(ringId), count).ok());
  }
  HandCustomizationRingClaimButton& Claim(int ringId) const {
    return *mgr->HandCustomizationRingClaimButtons[static_cast<std::size_t>(ringId - 3)];
  }
  float ClaimX(int ringId) const {
    return static_cast<engine::RectTransform&>(Claim(ringId).transform()).anchoredPosition().x;
  }
  // The claim buttons standing inside the screen's edge.
  std::vector<int> ClaimsIn() const {
    std::vector<int> in;
    for (int id = 3; id <= 8; ++id)
      if (ClaimX(id) < 0) in.push_back(id);
    return in;
  }
  NewRingGameContainer& Counter(int ringId) const {
    return *mgr->NewRingsBarMgr->ringContainers[static_cast<std::size_t>(ringId - 3)];
  }
  std::vector<int> CountersShown() const {
    std::vector<int> shown;
    for (const auto& counter : mgr->NewRingsBarMgr->ringContainers)
      if (counter->gameObject().activeSelf()) shown.push_back(counter->ringId);
    return shown;
  }
  HandCustomizationPlacement& LastStand() const { return *mgr->_placements.back(); }
  std::optional<Ring> RingOn(const HandCustomizationPlacement& stand) const {
    const auto* ring = dynamic_cast<const HandRing*>(stand.GetContent());
    if (!ring) return std::nullopt;
    return ring->GetRing();
  }
  // Saves a ring on every spot of the booted hand, for the next start.
  void FillEverySpot() const {
    for (const auto& spot : Model().GetAllPlaceholders()) SaveRing(spot->gameObject().name(), 0, 0);
  }
};

TEST_F(RingStore, TheCameraBacksIntoTheStoreAndOutAgainWithTheOverlayAndSkinsHiddenMeanwhile) {
  Boot();
  Open(1);
  const engine::Vector3 hand = CameraAt();
  EXPECT_FALSE(mgr->OpenStoreButton->gameObject().activeSelf()) << "no way in from the screen";
  EXPECT_FALSE(mgr->StoreView->activeSelf());
  mgr->OpenStore();
  EXPECT_TRUE(mgr->IsStoreOpened());
  EXPECT_FALSE(mgr->BaseOverlay->activeSelf());
  EXPECT_FALSE(SkinsShown());
  EXPECT_TRUE(mgr->StoreView->activeSelf());
  EXPECT_FALSE(mgr->CanShowTip()) << "no tips in the store";
  RunFor(0.1f);
  EXPECT_GT(CameraAt().z, hand.z - 22) << "on its way";
  RunFor(0.2f);
  EXPECT_NEAR(CameraAt().z, hand.z - 22, 1e-4f);
  EXPECT_NEAR(CameraAt().y, hand.y, 1e-4f);
  mgr->OpenStore();
  RunFor(0.3f);
  EXPECT_NEAR(CameraAt().z, hand.z - 22, 1e-4f) << "a second open does not back further";

  ASSERT_TRUE(engine::UiSystem::Of(world).Click(mgr->CloseStoreButton->gameObject()));
  RunFor(0.1f);
  EXPECT_TRUE(mgr->IsStoreOpened()) << "closed once the camera is back";
  EXPECT_FALSE(mgr->BaseOverlay->activeSelf());
  RunFor(0.2f);
  EXPECT_NEAR(CameraAt().z, hand.z, 1e-4f);
  EXPECT_FALSE(mgr->IsStoreOpened());
  EXPECT_TRUE(mgr->BaseOverlay->activeSelf());
  EXPECT_TRUE(SkinsShown());
  EXPECT_FALSE(mgr->StoreView->activeSelf());
  EXPECT_TRUE(mgr->CanShowTip());
}

TEST_F(RingStore, LeavingFromTheStoreAndComingBackOpensOnTheHand) {
  Boot();
  Open(1);
  const engine::Vector3 hand = CameraAt();
  mgr->OpenStore();
  RunFor(0.3f);
  ASSERT_TRUE(mgr->TryHide());
  EXPECT_FALSE(mgr->StoreView->activeSelf());
  Open(1);
  EXPECT_FALSE(mgr->IsStoreOpened());
  EXPECT_NEAR(CameraAt().z, hand.z, 1e-4f);
  EXPECT_TRUE(mgr->BaseOverlay->activeSelf());
}

TEST_F(RingStore, CountingPiecesShowsThatRingsCounterAndACompleteRingsClaimButtonSlidesIn) {
  Boot();
  Open(1);
  const struct {
    int saved;
    std::string shown;
    bool complete;
  } steps[] = {{1, "1/3", false}, {2, "2/3", false}, {3, "3/3", true}, {3, "3/3", true}};
  for (const auto& step : steps) {
    ASSERT_TRUE(mgr->NewRingsBarMgr->Inc(3));
    EXPECT_EQ(Pieces(3), step.saved);
    EXPECT_EQ(CountersShown(), std::vector<int>{3});
    EXPECT_EQ(Counter(3).completeOutput->text(), step.shown);
    EXPECT_EQ(Counter(3).completeText->activeSelf(), step.complete);
    EXPECT_EQ(Counter(3).toComleteText->activeSelf(), !step.complete);
  }
  RunFor(0.45f);
  EXPECT_EQ(ClaimsIn(), std::vector<int>{3});
  EXPECT_FLOAT_EQ(ClaimX(3), -120);
  const float rest = mgr->NewRingsBarMgr->_initialX;
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform&>(Counter(3).transform()).anchoredPosition().x,
                  rest - 250);
  RunFor(2.5f);
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform&>(Counter(3).transform()).anchoredPosition().x, rest)
      << "back out after two seconds";

  ASSERT_TRUE(mgr->NewRingsBarMgr->Inc(5));
  EXPECT_EQ(CountersShown(), std::vector<int>{5});
  EXPECT_EQ(Counter(5).completeOutput->text(), "1/6");
  EXPECT_FALSE(mgr->NewRingsBarMgr->Inc(9)) << "no counter for it";
  EXPECT_TRUE(CountersShown().empty());
  EXPECT_EQ(Pieces(9), 0);
  EXPECT_EQ(Pieces(5), 1);
}

TEST_F(RingStore, TheLaterCompleteRingsButtonWinsAndAFullHandSlidesNoneIn) {
  SavePieces(3, 3);
  SavePieces(5, 6);
  SavePieces(8, 5);
  Boot();
  Open(1);
  RunFor(0.5f);
  EXPECT_EQ(ClaimsIn(), std::vector<int>{5});
  ASSERT_TRUE(mgr->TryHide());

  FillEverySpot();
  world.Destroy(&mgr->gameObject());
  world.Destroy(world.Find("Canvas"));
  Step();
  Boot();
  Open(1);
  RunFor(0.5f);
  EXPECT_TRUE(ClaimsIn().empty()) << "no free spot to put a claimed ring";
}

TEST_F(RingStore, AClaimedRingJoinsTheVisitsStandsAndSpendsItsPiecesOnlyOnceItLandsOnTheHand) {
  SavePieces(3, 3);
  Boot();
  Open(1);
  DragStandTo(Stand(0), Finger(0));  // the won ring goes on first
  RunFor(0.5f);
  ASSERT_EQ(ClaimsIn(), std::vector<int>{3});
  ASSERT_TRUE(engine::UiSystem::Of(world).Click(Claim(3).gameObject()));
  ASSERT_EQ(mgr->_placements.size(), 2u);
  EXPECT_EQ(RingOn(LastStand()), (Ring{2, 3})) << "GOLD KYANITE";
  EXPECT_NEAR(LastStand().transform().localPosition().x, -0.85f, 1e-5f);
  EXPECT_NEAR(LastStand().transform().localPosition().z, -1.5f, 1e-5f);
  EXPECT_EQ(mgr->HandCamera->transform().localPosition(), HandCustomizationMgr::ClaimCameraPosition);
  EXPECT_TRUE(ClaimsIn().empty()) << "the button waits outside again";
  EXPECT_EQ(Pieces(3), 3) << "not spent while it stands in front of the hand";
  EXPECT_FALSE(mgr->CollectCollectibleRing(3)) << "one claim at a time";
  EXPECT_EQ(mgr->_placements.size(), 2u);
  EXPECT_TRUE(mgr->CanShowTip()) << "the hint points at it";
  engine::Vector2 p1;
  engine::Vector2 p2;
  mgr->FindTipPair(p1, p2);
  const engine::Vector3 claimed =
      HandCustomizationMgr::ScreenCamera()->WorldToViewportPoint(LastStand().GetTargetPosition());
  EXPECT_NEAR(p1.x, claimed.x, 1e-4f);
  EXPECT_NEAR(p1.y, claimed.y, 1e-4f);

  DragStandTo(LastStand(), Finger(1));
  RunFor(0.5f);
  EXPECT_EQ(Finger(1).RingOnSpot(), (Ring{2, 3}));
  EXPECT_EQ(Saved(Finger(1)), "2,3");
  EXPECT_EQ(Pieces(3), 0) << "spent once it stands on the hand";
  EXPECT_FALSE(mgr->CollectCollectibleRing(3)) << "no pieces left";
}

TEST_F(RingStore, AClaimLeftOnItsStandKeepsItsPiecesAndCanBeClaimedAgainNextVisit) {
  SavePieces(4, 6);
  Boot();
  Open(1);
  RunFor(0.5f);
  ASSERT_TRUE(engine::UiSystem::Of(world).Click(Claim(4).gameObject()));
  HandItem* claimed = LastStand().GetContent();
  ASSERT_NE(claimed, nullptr);
  EXPECT_NEAR(LastStand().transform().localPosition().x, 0.85f, 1e-5f);
  ASSERT_TRUE(mgr->TryHide());
  EXPECT_FALSE(claimed->gameObject().activeSelf()) << "leaving walks the claimed stand too";
  EXPECT_EQ(Pieces(4), 6);
  Open(1);
  RunFor(0.5f);
  EXPECT_EQ(ClaimsIn(), std::vector<int>{4});
  EXPECT_TRUE(mgr->CollectCollectibleRing(4));
}

TEST_F(RingStore, AnIncompleteOrUnknownRingCannotBeClaimed) {
  SavePieces(6, 5);
  Boot();
  Open(1);
  for (int id : {6, 2, 9, -1}) EXPECT_FALSE(mgr->CollectCollectibleRing(id)) << id;
  EXPECT_EQ(mgr->_placements.size(), 1u);
  EXPECT_EQ(Pieces(6), 5);
}

TEST_F(RingStore, TheOfferAnswersAtOnceAndItsCheapSetFillsTheFreeGoldSpots) {
  SaveRing("GoldSpareSpot0", 0, 0);
  Boot();
  HandCustomizationStoreUpgradePopup& offer = *mgr->HandCustomizationStoreUpgradePopup;
  int closed = 0;
  offer.TryShow([&closed] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(offer.Background->gameObject().activeSelf());
  EXPECT_FALSE(offer.Container->activeSelf());
  offer.ringsSet = 1;
  offer.HandlePurchase();
  const auto& gold = Model().goldSpareRingPlaceholders;
  EXPECT_EQ(gold[0]->RingOnSpot(), (Ring{0, 0}));
  EXPECT_EQ(gold[1]->RingOnSpot(), (Ring{2, 3})) << "GOLD KYANITE";
  EXPECT_EQ(gold[2]->RingOnSpot(), (Ring{2, 4})) << "GOLD TOPAZ";
  EXPECT_TRUE(mgr->IsGoldModeEnabled());
  EXPECT_TRUE(offer.IsClosing());
  EXPECT_FALSE(offer.BuyButton->interactable());
  RunFor(0.25f);
  EXPECT_FALSE(offer.IsClosing());
  EXPECT_FALSE(offer.Container->activeSelf());
  EXPECT_FLOAT_EQ(offer.Container->transform().localPosition().y, -2100);
  EXPECT_EQ(closed, 1) << "TryShow forgot its callback";
}

TEST_F(RingStore, AStandsRingRisesOneMetalUpToTheLastAndOnlyWhileAtRest) {
  Boot();
  Open(1);
  HandCustomizationPlacement& stand = Stand(0);
  EXPECT_FALSE(stand.RingUpgradeToSilverButton->activeSelf()) << "nothing shows the button";
  EXPECT_TRUE(stand.UpgradeRingToSilver());
  EXPECT_EQ(RingOn(stand), (Ring{1, 0}));
  EXPECT_FALSE(stand.RingUpgradeToSilverButton->activeSelf());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(stand.UpgradeRingToSilver());
  EXPECT_EQ(RingOn(stand), (Ring{6, 0})) << "MEGA DIAMOND";
  EXPECT_FALSE(stand.UpgradeRingToSilver()) << "no metal past the last";
  EXPECT_EQ(RingOn(stand), (Ring{6, 0}));
  for (const auto& spot : Model().GetAllPlaceholders())
    EXPECT_EQ(Saved(*static_cast<const RingPlaceholder*>(spot.Get())), "-1,-1") << "nothing saved";

  ASSERT_TRUE(mgr->TryHide());
  Open(1);
  HandCustomizationPlacement& fresh = Stand(0);
  engine::Input& input = engine::Input::Current();
  input.PressPointer(ScreenOf(fresh.GetTargetPosition()));
  Step();
  input.MovePointer(ScreenOf(fresh.GetTargetPosition()) + engine::Vector2{0, -60});
  Step();
  ASSERT_TRUE(mgr->HandCustomizationTouchTracker->IsTouchActive());
  EXPECT_FALSE(fresh.UpgradeRingToSilver()) << "a ring in the air does not change";
  input.ReleasePointer();
  Step();
}

}  // namespace
}  // namespace progression
