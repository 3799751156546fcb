// The end of an online match in the whole game: the match manager copied from the
// scene's template builds its end screens, the result is booked, and the result screen
// leads back to the money room with the rating and the net worth saved.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "match/ScoreMgr.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/LoseScreen.h"
#include "online/MatchmakingManager.h"
#include "online/OnlineMatchBooking.h"
#include "online/OnlineMgr.h"
#include "online/RatingMgr.h"
#include "online/WinScreenOnline.h"
#include "scene/tests/BotMatchFixture.h"

namespace scene {
namespace {

using shell::GameType;

class OnlineEndScene : public testing::BotMatchFixture {
 protected:
  online::OnlineMgr* Online() const { return dynamic_cast<online::OnlineMgr*>(match::GameMgr::Agent); }
  // A private 10k match started as matchmaking starts it.
  void StartPrivateMatch() {
    BootToMoneyRoom();
    match::ScoreMgr::Agent->AddScore(50000);
    // The live streaks are the process's own (never saved): earlier matches' must not
    // change this one's rating step.
    online::RatingMgr::winStreak = 0;
    online::RatingMgr::loseStreak = 0;
    online::RatingMgr::SetTotalPoints(7);
    online::MatchmakingManager::Instance->_isPrivateLobby = true;
    online::MatchmakingManager::Instance->currentStake = online::StakeTier::K10;
    Root().GameType = GameType::Online;
    Root().InitGame(true);
    ASSERT_NE(Online(), nullptr);
    ASSERT_EQ(match::ScoreMgr::Agent->GetFreeCash(), 40000);
  }
  void LeaveBy(const char* button) {
    engine::Transform* leave = Online()->FinishMenuMgr->transform().Find(button);
    ASSERT_NE(leave, nullptr);
    ASSERT_TRUE(RunUntil([&] { return leave->gameObject().activeInHierarchy(); }, 10));
    ASSERT_TRUE(engine::UiSystem::Of(*world).Click(leave->gameObject()));
    ASSERT_TRUE(RunUntil(
        [&] {
          CloseAdvert();
          return InMoneyRoom();
        },
        20));
    Step();
  }
};

TEST_F(OnlineEndScene, TheOneWhoStaysWinsPaysTheStakeAndContinuesToTheRoom) {
  StartPrivateMatch();
  Online()->ShowLostConnection();
  ASSERT_TRUE(
      RunUntil([&] { return Online()->FinishMenuMgr->winMenu->gameObject().activeInHierarchy(); }, 40));
  EXPECT_EQ(match::ScoreMgr::Agent->GetFreeCash(), 60000);
  EXPECT_EQ(online::RatingMgr::TotalPoints(), 8);
  EXPECT_FALSE(online::OnlineMatchBooking::IsUnderWay());
  LeaveBy("WinScreen/FinishButton");
  EXPECT_FALSE(online::MatchmakingManager::Instance->_isPrivateLobby);
  EXPECT_EQ(match::ScoreMgr::Agent->GetFreeCash(), 60000);
}

TEST_F(OnlineEndScene, AFailedOwnLinkLosesTheStakeAndExitsToTheRoom) {
  StartPrivateMatch();
  Online()->ShowConnectionFailed();
  ASSERT_TRUE(
      RunUntil([&] { return Online()->FinishMenuMgr->loseMenu->gameObject().activeInHierarchy(); }, 40));
  EXPECT_EQ(match::ScoreMgr::Agent->GetFreeCash(), 40000);
  EXPECT_EQ(online::RatingMgr::TotalPoints(), 6);
  // Retrying is no online choice: only the way out is offered.
  EXPECT_FALSE(
      Online()->FinishMenuMgr->transform().Find("LoseScreen/RetryButton")->gameObject().activeSelf());
  LeaveBy("LoseScreen/FinishButton");
  EXPECT_EQ(online::RatingMgr::TotalPoints(), 6);
}

}  // namespace
}  // namespace scene
