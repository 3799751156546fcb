// The hand screen inside the whole game: a bot match won with two new-item parts
// complete, its two rings put on the hand by finger, an earlier ring merged into
// one of them, and after a restart the rings where they were left, worn by the
// player's seat in the next match.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "match/BotPlayer.h"
#include "match/Player.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/RingPlaceholder.h"
#include "progression/hand/HandCustomizationModel.h"
#include "progression/hand/HandCustomizationPlacement.h"
#include "progression/hand/HandCustomizationRingClaimButton.h"
#include "progression/hand/HandCustomizationSkinSelectButton.h"
#include "progression/hand/HandCustomizationSkinSelector.h"
#include "progression/hand/HandCustomizationTouchTrack.h"
#include "progression/hand/HandRing.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/tests/BotMatchFixture.h"
#include "shell/pools/PartsPool.h"
#include "shell/saved/CloudSaveIOS.h"

namespace scene {
namespace {

using progression::HandCustomizationMgr;
using progression::HandCustomizationTouchTrack;
using progression::Ring;
using progression::RingPlaceholder;

class HandScreenScene : public testing::BotMatchFixture {
 protected:
  HandCustomizationMgr& Hand() const { return *HandCustomizationMgr::Agent; }
  RingPlaceholder& Finger(int f) const {
    return *Hand().HandCustomizationModel->ringPlaceholders[static_cast<std::size_t>(f)];
  }
  RingPlaceholder& Spare(int s) const {
    return *Hand().HandCustomizationModel->spareRingPlaceholders[static_cast<std::size_t>(s)];
  }
  int Coins() const { return shell::CloudSaveIOS::CloudReadInt("CoinsCount"); }

  // The match's bar completes its first two parts on any win and never a third.
  void TwoPartsPerWin() const {
    Root().TwoPlayersGameMgrBase->NewItemsFillerBarMgr->thresholds = {100, 5000, 50000000, 60000000,
                                                                      70000000};
  }
  // W wins the match; the result's finish button leads to the hand screen.
  void WinToTheHandScreen() {
    StartMatch();
    PressKey(engine::KeyCode::W);
    ASSERT_TRUE(RunUntil(
        [&] {
          CloseAdvert();
          CloseNewItemsTutorial();
          return ResultShown();
        },
        30));
    ASSERT_TRUE(RunUntil([&] { return !CloseNewItemsTutorial(); }, 10));
    EXPECT_EQ(Match()->NewItemsFillerBarMgr->GetUnlockedItems(), 2);
    engine::Transform* finish = Match()->finishMenuObject->transform().Find("WinScreen/FinishButton");
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(engine::UiSystem::Of(*world).Click(finish->gameObject()));
    ASSERT_TRUE(RunUntil(
        [&] {
          CloseAdvert();
          return Hand().IsShown();
        },
        20));
    world->RunFor(0.5f, Fps);
  }

  // The room's play button shown and the room settled, the next match.
  void StartNextMatch() {
    ASSERT_TRUE(RunUntil(
        [&] {
          engine::GameObject* play = world->Find(PlayButton);
          return play && play->activeInHierarchy() && !Root().MoneyRoomMgr->IsUpdating();
        },
        30));
    StartMatch();
  }

  engine::Vector2 ScreenOf(engine::Vector3 p) const {
    return engine::RectTransformUtility::WorldToScreenPoint(HandCustomizationMgr::ScreenCamera(), p);
  }
  engine::Vector3 FloorAt(engine::Vector2 screen) const {
    engine::World::Scope scope(*world);
    engine::RaycastHit hit;
    EXPECT_TRUE(
        HandCustomizationTouchTrack::Cast(screen, HandCustomizationTouchTrack::handTouchFloorLayer, hit));
    return hit.point;
  }
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    engine::Input& finger = world->System<engine::Input>();
    finger.PressPointer(from);
    Step();
    for (int i = 1; i <= 6; ++i) {
      finger.MovePointer(from + (to - from) * (static_cast<float>(i) / 6.0f));
      Step();
    }
    world->RunFor(0.4f, Fps);
    finger.ReleasePointer(to);
    Step();
    world->RunFor(0.8f, Fps);  // landed, and a merge's pulse over
  }
  // A stand's ring runs twice as far as the finger.
  void DragStandTo(int stand, const RingPlaceholder& to) {
    const engine::Vector3 rest = Hand()._placements[static_cast<std::size_t>(stand)]->GetTargetPosition();
    const engine::Vector2 press = ScreenOf(rest);
    const engine::Vector3 d = (to.transform().position() - rest) * 0.5f;
    Drag(press, ScreenOf(FloorAt(press) + engine::Vector3{d.x, 0, d.z}));
  }
  // A ring lifted off the hand is carried a unit beyond the finger.
  void DragSpotTo(const RingPlaceholder& from, const RingPlaceholder& to) {
    const engine::Vector2 press = ScreenOf(from.transform().position());
    const engine::Vector3 d = to.transform().position() - from.transform().position();
    Drag(press, ScreenOf(FloorAt(press) + engine::Vector3{d.x, 0, d.z - 1}));
  }
  // "bone metal,gem" of every lent ring that follows a bone of the seat's hand.
  std::vector<std::string> RingsOn(const match::Player& seat) const {
    std::vector<std::string> rings;
    for (const auto& part : Hand().RingsPool->GetActive()) {
      const auto* ring = part ? part->GetComponent<progression::HandRing>() : nullptr;
      if (!ring || !part->activeSelf() || !ring->_toFollow) continue;
      if (!ring->_toFollow->IsChildOf(seat.PlayerRightHand->transform())) continue;
      rings.push_back(ring->_toFollow->gameObject().name() + " " + std::to_string(ring->MetalLevel) + "," +
                      std::to_string(ring->GemLevel));
    }
    return rings;
  }
};

TEST_F(HandScreenScene, TwoRingsWonInAMatchLandAndMergeAndTheMergedRingIsThereAfterARestart) {
  // An earlier visit left a BRONZE EMERALD ring on the first spare spot; the pieces'
  // tutorial, which the win's riches would open first, is behind the player.
  BootAtLevel(5, [](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt(progression::ChessUpgradeMgr::CollectionTutorialKey, 1).ok());
    EXPECT_TRUE(prefs.SetInt("PlaceholderPref_SpareSpot0_MetalPref", 0).ok());
    EXPECT_TRUE(prefs.SetInt("PlaceholderPref_SpareSpot0_GemPref", 0).ok());
  });
  TwoPartsPerWin();
  WinToTheHandScreen();
  ASSERT_EQ(Hand()._placements.size(), 2u);
  const int coins = Coins();

  DragStandTo(0, Finger(0));  // BRONZE EMERALD onto the index finger: 1 coin
  DragStandTo(1, Finger(1));  // BRONZE GARNET onto the middle finger: 2 coins
  EXPECT_EQ(Finger(0).RingOnSpot(), (Ring{0, 0}));
  EXPECT_EQ(Finger(1).RingOnSpot(), (Ring{0, 1}));
  DragSpotTo(Spare(0), Finger(0));  // the two emeralds merge: SILVER EMERALD pays 2
  EXPECT_EQ(Finger(0).RingOnSpot(), (Ring{1, 0}));
  EXPECT_EQ(Spare(0).RingOnSpot(), std::nullopt);
  EXPECT_EQ(Coins(), coins + 5);
  EXPECT_EQ(HandCustomizationMgr::GetTotalRingsCount(), 3);

  Click("Canvas/HandCustomization/ExitButton");
  Step();
  EXPECT_FALSE(Hand().IsShown());
  EXPECT_TRUE(InMoneyRoom());

  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  EXPECT_EQ(Finger(0).RingOnSpot(), (Ring{1, 0}));
  EXPECT_EQ(Finger(1).RingOnSpot(), (Ring{0, 1}));
  EXPECT_EQ(Spare(0).RingOnSpot(), std::nullopt);
  EXPECT_EQ(Coins(), coins + 5);

  // The next match: the player's hand wears them, the bot's hand rings of its own.
  ASSERT_NO_FATAL_FAILURE(StartNextMatch());
  EXPECT_EQ(RingsOn(*Match()->MainPlayer),
            (std::vector<std::string>{"Index_Proximal 1,0", "Middle_Proximal 0,1"}));
  EXPECT_GE(Match()->BotPlayer->PlayerRightHand->CustomizationCount(), 1u) << "level 6 draws three spots";
  EXPECT_EQ(RingsOn(*Match()->BotPlayer).size(), Match()->BotPlayer->PlayerRightHand->CustomizationCount());
}

TEST_F(HandScreenScene,
       AClaimedGoldRingKeepsItsPiecesUntilItStandsOnTheHandAcrossRestartsAndTheSkinChoiceStays) {
  // Two pieces of the GOLD KYANITE ring and two skins open from earlier visits.
  BootAtLevel(4, [](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt("CollectibleRingCollectedCntPref_3", 2).ok());
    EXPECT_TRUE(prefs.SetInt(progression::HandCustomizationSkinSelector::SkinsUnlockedPref, 2).ok());
  });
  const auto pieces = [] { return shell::Prefs().GetInt("CollectibleRingCollectedCntPref_3", 0); };
  GameProgressCustomDebugger::CountCollectiblePiece("3");
  EXPECT_EQ(pieces(), 3);
  const auto claim = [&] { return Hand().HandCustomizationRingClaimButtons[0].Get(); };
  const auto claimIn = [&] {
    return static_cast<engine::RectTransform&>(claim()->transform()).anchoredPosition().x < 0;
  };
  const auto visit = [&] {
    ASSERT_TRUE(Root().OpenHandScreen(1));
    world->RunFor(0.6f, Fps);
    ASSERT_TRUE(claimIn()) << "a complete ring and free spots";
  };

  // First visit: the won ring onto the hand, the GOLD ring claimed but left on its stand.
  visit();
  DragStandTo(0, Finger(0));
  Click("Canvas/HandCustomization/ClaimRing3");
  ASSERT_EQ(Hand()._placements.size(), 2u);
  EXPECT_EQ(pieces(), 3);
  const auto& buttons = Hand().HandCustomizationSkinSelector->_buttons;
  ASSERT_EQ(buttons.size(), 2u);
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(buttons[1]->gameObject()));
  Click("Canvas/HandCustomization/ExitButton");
  Step();
  ASSERT_TRUE(InMoneyRoom());

  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  EXPECT_EQ(pieces(), 3) << "a claim left on its stand spends nothing";
  EXPECT_EQ(Finger(1).RingOnSpot(), std::nullopt);
  const engine::Color chosen = Hand().HandCustomizationSkinSelector->skinColors[1];
  EXPECT_EQ(Hand().HandCustomizationSkinSelector->SelectedSkinId(), 1);
  EXPECT_EQ(Hand().HandCustomizationModel->GetCurrentMaterial()->GetColor("_Skin"), chosen);

  // Second visit: the won ring merged into the first, the GOLD ring claimed again and
  // put on the middle finger.
  visit();
  DragStandTo(0, Finger(0));
  Click("Canvas/HandCustomization/ClaimRing3");
  DragStandTo(1, Finger(1));
  EXPECT_EQ(Finger(1).RingOnSpot(), (Ring{2, 3}));
  EXPECT_EQ(pieces(), 0);
  Click("Canvas/HandCustomization/ExitButton");
  Step();

  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  EXPECT_EQ(Finger(1).RingOnSpot(), (Ring{2, 3}));
  EXPECT_EQ(pieces(), 0);
  ASSERT_NO_FATAL_FAILURE(StartNextMatch());
  EXPECT_EQ(Match()->MainPlayer->PlayerAvatar->CharacterColor, chosen) << "the seat wears the chosen skin";
  EXPECT_NE(Match()->BotPlayer->PlayerAvatar->CharacterColor, chosen) << "the bot wears its level's";
  const std::vector<std::string> worn = RingsOn(*Match()->MainPlayer);
  EXPECT_NE(std::find(worn.begin(), worn.end(), "Middle_Proximal 2,3"), worn.end());
}

}  // namespace
}  // namespace scene
