// The end of an online match on one peer, driven without a network: the stacks, the
// stake and the way it ended are set, the end runs on the manual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/pieces/PregameChess.h"
#include "economy/bonus/ChessRandomizer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "online/StatsVisual.h"
#include "online/tests/OnlineFinishFixture.h"
#include "shell/localisation/Localization.h"

namespace online {
namespace {

using testing::OnlineEndTable;

class OnlineFinish : public testing::OnlineEndFixture {};

// The two OpponentLeft endings differ in their path: Relay goes through the lost-connection panel,
// AtOnce starts the end directly.
enum class Ending {
  Board,
  PlayerOutOfTime,
  OpponentOutOfTime,
  OpponentLeftRelay,
  OpponentLeftAtOnce,
  OwnLinkLost
};

// Only sets the ending off. The screens, and the panel's wait, come while the caller runs the
// clock.
void EndThe(OnlineEndTable& t, Ending how) {
  t.Do([&] {
    switch (how) {
      case Ending::Board:
        t.mgr->EndWith({});
        break;
      case Ending::PlayerOutOfTime:
        // The argument is the seat whose clock ran out: 0 for the player, 1 for the opponent.
        t.mgr->FinishOnTimeOut(0);
        break;
      case Ending::OpponentOutOfTime:
        t.mgr->FinishOnTimeOut(1);
        break;
      case Ending::OpponentLeftRelay:
        t.mgr->ShowLostConnection();
        break;
      case Ending::OpponentLeftAtOnce:
        t.mgr->EndWith({OnlineEndCause::OpponentLeft, -1});
        break;
      case Ending::OwnLinkLost:
        t.mgr->ShowConnectionFailed();
        break;
    }
  });
}

// Worked by hand: a win returns the stake and adds it again (+s over the match), a
// loss keeps it (-s); the rating starts at 7 points (level II, 2 in): +1 for a first
// win, -1 for a first loss.
TEST_F(OnlineFinish, EachWayOfEndingPaysTheStakeAsTheRulesSay) {
  struct Case {
    const char* what;
    Ending how;
    StakeTier stake;
    std::int64_t player, opponent;
    bool wins;
    // Net over the whole match, counted from before the stake was taken.
    std::int64_t freeCashChange;
    int points;
  };
  // Several rows set the stacks against the result on purpose. A player ahead by 9000 to 100 still
  // loses on time, and one ahead by 9000 to 10 loses with the own link. Equal stacks lose at the
  // board's end but win when the opponent leaves.
  const std::vector<Case> cases = {
      {"the larger stack wins at 1k", Ending::Board, StakeTier::K1, 5000, 4000, true, 1000, 8},
      {"the smaller stack loses at 1m", Ending::Board, StakeTier::M1, 400, 4000, false, -1000000, 6},
      {"equal stacks at the board's end lose", Ending::Board, StakeTier::K10, 700, 700, false, -10000, 6},
      {"the opponent's clock ran out at 1/1", Ending::OpponentOutOfTime, StakeTier::K100, 1, 1, true, 100000,
       8},
      {"the player's clock ran out at 1/1", Ending::PlayerOutOfTime, StakeTier::K100, 1, 1, false, -100000,
       6},
      {"the player's clock ran out while ahead", Ending::PlayerOutOfTime, StakeTier::K1, 9000, 100, false,
       -1000, 6},
      {"the other player left: the panel, then the win", Ending::OpponentLeftRelay, StakeTier::K10, 300, 300,
       true, 10000, 8},
      {"the other player left with the stacks equal", Ending::OpponentLeftAtOnce, StakeTier::K1, 300, 300,
       true, 1000, 8},
      {"the own link failed while ahead", Ending::OwnLinkLost, StakeTier::K10, 9000, 10, false, -10000, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own table with an in-memory store, so every one starts from 7 points and
    // the full cash.
    OnlineEndTable t(c.stake);
    t.Start(c.player, c.opponent);
    const auto stake = static_cast<std::int64_t>(c.stake);
    EXPECT_EQ(t.FreeCashChange(), -stake);  // taken at the start
    EndThe(t, c.how);
    // Waits for either screen, so a wrong winner fails in the checks below under its case name
    // instead of running into the time limit.
    ASSERT_TRUE(t.RunUntil([&] { return t.WinOn() || t.LoseOn(); }, 40));
    EXPECT_EQ(t.mgr->PlayerWon(), c.wins);
    EXPECT_EQ(t.WinOn(), c.wins);
    EXPECT_EQ(t.LoseOn(), !c.wins);
    EXPECT_EQ(t.FreeCashChange(), c.freeCashChange);
    EXPECT_EQ(RatingMgr::TotalPoints(), c.points);
    // A mark left standing here would be settled as a loss at the next start, on top of the result
    // already booked.
    EXPECT_FALSE(RatingMgr::HasPendingLoss());
    EXPECT_FALSE(OnlineMatchBooking::IsUnderWay());
    EXPECT_EQ(t.mgr->winnerText->text(),
              shell::Localization::GetTranslation(c.wins ? "online.you_win" : "online.opponent_wins"));
    if (c.wins) {
      // The sum is read 2.2 s after the screen opens. It shows the whole pot, not the gain: at 10k
      // the text says 20000 while the free cash is up by 10000.
      t.Run(2.2f);
      EXPECT_EQ(t.winScreen()->scoreText->text(), match::WinScreen::Dollars(2 * stake));
    }
  }
}

TEST_F(OnlineFinish, TheLostConnectionPanelShowsThreeSecondsBeforeTheEndAndIsSentOnce) {
  OnlineEndTable t(StakeTier::K10);
  // The player is far behind, so the win at the end can only come from the opponent leaving.
  t.Start(200, 5000);
  EndThe(t, Ending::OpponentLeftRelay);
  EndThe(t, Ending::OpponentLeftRelay);  // a second notice changes nothing
  t.Run(0.1f);
  EXPECT_TRUE(t.mgr->lostConnection->activeSelf());
  EXPECT_EQ(t.mgr->lostConnectionText->text(), shell::Localization::GetTranslation("online.opponent_left"));
  EXPECT_FALSE(t.mgr->gameCompleted);
  // This brings the clock to about 2.9 s and the next run to 3.1 s, so the two checks close in on
  // the three-second mark from both sides.
  t.Run(2.8f);
  EXPECT_TRUE(t.mgr->lostConnection->activeSelf());
  t.Run(0.2f);
  EXPECT_FALSE(t.mgr->lostConnection->activeSelf());
  EXPECT_TRUE(t.mgr->gameCompleted);
  EXPECT_EQ(t.table.human->GetStack()->Value, 5200);  // the opponent's stack joins the player's
  EXPECT_EQ(Custom("private_disconnect"), 1u);
  EXPECT_EQ(Custom("private_finish_game"), 1u);
  ASSERT_TRUE(t.RunUntil([&] { return t.WinOn(); }, 40));
}

TEST_F(OnlineFinish, TheFinishEventNamesTheKindOfMatch) {
  struct Case {
    bool isPrivate;
    shell::GameType type;
    const char* event;
  };
  const std::vector<Case> cases = {{true, shell::GameType::Online, "private_finish_game"},
                                   {false, shell::GameType::Online, "public_game_finish_with_user"},
                                   {false, shell::GameType::FakeOnline, "public_game_finish_with_bot"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // The recorder lasts for the whole test, so the check counts the increase for this case rather
    // than a total.
    const std::size_t before = Custom(c.event);
    OnlineEndTable t(StakeTier::K1, c.type);
    // Changed before Start because the table's constructor makes every match private.
    t.mgr->IsPrivateGame = c.isPrivate;
    t.Start(10, 20);
    EndThe(t, Ending::Board);
    EndThe(t, Ending::PlayerOutOfTime);  // the end has begun: nothing more
    t.Run(0.5f);
    EXPECT_EQ(Custom(c.event), before + 1);
  }
}

// The online chips are 10, 20 and 50 percent of twice the stake after a win, of the
// stake after a loss: at 10k, 2000, 4000 or 10000 won, 1000, 2000 or 5000 handed back.
TEST_F(OnlineFinish, TheChipAfterAWinIsPaidOnceAndReported) {
  const std::map<int, std::int64_t> chipAmount = {{10, 2000}, {20, 4000}, {50, 10000}};
  OnlineEndTable t(StakeTier::K10);
  t.Start(6000, 5000);
  EndThe(t, Ending::Board);
  ASSERT_TRUE(t.PressOffer(*t.mgr->RvPostGameMultiply, platform::AdScript::Watch));
  ASSERT_TRUE(t.TapAChip(1));
  // The test does not fix which value chip 1 carries; the expected amount is looked up from the
  // chip that was picked, and a value other than 10, 20 or 50 stops the test.
  const int value = t.mgr->ChessRandomizer->selectedChess->MultValue;
  ASSERT_TRUE(chipAmount.count(value));
  const std::int64_t chip = chipAmount.at(value);
  ASSERT_TRUE(t.RunUntil([&] { return t.WinOn(); }, 40));
  // With a 20 chip the free cash is up by 14000 and the screen below shows 24000, as the pot of
  // 20000 is counted whole there.
  EXPECT_EQ(t.FreeCashChange(), 10000 + chip);
  t.Run(2.2f);
  EXPECT_EQ(t.winScreen()->scoreText->text(), match::WinScreen::Dollars(20000 + chip));
  const auto payouts = platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction");
  int reported = 0;
  // Other transactions may be recorded under the same event name, so the payout is found by its
  // placement. Its balance is the cash after the chip: 5,014,000 with a 20 chip.
  for (const auto& p : payouts)
    if (p["placement"] == "multiply_reward") {
      ++reported;
      EXPECT_EQ(p["nbUnits"], static_cast<double>(chip));
      EXPECT_EQ(p["balance"], static_cast<double>(OnlineEndTable::StartingCash + 10000 + chip));
    }
  // Without this count the loop would pass when no payout was reported at all.
  EXPECT_EQ(reported, 1);
}

TEST_F(OnlineFinish, TheChipAfterALossHandsBackItsShareOfTheStakeOnce) {
  const std::map<int, std::int64_t> chipAmount = {{10, 1000}, {20, 2000}, {50, 5000}};
  OnlineEndTable t(StakeTier::K10);
  t.Start(100, 5000);
  EndThe(t, Ending::Board);
  ASSERT_TRUE(t.PressOffer(*t.mgr->RvLoseReturn, platform::AdScript::Watch));
  ASSERT_TRUE(t.TapAChip(0));
  // An unexpected chip value makes at() throw, which fails the test.
  const std::int64_t chip = chipAmount.at(t.mgr->ChessRandomizer->selectedChess->MultValue);
  ASSERT_TRUE(t.RunUntil([&] { return t.LoseOn(); }, 40));
  // A 20 chip leaves the loss at -8000. The rating below still drops from 7 to 6: the chip softens
  // the cost in cash only.
  EXPECT_EQ(t.FreeCashChange(), -10000 + chip);
  EXPECT_EQ(RatingMgr::TotalPoints(), 6);
}

TEST_F(OnlineFinish, AVideoClosedEarlyEndsWithoutAChip) {
  OnlineEndTable t(StakeTier::K1);
  t.Start(6000, 5000);
  EndThe(t, Ending::Board);
  // PressOffer reports that the button was pressed, not that the video was watched, so it is true
  // here as well.
  ASSERT_TRUE(t.PressOffer(*t.mgr->RvPostGameMultiply, platform::AdScript::Close));
  ASSERT_TRUE(t.RunUntil([&] { return t.WinOn(); }, 40));
  EXPECT_EQ(t.FreeCashChange(), 1000);
  EXPECT_FALSE(t.mgr->ChessRandomizer->chessBox->activeSelf());
}

// Every way of asking again (the screens shown again, the end started again, a late
// disconnect notice, a second tap on the result's buttons) books nothing more.
TEST_F(OnlineFinish, TheResultIsBookedOnceWhateverIsShownOrTappedAgain) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    OnlineEndTable t(StakeTier::K100);
    t.Start(win ? 9000 : 10, 500);
    EndThe(t, Ending::Board);
    ASSERT_TRUE(t.RunUntil([&] { return t.WinOn() || t.LoseOn(); }, 40));
    // The baseline is taken as soon as the screen is up, so the result must be booked by then; a
    // later booking would show as a difference.
    const std::int64_t cash = t.score->GetFreeCash();
    const std::int64_t worth = t.score->GetTotal();
    const int points = RatingMgr::TotalPoints();
    const int elo = RatingMgr::PlayerElo();
    t.Do([&] {
      t.menu()->Init(win, win ? 200000 : 0);
      // Asks for the opposite result too, which must neither pay a loser nor charge a winner.
      t.menu()->Init(!win, 200000);
      t.menu()->winMenu->Show(200000);
      t.menu()->loseMenu->Show();
      // The causes are mixed so that one would turn a loss into a win and the last would turn a
      // win into a loss, if an end could begin twice.
      t.mgr->EndWith({OnlineEndCause::OpponentLeft, -1});
      t.mgr->ShowLostConnection();
      t.mgr->ShowConnectionFailed();
    });
    // Longer than the three seconds of the lost-connection panel, so an end wrongly started by it
    // would have come by now.
    t.Run(5.0f);
    EXPECT_EQ(t.score->GetFreeCash(), cash);
    EXPECT_EQ(t.score->GetTotal(), worth);
    EXPECT_EQ(RatingMgr::TotalPoints(), points);
    EXPECT_EQ(RatingMgr::PlayerElo(), elo);
    EXPECT_EQ(shell::Prefs().GetInt(RatingMgr::TotalGamesKey, 0), 1);
  }
}

TEST_F(OnlineFinish, ContinueGoesBackToTheMoneyRoom) {
  OnlineEndTable t(StakeTier::K1);
  t.Start(6000, 5000);
  EndThe(t, Ending::Board);
  // The button may turn active later than the screen, so both are awaited. WinOn is tested first,
  // which keeps winScreen() from being used while null.
  ASSERT_TRUE(t.RunUntil([&] { return t.WinOn() && t.winScreen()->continueButton->activeSelf(); }, 40));
  platform::PublisherSdk::Instance().Ads().Script(platform::AdKind::Interstitial, platform::AdScript::Close);
  bool clicked = false;
  // The click goes through the UI system rather than straight to the handler, and its result tells
  // whether the button took it.
  t.Do([&] { clicked = engine::UiSystem::Of(t.world).Click(*t.winScreen()->continueButton); });
  ASSERT_TRUE(clicked);
  ASSERT_TRUE(t.RunUntil([&] { return t.root->finishes == 1; }, 10));
}

}  // namespace
}  // namespace online
