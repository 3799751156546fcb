/*
 * Tests the fifteen-slot chess loadout in its two storage modes: a string of digits for the puzzle
 * mode and a comma-separated list for the merge mode. Creating ChessUpgradeMgr already runs Init,
 * which migrates between the two keys and handles a pending first-run tutorial, so saved values
 * and the mode flag are normally set first. Later tests open the board and buy, merge, swap or
 * reveal pieces, then compare the saved text. Merges and reveals take time, and the fixture's
 * clock shows what is saved before and after the animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/LogLevel.h"
#include "engine/ui/Button.h"
#include "progression/AchievementMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/DailyRewardEvent.h"
#include "progression/tests/ProgressionFixture.h"

namespace progression {
namespace {

using shell::Prefs;

class Loadouts : public testing::ProgressionFixture {
 protected:
  void MergeMode(bool on) { root->IsNewChessUpgradeSystemEnabled = on; }
  // The fallback text makes a missing key distinguishable from a key that holds an empty string.
  static std::string Saved(const char* key) { return Prefs().GetString(key, "(absent)"); }
  // A pending tutorial resets a loadout of weak pieces in the puzzle mode, so tests that bring
  // their own pieces mark it as passed before creating the manager.
  static void PassFirstRun() { EXPECT_TRUE(Prefs().SetInt(ChessUpgradeMgr::CollectionTutorialKey, 1).ok()); }
  ChessUpgradeMgr& Upgrades() { return Make<ChessUpgradeMgr>("ChessUpgradeMgr"); }
};

TEST_F(Loadouts, SwitchingToTheMergeModeCarriesThePuzzleLoadoutOver) {
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::ChessPosKey, "012345012345012").ok());
  MergeMode(true);
  auto& upgrades = Upgrades();
  // Pawns stay 0, and a higher digit d becomes 2d + 1: 1 gives 3, 2 gives 5 and 5 gives 11.
  EXPECT_EQ(Saved(ChessUpgradeMgr::NewChessPosKey), "0,3,5,7,9,11,0,3,5,7,9,11,0,3,5");
  EXPECT_EQ(upgrades.GetChessArray(), (Loadout{0, 3, 5, 7, 9, 11, 0, 3, 5, 7, 9, 11, 0, 3, 5}));
  EXPECT_TRUE(upgrades.isNewSystem);
  EXPECT_EQ(Saved(ChessUpgradeMgr::ChessPosKey), "012345012345012");  // the old key is left alone
}

TEST_F(Loadouts, SwitchingBackCarriesTheMergeLoadoutOver) {
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::NewChessPosKey, "0,1,2,3,4,5,6,7,8,9,10,11,12,0,0").ok());
  PassFirstRun();
  auto& upgrades = Upgrades();
  // The way back folds two merge values into one digit, (v - 1) / 2 rounded down: 3 and 4 give 1,
  // 11 and 12 give 5. Empty slots (0) and the values 1 and 2 become pawns. A round trip can
  // therefore lose a step, as 4 becomes 1 and then 3.
  EXPECT_EQ(Saved(ChessUpgradeMgr::ChessPosKey), "000112233445500");
  EXPECT_EQ(upgrades.GetChessArray(), (Loadout{0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0, 0}));
}

TEST_F(Loadouts, WithBothKeysOrNeitherNothingIsMigrated) {
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::ChessPosKey, "111111111111111").ok());
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::NewChessPosKey, "3,3,3,3,3,3,3,3,3,3,3,3,3,3,4").ok());
  MergeMode(true);
  auto& upgrades = Upgrades();
  // Migration runs just when the current mode's key is absent and the other one is present. Here
  // both exist, so neither overwrites the other.
  EXPECT_EQ(upgrades.GetChessArray()[14], 4);
  EXPECT_EQ(Saved(ChessUpgradeMgr::ChessPosKey), "111111111111111");

  // The merge mode is still on and both keys are gone, so Init has nothing to carry over and must
  // not create a key.
  Prefs().DeleteAll();
  upgrades.Init();
  EXPECT_FALSE(Prefs().HasKey(ChessUpgradeMgr::ChessPosKey));
  EXPECT_FALSE(Prefs().HasKey(ChessUpgradeMgr::NewChessPosKey));
}

TEST_F(Loadouts, EveryReadFollowsTheModeAtTheMomentItRuns) {
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::ChessPosKey, "500000000000000").ok());
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::NewChessPosKey, "12,0,0,0,0,0,0,0,0,0,0,0,0,0,0").ok());
  auto& upgrades = Upgrades();
  // The tutorial is pending here too, but the king in the first slot counts as a stronger piece,
  // so the loadout is not reset.
  EXPECT_EQ(upgrades.GetChessArray()[0], 5);
  EXPECT_EQ(upgrades.GetChessArrayString()[0], "king");
  EXPECT_EQ(upgrades.GetChessPrice(), 10000);  // puzzle counter 1
  // Only the flag changes and Init does not run again. The getters switch key, names and price at
  // once, while isNewSystem keeps its older value.
  MergeMode(true);
  EXPECT_EQ(upgrades.GetChessArray()[0], 12);
  EXPECT_EQ(upgrades.GetChessArrayString()[0], "king_plus");
  EXPECT_EQ(upgrades.GetChessArrayString()[1], "empty");
  EXPECT_EQ(upgrades.GetChessPrice(), 1000);
  EXPECT_FALSE(upgrades.isNewSystem);  // the copy taken when Init ran
}

TEST_F(Loadouts, AnUnreadableLoadoutReadsAsTheDefaultAndIsKeptUntilThePlayerChangesIt) {
  struct Case {
    bool merge;
    const char* text;
  };
  // The puzzle texts are too short, have a letter in the last place, or are one digit too long.
  // The merge texts have too few entries, a 13 where 12 is the highest value, or no numbers at
  // all.
  const Case cases[] = {{false, "0123"},
                        {false, "01234501234501x"},
                        {false, "0123450123450126"},
                        {true, "1,2,3"},
                        {true, "1,2,3,4,5,6,7,8,9,10,11,12,13,1,1"},
                        {true, "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o"}};
  for (const Case& c : cases) {
    // Also clears the tutorial keys, so each case starts with the first run pending.
    Prefs().DeleteAll();
    MergeMode(c.merge);
    const char* key = c.merge ? ChessUpgradeMgr::NewChessPosKey : ChessUpgradeMgr::ChessPosKey;
    EXPECT_TRUE(Prefs().SetString(key, c.text).ok());
    engine::LogCapture log;
    auto& upgrades = Upgrades();  // tutorial pending: a readable puzzle loadout would be reset here
    EXPECT_EQ(upgrades.GetChessArray(), Loadout{}) << c.text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, key)) << c.text;
    EXPECT_EQ(Saved(key), c.text);
    upgrades.ShowChessUpgrade();
    EXPECT_EQ(Saved(key), c.text) << "opening the board writes nothing";
    // This swaps two equal slots of the default loadout, which changes no piece, yet it counts as
    // the player's change and replaces the unreadable text.
    upgrades.RearrangeChess(0, 1);
    EXPECT_EQ(Saved(key), c.merge ? "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0" : "000000000000000") << c.text;
    upgrades.HideChessMenu();
    // Removes this round's manager before the next one is created, so that two never exist side by
    // side.
    engine::Destroy(upgrades.gameObject());
    world.Step(0.0f);
  }
}

TEST_F(Loadouts, AnUnreadableLoadoutIsNotCarriedIntoTheOtherMode) {
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::ChessPosKey, "garbage").ok());
  MergeMode(true);
  engine::LogCapture log;
  auto& upgrades = Upgrades();
  // Writing a migrated default here would hide the unreadable text behind a valid-looking key;
  // instead the merge key stays absent and reads give the default.
  EXPECT_FALSE(Prefs().HasKey(ChessUpgradeMgr::NewChessPosKey));
  EXPECT_EQ(upgrades.GetChessArray(), Loadout{});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ChessPos"));
}

TEST_F(Loadouts, APendingFirstRunTutorialStartsFromFifteenPawnsInThePuzzleMode) {
  auto& upgrades = Upgrades();
  EXPECT_TRUE(upgrades.NeedTutorial());
  EXPECT_EQ(Saved(ChessUpgradeMgr::ChessPosKey), "000000000000000");
  // Board input starts switched off while the tutorial is pending.
  EXPECT_FALSE(upgrades.boardInputEnabled);
}

TEST_F(Loadouts, OwningAStrongerPieceSkipsTheFirstRunTutorials) {
  // One rook-or-better style digit in the last slot is enough: Init marks the tutorials as passed
  // instead of resetting the board.
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::ChessPosKey, "000000000000001").ok());
  auto& upgrades = Upgrades();
  EXPECT_FALSE(upgrades.NeedTutorial());
  EXPECT_EQ(Prefs().GetInt(ChessUpgradeMgr::ClickToBuyTutorialKey, 0), 1);
  EXPECT_EQ(upgrades.GetChessArray()[14], 1) << "nothing was reset";
  EXPECT_TRUE(upgrades.boardInputEnabled);
}

TEST_F(Loadouts, TheCardsTabIsFlaggedByFreeCashOrTheNextPawnsPrice) {
  auto& upgrades = Upgrades();
  // The puzzle price is 10000, so 9999 gives no flag and one more does. In the merge mode, 10000 -
  // 9000 leaves 1000, exactly the first price; once one purchase is counted, the price is 4500 and
  // the flag goes.
  score->AddScore(9999);
  EXPECT_FALSE(upgrades.NeedToShowNotification());
  score->AddScore(1);
  EXPECT_TRUE(upgrades.NeedToShowNotification());
  MergeMode(true);
  score->UseCash(9000);  // 1000 free: the first pawn's price
  EXPECT_TRUE(upgrades.NeedToShowNotification());
  EXPECT_TRUE(Prefs().SetInt(ChessUpgradeMgr::NewBoughtChessCountKey, 1).ok());  // next: 4500
  EXPECT_FALSE(upgrades.NeedToShowNotification());
}

TEST_F(Loadouts, BuyingPawnsFillsTheFirstEmptySlotsAtRisingPrices) {
  MergeMode(true);
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::NewChessPosKey, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0").ok());
  auto& upgrades = Upgrades();
  engine::Button& buy = world.CreateUIObject("BuyChess").AddComponent<engine::Button>();
  upgrades.buyChessButton = &buy;
  // Creating the manager ran Init before the button was assigned, so it runs again to connect the
  // button.
  upgrades.Init();
  score->AddScore(10000);
  EXPECT_FALSE(buy.interactable()) << "no board, no purchase";
  upgrades.ShowChessUpgrade();
  EXPECT_TRUE(buy.interactable());
  EXPECT_TRUE(upgrades.NeedClickToBuyTutorial());
  buy.onClick.Invoke();
  EXPECT_EQ(Saved(ChessUpgradeMgr::NewChessPosKey), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(score->GetFreeCash(), 9000);
  // The price follows the number bought: 1000 for the first, 4500 for the second and third, 8000
  // for the fourth. From 10000, the three purchases cost 1000 + 4500 + 4500 and leave exactly 0.
  EXPECT_EQ(upgrades.GetChessPrice(), 4500);
  EXPECT_FALSE(upgrades.NeedClickToBuyTutorial());
  upgrades.BuyChess();
  upgrades.BuyChess();  // 4500 each
  EXPECT_EQ(Saved(ChessUpgradeMgr::NewChessPosKey), "1,1,1,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(score->GetFreeCash(), 0);
  EXPECT_EQ(upgrades.GetChessPrice(), 8000);
  EXPECT_FALSE(buy.interactable());
  // With no cash the call changes nothing: no payment, no new pawn and no increase of the counter
  // that sets the price.
  upgrades.BuyChess();
  EXPECT_EQ(score->GetFreeCash(), 0) << "nothing is paid when it cannot be bought";
  EXPECT_EQ(Prefs().GetInt(ChessUpgradeMgr::NewBoughtChessCountKey, 0), 3);
}

TEST_F(Loadouts, AFullBoardBuysNothing) {
  MergeMode(true);
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::NewChessPosKey, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1").ok());
  auto& upgrades = Upgrades();
  // There is ample cash, so the lack of an empty slot is what refuses the purchase.
  score->AddScore(100000);
  upgrades.ShowChessUpgrade();
  EXPECT_FALSE(upgrades.CanBuyChess());
  upgrades.BuyChess();
  EXPECT_EQ(score->GetFreeCash(), 100000);
}

TEST_F(Loadouts, MergingTwoPiecesEmptiesTheMovingSlotAfterTheirFlight) {
  MergeMode(true);
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::NewChessPosKey, "1,1,3,3,10,10,0,0,0,0,0,0,0,0,0").ok());
  auto& upgrades = Upgrades();
  upgrades.ShowChessUpgrade();
  int completed = 0;
  // The first index is the piece that moves and the second the slot it lands on. Nothing is saved
  // during the flight, which ends between 0.2 and 0.3 s; then slot 0 holds the result, slot 1 is
  // empty and the callback runs.
  upgrades.MergeChess(1, 0, [&] { ++completed; });
  RunFor(0.2f);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Saved(ChessUpgradeMgr::NewChessPosKey), "1,1,3,3,10,10,0,0,0,0,0,0,0,0,0");
  RunFor(0.1f);
  EXPECT_EQ(completed, 1);
  // Two 1s make a 3, skipping 2, whereas the merges below go up by one: 3 and 3 give 4, 10 and 10
  // give 11.
  EXPECT_EQ(Saved(ChessUpgradeMgr::NewChessPosKey), "3,0,3,3,10,10,0,0,0,0,0,0,0,0,0");
  EXPECT_FALSE(upgrades.NeedDragToMergeTutorial());
  EXPECT_FALSE(upgrades.NeedMergeValueTutorial(3));
  EXPECT_TRUE(upgrades.NeedMergeValueTutorial(4));

  // The second merge starts while the first is in flight. Both results must be in the saved text,
  // so neither landing may overwrite the other's slots.
  upgrades.MergeChess(2, 3, {});
  upgrades.MergeChess(4, 5, {});
  RunFor(0.3f);
  EXPECT_EQ(Saved(ChessUpgradeMgr::NewChessPosKey), "3,0,0,4,0,11,0,0,0,0,0,0,0,0,0");

  // Invalid pairs: a slot merged with itself, a negative index on either side, and 15, one past
  // the last slot. They are ignored and their callback is not called, so the count stays at 1.
  for (auto [moving, target] : {std::pair{3, 3}, std::pair{-1, 3}, std::pair{3, -2}, std::pair{3, 15}}) {
    upgrades.MergeChess(moving, target, [&] { ++completed; });
  }
  RunFor(0.3f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Saved(ChessUpgradeMgr::NewChessPosKey), "3,0,0,4,0,11,0,0,0,0,0,0,0,0,0");
}

TEST_F(Loadouts, AMergeWhoseBoardClosesInFlightChangesNothing) {
  MergeMode(true);
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::NewChessPosKey, "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0").ok());
  auto& upgrades = Upgrades();
  upgrades.ShowChessUpgrade();
  bool completed = false;
  upgrades.MergeChess(0, 1, [&] { completed = true; });
  // Closing the board cancels the flight, so both pieces stay saved and the callback never runs.
  upgrades.HideChessMenu();
  RunFor(0.5f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Saved(ChessUpgradeMgr::NewChessPosKey), "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(Loadouts, RearrangingSwapsTwoSlotsAndPassesTheFirstRunTutorial) {
  auto& upgrades = Upgrades();
  // Written after the manager exists, because at Init these stronger pieces would have marked the
  // tutorial as passed.
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::ChessPosKey, "100000000000002").ok());
  upgrades.ShowChessUpgrade();
  ASSERT_TRUE(upgrades.NeedTutorial());
  upgrades.RearrangeChess(0, 14);
  EXPECT_EQ(Saved(ChessUpgradeMgr::ChessPosKey), "200000000000001");
  EXPECT_FALSE(upgrades.NeedTutorial());
}

class Reveal : public Loadouts {
 protected:
  void SetUp() override {
    Loadouts::SetUp();
    Make<AchievementMgr>("AchievementMgr");
    // The event is static and the handler captures this fixture, so TearDown has to unsubscribe;
    // otherwise a later reveal would write into a destroyed object.
    token = DailyRewardEvent::OnUpdateReward.Subscribe([this](DailyRewardItemToPassType type, int amount) {
      daily.push_back({type, amount});
    });
  }
  void TearDown() override {
    DailyRewardEvent::OnUpdateReward.Unsubscribe(token);
    Loadouts::TearDown();
  }
  std::vector<std::pair<DailyRewardItemToPassType, int>> daily;
  engine::EventToken token{};
};

TEST_F(Reveal, ARevealedRookReplacesTheLastOfTheWeakestPieces) {
  PassFirstRun();
  struct Case {
    const char* before;
    const char* after;
  };
  // A rook is 2 and takes the last slot that holds the lowest value, if that value is below 2.
  // Case one replaces the final 0, case two the final 1 and case four the lone 0 in the middle. In
  // case three the lowest value is already 2, so nothing changes.
  const Case cases[] = {
      {"001100000000000", "001100000000002"},
      {"111111111111111", "111111111111112"},
      {"223344552233445", "223344552233445"},
      {"333033333333333", "333233333333333"},
  };
  auto& upgrades = Upgrades();
  int collected = 0;
  for (const Case& c : cases) {
    EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::ChessPosKey, c.before).ok());
    // Opening the board again makes it load the text just saved for this case.
    upgrades.ShowChessUpgrade();
    daily.clear();
    upgrades.RevealChess(board::ChessType::Rook, {});
    EXPECT_TRUE(upgrades.IsRevealing());
    EXPECT_FALSE(upgrades.boardInputEnabled);
    RunFor(3.0f);
    EXPECT_FALSE(upgrades.IsRevealing());
    EXPECT_TRUE(upgrades.boardInputEnabled);
    EXPECT_EQ(Saved(ChessUpgradeMgr::ChessPosKey), c.after) << c.before;
    const bool replaced = std::string(c.before) != c.after;
    // The daily reward event fires just when a piece was placed, but the collected total below
    // rises with each reveal, including the one without a replacement.
    EXPECT_EQ(daily.size(), replaced ? 1u : 0u) << c.before;
    if (replaced) {
      EXPECT_EQ(daily[0], std::pair(DailyRewardItemToPassType::Chess, 1));
    }
    EXPECT_EQ(ChessUpgradeMgr::GetTotalPuzzleCollected(), ++collected);
  }
  EXPECT_TRUE(platform::GameServices::Instance().IsAchievementUnlocked("Collect1strook"));
  // Revealing a rook passes the extra tutorial for 2 and leaves the one for 5 pending.
  EXPECT_FALSE(upgrades.NeedChessAdditionalTutorial(2));
  EXPECT_TRUE(upgrades.NeedChessAdditionalTutorial(5));
}

TEST_F(Reveal, ThePieceIsSavedWhenItIsCollectedBeforeAnyScreenShowsIt) {
  PassFirstRun();
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::ChessPosKey, "000000000000000").ok());
  auto& upgrades = Upgrades();
  engine::GameObject& screen = world.CreateObject("NewItemScreen");
  screen.SetActive(false);
  upgrades.newItemScreen = &screen;
  upgrades.ShowChessUpgrade();
  upgrades.RevealChess(board::ChessType::King, {});
  // A player who quits now keeps the king.
  EXPECT_EQ(Saved(ChessUpgradeMgr::ChessPosKey), "000000000000005");
  // By now the reveal has opened the item screen and is waiting for it. Hiding the screen is what
  // lets the reveal finish, so it still counts as running here.
  RunFor(2.5f);
  EXPECT_TRUE(screen.activeSelf());
  EXPECT_TRUE(upgrades.IsRevealing());
  screen.SetActive(false);
  RunFor(0.1f);
  EXPECT_FALSE(upgrades.IsRevealing());
  EXPECT_EQ(Saved(ChessUpgradeMgr::ChessPosKey), "000000000000005");
  EXPECT_TRUE(platform::GameServices::Instance().IsAchievementUnlocked("Collect1stking"));
}

TEST_F(Reveal, WithTheBoardClosedTheSavedLoadoutTakesThePiece) {
  PassFirstRun();
  EXPECT_TRUE(Prefs().SetString(ChessUpgradeMgr::ChessPosKey, "444444444444443").ok());
  auto& upgrades = Upgrades();
  upgrades.RevealChess(board::ChessType::Queen, {});
  RunFor(3.0f);
  // The queen (4) replaces the lone 3 in the last slot, working on the saved text because no board
  // was opened.
  EXPECT_EQ(Saved(ChessUpgradeMgr::ChessPosKey), "444444444444444");
}

}  // namespace
}  // namespace progression
