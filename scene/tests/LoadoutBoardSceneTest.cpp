// The loadout board inside the whole game: the first-run tutorial a player
// meets past 10,000 free cash, and the gift boxes, puzzles and collection
// after it, played through the screens' buttons and the board's drag input.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "board/pieces/Chess.h"
#include "engine/core/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "match/ScoreMgr.h"
#include "platform/AdKind.h"
#include "platform/PublisherSdk.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/cards/CollectablePuzzle.h"
#include "progression/cards/CollectionMgr.h"
#include "progression/cards/OpenBoxMenu.h"
#include "progression/pregame/PreGameBoosterMgr.h"
#include "progression/rules/ChipGenerator.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/NavBarManager.h"
#include "scene/NavBarView.h"
#include "scene/tests/BotMatchFixture.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace scene {
namespace {

using progression::ChessUpgradeMgr;

constexpr const char* Board = "Canvas/ChessUpgrade/";
constexpr const char* CardsTab = "Canvas/NavBar/NavBarRoot/Cards";
constexpr const char* HomeTab = "Canvas/NavBar/NavBarRoot/MainMenu";

// The box parts' draws as the test scripts them.
class ScriptedDraws : public progression::PartRandom {
 public:
  explicit ScriptedDraws(std::vector<int> draws) : draws_(draws.begin(), draws.end()) {}
  int Range(int min, int maxExclusive) override {
    if (draws_.empty()) {
      ADD_FAILURE() << "no scripted draw left for [" << min << ", " << maxExclusive << ")";
      return min;
    }
    const int draw = draws_.front();
    draws_.pop_front();
    EXPECT_TRUE(draw >= min && draw < maxExclusive) << draw;
    return draw;
  }
  bool Spent() const { return draws_.empty(); }

 private:
  std::deque<int> draws_;
};

class LoadoutBoardScene : public testing::BotMatchFixture {
 protected:
  // A 64-bit saved value as an earlier run left it.
  static void SaveLong(engine::PrefsStore& prefs, const std::string& key, std::int64_t value) {
    EXPECT_TRUE(prefs.SetInt(key + "_lowBits", static_cast<int>(static_cast<std::uint32_t>(value))).ok());
    EXPECT_TRUE(prefs.SetInt(key + "_highBits", static_cast<int>(value >> 32)).ok());
  }

  ChessUpgradeMgr& Upgrades() const { return *ChessUpgradeMgr::Agent; }
  static std::string Loadout() { return shell::Prefs().GetString(ChessUpgradeMgr::ChessPosKey, "(none)"); }
  static std::string Cells(const char* puzzle) {
    return shell::Prefs().GetString(std::string(puzzle) + "Puzzle", "000000000");
  }
  static std::int64_t FreeCash() { return match::ScoreMgr::Agent->GetFreeCash(); }

  bool Shown(const std::string& path) const {
    engine::GameObject* object = world->Find(path);
    return object && object->activeInHierarchy();
  }
  void ClickWhenShown(const std::string& path, float seconds = 10) {
    ASSERT_TRUE(RunUntil([&] { return Shown(path); }, seconds)) << path;
    world->RunFor(0.6f, Fps);  // its grow-in
    Click(path);
  }

  // The pointer's screen point over a slot of the board.
  engine::Vector2 OverSlot(int slot) const {
    const engine::Vector3 at =
        Upgrades().chessCamera->WorldToScreenPoint(Upgrades().ChessPivots[slot]->position());
    return {at.x, at.y};
  }
  void Drag(int from, int to) {
    engine::Input& finger = world->System<engine::Input>();
    finger.PressPointer(OverSlot(from));
    Step();
    for (int i = 1; i <= 4; ++i) {
      finger.MovePointer(OverSlot(from) + (OverSlot(to) - OverSlot(from)) * (static_cast<float>(i) / 4));
      Step();
    }
    finger.ReleasePointer(OverSlot(to));
    Step();
    world->RunFor(0.6f, Fps);
  }

  // Opens the box whose buy button is `box` and collects its cards.
  void BuyAndOpen(const std::string& box, bool pays) {
    if (!Shown(std::string(Board) + "BuyBoxMenu")) ClickWhenShown(std::string(Board) + "BuyBoxButton");
    ClickWhenShown(std::string(Board) + "BuyBoxMenu/BoxesPanel/" + box + "/BuyButton");
    if (pays) ClickWhenShown(std::string(Board) + "BuyBoxMenu/SelectBuyTypeMenu/Panel/BuyButton");
    ClickWhenShown(std::string(Board) + "OpenBoxMenu/OpenButton");
    ClickWhenShown(std::string(Board) + "OpenBoxMenu/CollectButton", 15);
    ASSERT_TRUE(RunUntil([&] { return !Shown(std::string(Board) + "OpenBoxMenu"); }, 15));
  }

  // Collects the complete puzzle from the collection, through the popups.
  void CollectPuzzle(const std::string& puzzle) {
    ClickWhenShown(std::string(Board) + "CollectionButton");
    ClickWhenShown(std::string(Board) + "CollectionMenu/CollectionPanel/" + puzzle + "/CollectButton");
  }
  void WatchTheReveal(bool explained) {
    if (explained) ClickWhenShown(std::string(Board) + "EnhancedTutorial/CloseButton");
    ClickWhenShown(std::string(Board) + "NewItemScreen/CollectButton");
    ASSERT_TRUE(RunUntil([&] { return !Upgrades().IsRevealing(); }, 10));
  }

  // A returning player past the board's tutorial, with `more` saved too.
  void BootPastTutorial(const std::function<void(engine::PrefsStore&)>& more = {}) {
    Preset([&](engine::PrefsStore& prefs) {
      EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
      EXPECT_TRUE(prefs.SetInt(ChessUpgradeMgr::CollectionTutorialKey, 1).ok());
      if (more) more(prefs);
    });
    Boot();
    ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
    world->RunFor(1.0f, Fps);
  }

  bool NavBarBlocked() const {
    return NavBarManager::Instance() && !NavBarManager::Instance()->View->InputBlockers.Empty();
  }
};

TEST_F(LoadoutBoardScene, PastTenThousandTheBoardsTutorialLeadsBackToANewMatch) {
  BootAtLevel(1,
              [](engine::PrefsStore& prefs) { SaveLong(prefs, match::ScoreMgr::TotalNetWorthPref, 9990); });
  PlayMatchEndedBy(engine::KeyCode::W);
  ASSERT_GE(FreeCash(), 10000);
  world->RunFor(1.0f, Fps);
  // The room waits for the board: no PLAY, the tab flagged.
  EXPECT_FALSE(Shown(PlayButton));
  Click(CardsTab);
  ASSERT_TRUE(Upgrades().IsBoardOpen());
  EXPECT_FALSE(Shown(std::string(Board) + "CollectionButton"));
  EXPECT_TRUE(Shown(std::string(Board) + "BuyBoxButton/TutorialFinger"));
  EXPECT_TRUE(NavBarBlocked());

  // The tutorial box alone, free, without a close button; its nine parts complete the knight.
  Click(std::string(Board) + "BuyBoxButton");
  ASSERT_TRUE(RunUntil([&] { return Shown(std::string(Board) + "BuyBoxMenu/BoxesPanel/TutorialBox"); }));
  EXPECT_FALSE(Shown(std::string(Board) + "BuyBoxMenu/BoxesPanel/GiftBox1"));
  EXPECT_FALSE(Shown(std::string(Board) + "BuyBoxMenu/BoxesPanel/CloseButton"));
  const std::int64_t cash = FreeCash();
  BuyAndOpen("TutorialBox", false);
  EXPECT_EQ(FreeCash(), cash);
  EXPECT_EQ(Cells("Knight"), "111111111");
  EXPECT_TRUE(Shown(std::string(Board) + "CollectionButton/TutorialFinger"));
  EXPECT_FALSE(Upgrades().boardInputEnabled);

  CollectPuzzle("KnightPuzzle");
  // Saved with the emptied puzzle, in the same step: the last pawn is a knight now.
  EXPECT_EQ(Loadout(), "000000000000001");
  EXPECT_EQ(Cells("Knight"), "000000000");
  WatchTheReveal(true);
  ASSERT_TRUE(RunUntil([&] { return Shown(std::string(Board) + "RearrangeHint"); }));
  EXPECT_TRUE(NavBarBlocked());

  // The first swap passes the tutorial and frees the bar.
  Drag(14, 0);
  EXPECT_EQ(Loadout(), "100000000000000");
  EXPECT_FALSE(Upgrades().NeedTutorial());
  EXPECT_FALSE(Shown(std::string(Board) + "RearrangeHint"));
  EXPECT_FALSE(NavBarBlocked());
  Click(HomeTab);
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && Shown(PlayButton); }));
  StartMatch();
  EXPECT_NE(Match(), nullptr);
}

TEST_F(LoadoutBoardScene, BoxesBoughtWithFreeCashCompleteARookThatReplacesTheWeakestPiece) {
  Preset([](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
    EXPECT_TRUE(prefs.SetInt(ChessUpgradeMgr::CollectionTutorialKey, 1).ok());
    SaveLong(prefs, match::ScoreMgr::TotalNetWorthPref, 200000);
  });
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  // Three "at least one new" boxes of four parts (weights 30 25 20 15 10): each
  // first takes a locked rook cell, then rooks (draw 30) by cell; box two
  // repeats cell 0 and box three cells 1 and 2, three duplicates.
  ScriptedDraws draws({1, 0, 30, 1, 30, 2, 30, 3,  //
                       1, 0, 30, 5, 30, 6, 30, 0,  //
                       1, 0, 30, 8, 30, 1, 30, 2});
  Upgrades().partRandom = &draws;
  world->RunFor(1.0f, Fps);
  Click(CardsTab);
  ASSERT_TRUE(Upgrades().IsBoardOpen());
  const auto before = platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction").size();
  for (int box = 0; box < 3; ++box) BuyAndOpen("GiftBox2", true);
  EXPECT_TRUE(draws.Spent());
  EXPECT_EQ(Cells("Rook"), "111111111");
  EXPECT_EQ(FreeCash(), 200000 - 3 * 25000 + 3 * 2500);
  const auto records = platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction");
  ASSERT_EQ(records.size(), before + 6);
  std::vector<std::string> placements;
  for (std::size_t i = before; i < records.size(); ++i) placements.push_back(records[i]["placement"]);
  EXPECT_EQ(placements,
            (std::vector<std::string>{"buy_chest_medium", "buy_chest_medium", "puzzle_dublicate",
                                      "buy_chest_medium", "puzzle_dublicate", "puzzle_dublicate"}));
  EXPECT_EQ(records[before]["nbUnits"], 25000);
  EXPECT_EQ(records[before + 2]["nbUnits"], 2500);

  // With the rook complete the collection cannot be closed until it is collected.
  ClickWhenShown(std::string(Board) + "CollectionButton");
  world->RunFor(0.6f, Fps);
  EXPECT_FALSE(Shown(std::string(Board) + "CollectionMenu/CollectionPanel/CloseButton"));
  ClickWhenShown(std::string(Board) + "CollectionMenu/CollectionPanel/RookPuzzle/CollectButton");
  EXPECT_EQ(Loadout(), "000000000000002");
  WatchTheReveal(true);
  EXPECT_EQ(Loadout(), "000000000000002");
  EXPECT_EQ(ChessUpgradeMgr::GetTotalPuzzleCollected(), 1);
}

TEST_F(LoadoutBoardScene, QuittingAfterAPurchaseOrACollectLosesNothing) {
  Preset([](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
    EXPECT_TRUE(prefs.SetInt(ChessUpgradeMgr::CollectionTutorialKey, 1).ok());
    EXPECT_TRUE(prefs.SetInt("firstchestformoney", 1).ok());
    EXPECT_TRUE(prefs.SetString(ChessUpgradeMgr::ChessPosKey, "111111111111110").ok());
    EXPECT_TRUE(prefs.SetString("BishopPuzzle", "222222222").ok());
    SaveLong(prefs, match::ScoreMgr::TotalNetWorthPref, 50000);
  });
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  // A small box of three: a knight, a duplicate bishop cell, a king.
  ScriptedDraws draws({0, 4, 80, 0, 99, 8});
  Upgrades().partRandom = &draws;
  world->RunFor(1.0f, Fps);
  Click(CardsTab);
  Click(std::string(Board) + "BuyBoxButton");
  ClickWhenShown(std::string(Board) + "BuyBoxMenu/BoxesPanel/GiftBox1/BuyButton");
  ClickWhenShown(std::string(Board) + "BuyBoxMenu/SelectBuyTypeMenu/Panel/BuyButton");
  // The parts and the duplicate's money are saved before a card is shown.
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  EXPECT_EQ(FreeCash(), 50000 - 10000 + 1000);
  // (the collection's set-up at start-up has marked them shown)
  EXPECT_EQ(Cells("Knight"), "000020000");
  EXPECT_EQ(Cells("King"), "000000002");
  EXPECT_EQ(Cells("Bishop"), "222222222");

  // Collecting the bishop saves it into the weakest slot at once.
  world->RunFor(1.0f, Fps);
  Click(CardsTab);
  ClickWhenShown(std::string(Board) + "CollectionButton");
  ClickWhenShown(std::string(Board) + "CollectionMenu/CollectionPanel/BishopPuzzle/CollectButton");
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  EXPECT_EQ(Loadout(), "111111111111113");
  EXPECT_EQ(Cells("Bishop"), "000000000");
  EXPECT_EQ(ChessUpgradeMgr::GetTotalPuzzleCollected(), 1);
}

TEST_F(LoadoutBoardScene, DropsOffTheBoardOnTheirOwnSlotOrUnderTwoFingersChangeNothing) {
  BootPastTutorial([](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetString(ChessUpgradeMgr::ChessPosKey, "123450000000000").ok());
  });
  Click(CardsTab);
  ASSERT_TRUE(Upgrades().boardInputEnabled);
  Drag(0, 0);
  EXPECT_EQ(Loadout(), "123450000000000");
  // Off the board: the piece jumps back to its slot.
  engine::Input& finger = world->System<engine::Input>();
  finger.PressPointer(OverSlot(1));
  Step();
  finger.MovePointer({5, 5});
  Step();
  finger.ReleasePointer({5, 5});
  Step();
  world->RunFor(0.6f, Fps);
  EXPECT_EQ(Loadout(), "123450000000000");
  const engine::Vector3 slot = Upgrades().ChessPivots[1]->position();
  const engine::Vector3 piece = Upgrades().ChessPieces[1]->transform().position();
  EXPECT_NEAR(piece.x, slot.x, 0.01f);
  EXPECT_NEAR(piece.z, slot.z, 0.01f);
  // A second finger on the screen suspends the drag input.
  finger.PressPointer(OverSlot(5), 1);
  Step();
  Drag(0, 2);
  finger.ReleasePointer(1);
  Step();
  EXPECT_EQ(Loadout(), "123450000000000");
  // One finger swaps them, on the board too.
  Drag(0, 2);
  EXPECT_EQ(Loadout(), "321450000000000");
  EXPECT_EQ(Upgrades().ChessPieces[2]->Value, 1);
  EXPECT_EQ(Upgrades().ChessPieces[2]->transform().parent(), Upgrades().ChessPivots[2].Get());
}

TEST_F(LoadoutBoardScene, TheSavedSwitchStartsTheMergeModeWherePawnsAreBoughtAndMerged) {
  BootPastTutorial([](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt(shell::GameSystem::MergeModeSwitchKey, 1).ok());
    SaveLong(prefs, match::ScoreMgr::TotalNetWorthPref, 6000);
  });
  ASSERT_TRUE(scene.root->IsNewChessUpgradeSystemEnabled);
  EXPECT_TRUE(Upgrades().isNewSystem);
  Click(CardsTab);
  EXPECT_FALSE(Shown(std::string(Board) + "BuyBoxButton"));
  ClickWhenShown(std::string(Board) + "BuyChessButton");  // 1000
  ClickWhenShown(std::string(Board) + "BuyChessButton");  // 4500
  const auto saved = [] { return shell::Prefs().GetString(ChessUpgradeMgr::NewChessPosKey, "(none)"); };
  EXPECT_EQ(saved(), "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(FreeCash(), 500);
  // Two pawns make a knight; an empty slot cannot be picked up.
  Drag(1, 0);
  EXPECT_EQ(saved(), "3,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(Upgrades().ChessPieces[0]->Value, 3);
  Drag(1, 0);
  EXPECT_EQ(saved(), "3,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  // The debug menu's switch waits for the next start.
  GameProgressCustomDebugger::SetMergeMode(false);
  EXPECT_TRUE(scene.root->IsNewChessUpgradeSystemEnabled);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  EXPECT_FALSE(scene.root->IsNewChessUpgradeSystemEnabled);
}

TEST_F(LoadoutBoardScene, TheDebugMenuOpensThePreGameBoostersAndLogsThePicks) {
  BootPastTutorial();
  EXPECT_TRUE(shell::ResourcesMgr::Agent->Set(shell::ResourceType::Coins, 300).ok());
  engine::LogCapture log;
  GameProgressCustomDebugger::OpenPreGameBoosters();
  ASSERT_TRUE(progression::PreGameBoosterMgr::Agent->IsVisible());
  Click("Canvas/PreGameBoosters/LongRopeBooster");
  Click("Canvas/PreGameBoosters/X2ScoreBooster");
  EXPECT_EQ(shell::ResourcesMgr::Agent->Get(shell::ResourceType::Coins), 50);
  Click("Canvas/PreGameBoosters/CloseButton");
  EXPECT_TRUE(log.Contains("pre-game boosters picked: [LongRope, X2Score]"));
  // The next showing starts empty.
  GameProgressCustomDebugger::OpenPreGameBoosters();
  Click("Canvas/PreGameBoosters/CloseButton");
  EXPECT_TRUE(log.Contains("pre-game boosters picked: []"));
}

TEST_F(LoadoutBoardScene, AWatchedVideoTakesAQuarterOffTheBoxAndAnUnwatchedOneNothing) {
  BootPastTutorial(
      [](engine::PrefsStore& prefs) { SaveLong(prefs, match::ScoreMgr::TotalNetWorthPref, 9000); });
  Click(CardsTab);
  Click(std::string(Board) + "BuyBoxButton");
  // 9,000 free: the 10,000 box opens its payment menu (from 7,500), only the discount pays.
  ClickWhenShown(std::string(Board) + "BuyBoxMenu/BoxesPanel/GiftBox1/BuyButton");
  const std::string menu = std::string(Board) + "BuyBoxMenu/SelectBuyTypeMenu/Panel/";
  world->RunFor(0.6f, Fps);
  ASSERT_TRUE(Shown(menu + "BuyWithDiscountButton"));
  EXPECT_FALSE(world->Find(menu + "BuyButton")->GetComponent<engine::Button>()->interactable());
  auto& sdk = platform::PublisherSdk::Instance();
  ASSERT_FALSE(sdk.Analytics().EventsNamed("rewarded_video_button_shown").empty());
  EXPECT_EQ(sdk.Analytics().EventsNamed("rewarded_video_button_shown").back()["placement"], "AnyChips");
  // Closed before its end: nothing is charged and the menu stays.
  sdk.Ads().Script(platform::AdKind::RewardedVideo, platform::AdScript::Close);
  Click(menu + "BuyWithDiscountButton");
  world->RunFor(1.0f, Fps);
  EXPECT_EQ(FreeCash(), 9000);
  ASSERT_TRUE(Shown(menu + "BuyWithDiscountButton"));
  // Watched to its end: three quarters of the price.
  sdk.Ads().Script(platform::AdKind::RewardedVideo, platform::AdScript::Watch);
  Click(menu + "BuyWithDiscountButton");
  ASSERT_TRUE(RunUntil([&] { return Shown(std::string(Board) + "OpenBoxMenu"); }, 60));
  EXPECT_EQ(FreeCash(), 9000 - 7500);
  const auto records = sdk.Analytics().EventsNamed("item_transaction");
  EXPECT_EQ(records.back()["placement"], "buy_chest_small");
  EXPECT_EQ(records.back()["nbUnits"], 7500);
  EXPECT_EQ(sdk.Analytics().EventsNamed("rewarded_video_shown").back()["placement"], "AnyChips");
}

}  // namespace
}  // namespace scene
