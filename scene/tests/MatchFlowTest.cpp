#include <gtest/gtest.h>

#include "economy/lives/LivesMgr.h"
#include "economy/lives/LivesPanelUI.h"
#include "economy/moneyroom/MoneyRoomMgr.h"
#include "economy/store/ShopMgr.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/BotPlayer.h"
#include "match/MoneyMgr.h"
#include "match/ScoreMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "online/MatchmakingManager.h"
#include "online/OnlineMgr.h"
#include "platform/CustomAnalytics.h"
#include "platform/PublisherSdk.h"
#include "platform/Reachability.h"
#include "progression/ExitChallengeButton.h"
#include "progression/FinishChallengeButton.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/newitems/NewItemsFillerBarMgr.h"
#include "scene/GameSystemRoot.h"
#include "scene/NavBarManager.h"
#include "scene/NavBarView.h"
#include "scene/tests/BotMatchFixture.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"
#include "shell/web/InternetChecker.h"

namespace scene {
namespace {

using shell::GameType;
using shell::Prefs;
using shell::SceneKit;

class MatchFlow : public testing::BotMatchFixture {
 protected:
  GameSystemRoot& Root() const { return *scene.root; }
  match::GameMgr* Current() const { return match::GameMgr::Agent; }
  bool BarBlocked() const { return !NavBarManager::Instance()->View->InputBlockers.Empty(); }
  // Until the room has counted up to the net worth and the bar is back.
  void SettleRoom() {
    EXPECT_TRUE(RunUntil([&] { return !Root().MoneyRoomMgr->IsUpdating(); }));
    world->RunFor(0.1f, Fps);
  }
};

TEST_F(MatchFlow, PlayStartsABotMatchAndFinishReturnsToTheRoom) {
  BootToMoneyRoom();
  Click(PlayButton);
  EXPECT_FALSE(InMoneyRoom());
  ASSERT_NE(dynamic_cast<match::TwoPlayersGameMgr*>(Current()), nullptr);
  EXPECT_NE(&Current()->gameObject(),
            &Root().TwoPlayersGameMgrBase->gameObject());  // a copy, not the template
  EXPECT_EQ(Root().GameType, GameType::Default);
  EXPECT_NE(match::MoneyMgr::Agent, nullptr);  // the money stacks were reset for the match
  EXPECT_FALSE(NavBarManager::Instance()->navBarRoot->gameObject().activeSelf());
  const auto started = platform::PublisherSdk::Instance().Analytics().EventsNamed("game_started");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["level"], "1");
  EXPECT_EQ(started[0]["eventContextProperties"]["level_moves"], 5);
  EXPECT_EQ(started[0]["eventContextProperties"]["number_of_objectives"], 0);

  ASSERT_TRUE(RunUntil([&] { return PassFirstMoveGame() || Current()->IsLoopRunning(); }, 30));
  PressKey(engine::KeyCode::F);  // the quick loss of development
  ASSERT_TRUE(RunUntil(
      [&] {
        RefuseRevive();
        return ResultShown();
      },
      30));
  FinishFromResult();
  EXPECT_TRUE(InMoneyRoom());
  EXPECT_EQ(Current(), nullptr);
  SettleRoom();
  EXPECT_FALSE(BarBlocked());
  EXPECT_TRUE(NavBarManager::Instance()->navBarRoot->gameObject().activeSelf());
}

TEST_F(MatchFlow, WithoutLivesPlayOpensTheLivesPanelInstead) {
  Preset([](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
    EXPECT_TRUE(prefs.SetInt("Lives", 0).ok());
  });
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  Click(PlayButton);
  EXPECT_TRUE(InMoneyRoom());
  EXPECT_EQ(Current(), nullptr);
  ASSERT_NE(economy::LivesMgr::Agent->OpenPanel(), nullptr);
  EXPECT_TRUE(economy::LivesMgr::Agent->OpenPanel()->gameObject().activeInHierarchy());
}

TEST_F(MatchFlow, TheShopOpenedFromTheLivesPanelTakesTheClicks) {
  Preset([](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
    EXPECT_TRUE(prefs.SetInt("Lives", 0).ok());
  });
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  ASSERT_TRUE(shell::ResourcesMgr::Agent->Set(shell::ResourceType::Coins, 0).ok());
  Click(PlayButton);
  economy::LivesPanelUI* panel = economy::LivesMgr::Agent->OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(
      RunUntil([&] { return panel->buyButton && panel->buyButton->gameObject().activeInHierarchy(); }));
  world->RunFor(1.0f, Fps);                                                         // the panel has popped in
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(panel->buyButton->gameObject()));  // too few coins: the shop
  ASSERT_TRUE(economy::ShopMgr::Agent->IsOpen());
  world->RunFor(economy::ShopMgr::SlideSeconds + 0.1f, Fps);
  engine::GameObject& close = *economy::ShopMgr::Agent->closeButton;
  EXPECT_TRUE(engine::UiSystem::Of(*world).Click(close)) << "the panel's shade takes the shop's clicks";
  EXPECT_FALSE(economy::ShopMgr::Agent->IsOpen());
}

TEST_F(MatchFlow, WithTheInternetCheckOnPlayWaitsForTheNetwork) {
  BootToMoneyRoom();
  Root().IsInternetCheckerEnabled = true;
  platform::Reachability::SetOverride(false);
  Click(PlayButton);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(Root().InternetChecker->gameObject().activeInHierarchy());
  world->RunFor(1.0f, Fps);
  EXPECT_FALSE(Root().InternetChecker->closeBtn->gameObject().activeInHierarchy());
  platform::Reachability::SetOverride(true);
  world->RunFor(1.0f, Fps);
  Root().InternetChecker->closeBtn->onClick.Invoke();
  world->RunFor(1.0f, Fps);
  EXPECT_NE(dynamic_cast<match::TwoPlayersGameMgr*>(Current()), nullptr);
  platform::Reachability::SetOverride(std::nullopt);
}

TEST_F(MatchFlow, StartButtonHidesWhileRichAndTheUpgradeTutorialIsPending) {
  BootToMoneyRoom();
  economy::MoneyRoomMgr& room = *Root().MoneyRoomMgr;
  match::ScoreMgr::Agent->AddScore(10000);
  room.gameObject().SetActive(false);
  room.gameObject().SetActive(true);
  EXPECT_FALSE(room.startButtonV2->gameObject().activeSelf());
  EXPECT_TRUE(Prefs().SetInt("CollectionTutorial", 1).ok());
  room.gameObject().SetActive(false);
  room.gameObject().SetActive(true);
  EXPECT_TRUE(room.startButtonV2->gameObject().activeSelf());
}

TEST_F(MatchFlow, RebuildingTheRoomResetsTheMoneyStacks) {
  BootToMoneyRoom();
  ASSERT_EQ(match::MoneyMgr::Agent, nullptr);  // nothing has used the stacks yet
  Root().ExitUnlockedContent();
  EXPECT_NE(match::MoneyMgr::Agent, nullptr);
}

TEST_F(MatchFlow, FinishingTwiceDoesNoHarm) {
  BootToMoneyRoom();
  match::ScoreMgr::Agent->AddScore(5000);  // the room has something to count on its way back
  Click(PlayButton);
  Root().FinishGame();
  Root().FinishGame();
  Step();
  EXPECT_TRUE(InMoneyRoom());
  SettleRoom();
  EXPECT_FALSE(BarBlocked());
  EXPECT_EQ(Root().MoneyRoomMgr->netWorthOutput->text(), "5,000$");
}

TEST_F(MatchFlow, InitGameReplacesTheRunningMatch) {
  BootToMoneyRoom();
  Root().InitGame(false);
  const engine::Ref<match::GameMgr> first(Current());
  Root().InitGame(false);
  Step();
  EXPECT_FALSE(first);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(world->FindObjectsOfType<match::TwoPlayersGameMgr>().size(), 1u);  // the template is off
}

TEST_F(MatchFlow, RetryAlwaysStartsABotMatch) {
  BootToMoneyRoom();
  Root().GameType = GameType::Online;
  Root().InitGame(true);
  auto* online = dynamic_cast<online::OnlineMgr*>(Current());
  ASSERT_NE(online, nullptr);
  EXPECT_TRUE(online->IsPrivateGame);
  Root().RetryGame();
  Step();
  EXPECT_NE(dynamic_cast<match::TwoPlayersGameMgr*>(Current()), nullptr);
  EXPECT_EQ(world->FindObjectsOfType<online::OnlineMgr>().size(), 0u);
}

TEST_F(MatchFlow, OnlineMatchTakesTheStakeAndFinishKillsTheConnection) {
  BootToMoneyRoom();
  match::ScoreMgr::Agent->AddScore(20000);
  online::MatchmakingManager::Instance->_isPrivateLobby = true;
  Root().GameType = GameType::Online;
  Root().InitGame(true);
  EXPECT_EQ(match::ScoreMgr::Agent->GetFreeCash(), 19000);
  EXPECT_NE(match::MoneyMgr::Agent, nullptr);
  const auto* online = dynamic_cast<online::OnlineMgr*>(match::GameMgr::Agent);
  ASSERT_TRUE(online && online->prizePoolTxt);
  EXPECT_EQ(online->prizePoolTxt->text(), "$2,000");  // the prize pool
  Root().FinishGame();
  Step();
  EXPECT_FALSE(online::MatchmakingManager::Instance->_isPrivateLobby);
  EXPECT_TRUE(InMoneyRoom());
  EXPECT_EQ(Root().GameType, GameType::Online);  // kept for whoever starts the next match
}

// A public opponent who leaves is replaced by the bot at its strongest, once; a
// friend's room keeps the seat for the lost-connection win.
TEST_F(MatchFlow, OnlyAPublicOpponentWhoLeavesIsHandedToTheStrongestBotAndOnce) {
  BootToMoneyRoom();
  match::ScoreMgr::Agent->AddScore(20000);
  const auto switches = [] {
    return platform::CustomAnalytics::Instance().Recorder().EventsNamed("public_switch_to_bot").size();
  };
  struct Case {
    bool privateRoom;
    bool handedOver;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    online::MatchmakingManager::Instance->_isPrivateLobby = c.privateRoom;
    Root().GameType = GameType::Online;
    Root().InitGame(c.privateRoom);
    auto* online = dynamic_cast<online::OnlineMgr*>(Current());
    ASSERT_TRUE(online && online->MainPlayer2);
    match::BotPlayer& seat = *online->MainPlayer2;
    EXPECT_FALSE(seat.UseBotLogic);
    // The clocks stand where the first-move game's buttons are: hidden until the turns begin.
    for (const engine::Label* clock : {online->playerTimer.Get(), online->player2Timer.Get()})
      EXPECT_TRUE(clock && !clock->gameObject().activeSelf());
    const std::size_t before = switches();
    online->HandleOpponentDisconnected();
    online->HandleOpponentDisconnected();  // the matchmaking's notice and the manager's own
    EXPECT_EQ(seat.UseBotLogic, c.handedOver) << c.privateRoom;
    EXPECT_EQ(switches() - before, c.handedOver ? 1u : 0u) << c.privateRoom;
    EXPECT_EQ(Root().GameType, c.handedOver ? GameType::FakeOnline : GameType::Online) << c.privateRoom;
    if (c.handedOver) {
      EXPECT_EQ(seat.setup.mode, match::rules::DifficultyLevel::Hard);
      EXPECT_EQ(seat.setup.difficultyLevel, 4);
    }
    Root().FinishGame();
    Step();
  }
}

TEST_F(MatchFlow, FinishWithoutAMatchStillEndsTheOnlineConnection) {
  BootToMoneyRoom();
  online::MatchmakingManager::Instance->_isPrivateLobby = true;
  Root().GameType = GameType::Online;
  Root().FinishGame();
  Step();
  EXPECT_FALSE(online::MatchmakingManager::Instance->_isPrivateLobby);
  EXPECT_TRUE(InMoneyRoom());
  SettleRoom();
  EXPECT_FALSE(BarBlocked());
}

TEST_F(MatchFlow, CompletedNewItemPartsGoToTheHandFirst) {
  BootToMoneyRoom();
  Root().InitGame(false);
  progression::NewItemsFillerBarMgr& bar = *Current()->NewItemsFillerBarMgr;
  bar.curPart = 7;  // more than the bar has: the bar's count is what is won
  auto& hand = *progression::HandCustomizationMgr::Agent;
  Root().FinishGame();
  EXPECT_TRUE(hand.IsShown());
  EXPECT_EQ(hand._placements.size(), 3u);
  EXPECT_FALSE(InMoneyRoom());
  Step();
  Click("Canvas/HandCustomization/ExitButton");
  EXPECT_TRUE(InMoneyRoom());
}

// A match that completed no part has no ring to show: straight back to the room.
TEST_F(MatchFlow, NoCompletedPartSkipsTheHandScreen) {
  BootToMoneyRoom();
  Root().InitGame(false);
  Current()->NewItemsFillerBarMgr->curPart = 0;
  auto& hand = *progression::HandCustomizationMgr::Agent;
  Root().FinishGame();
  EXPECT_FALSE(hand.IsShown());
  EXPECT_TRUE(InMoneyRoom());
}

TEST_F(MatchFlow, FinishChallengeOnlySwitchesTheMatchOff) {
  BootToMoneyRoom();
  Root().InitGame(false);
  const engine::Ref<match::GameMgr> match(Current());
  Root().FinishChallenge();
  Step();
  ASSERT_TRUE(match);
  EXPECT_FALSE(match->gameObject().activeSelf());
  EXPECT_TRUE(InMoneyRoom());
  Root().InitGame(false);
  Step();
  EXPECT_FALSE(match);
}

TEST_F(MatchFlow, ChallengeExitAndFinishButtonsEndTheChallenge) {
  BootToMoneyRoom();
  using AddButton = void (*)(engine::GameObject&);
  const struct {
    const char* name;
    AddButton add;
  } buttons[] = {
      {"Exit", [](engine::GameObject& o) { o.AddComponent<progression::ExitChallengeButton>(); }},
      {"Finish", [](engine::GameObject& o) { o.AddComponent<progression::FinishChallengeButton>(); }}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    Root().InitGame(false);
    const engine::Ref<match::GameMgr> match(Current());
    engine::Button& button = SceneKit::Button(*world, b.name, scene.canvas->transform(), b.name);
    b.add(button.gameObject());
    button.onClick.Invoke();
    Step();
    ASSERT_TRUE(match);
    EXPECT_FALSE(match->gameObject().activeSelf());
    EXPECT_TRUE(InMoneyRoom());
    SettleRoom();
  }
}

TEST_F(MatchFlow, ClosingTheLavaChallengeRebuildsTheRoom) {
  BootToMoneyRoom();
  auto& lava = *Root().LavaChallengeMgr;
  lava.Init();
  ASSERT_EQ(progression::LavaChallenge::LavaChallengeMgr::Agent, &lava);
  match::ScoreMgr::Agent->AddScore(3000);
  Root().MoneyRoomMgr->gameObject().SetActive(false);  // the challenge hid the room when it opened
  lava.OnCloseLavaChallenge();
  EXPECT_FALSE(lava.gameObject().activeSelf());
  EXPECT_TRUE(InMoneyRoom());
  EXPECT_NE(match::MoneyMgr::Agent, nullptr);
  EXPECT_TRUE(BarBlocked());  // while the room counts up to the new net worth
  SettleRoom();
  EXPECT_FALSE(BarBlocked());
  EXPECT_EQ(Root().MoneyRoomMgr->netWorthOutput->text(), "3,000$");
}

}  // namespace
}  // namespace scene
