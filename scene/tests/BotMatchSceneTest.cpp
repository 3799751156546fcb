#include <gtest/gtest.h>

#include <algorithm>

#include "board/pieces/PregameChess.h"
#include "economy/CoinCounter.h"
#include "economy/CoinMgr.h"
#include "economy/bonus/ChessRandomizer.h"
#include "economy/bonus/RVGetRicherBtn.h"
#include "economy/lives/LivesMgr.h"
#include "economy/store/ShopMgr.h"
#include "engine/audio/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "match/BotPlayer.h"
#include "match/LevelMgr.h"
#include "match/MoneyStack.h"
#include "match/Player.h"
#include "match/ScoreMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/WinFXMgr.h"
#include "match/rules/BotDifficultyRating.h"
#include "match/screens/AdBreak.h"
#include "match/screens/GameMenu.h"
#include "match/screens/SearchPlayerMenu.h"
#include "platform/PublisherSdk.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/tests/BotMatchFixture.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/pools/PartsPool.h"
#include "shell/saved/Stores.h"

namespace scene {
namespace {

using match::LevelMgr;

class BotMatchScene : public testing::BotMatchFixture {
 protected:
  static int Saved(const std::string& key, int fallback = 0) { return shell::Prefs().GetInt(key, fallback); }
  std::vector<nlohmann::json> Events(const char* name) const {
    return platform::PublisherSdk::Instance().Analytics().EventsNamed(name);
  }
};

TEST_F(BotMatchScene, AWonFirstMatchRaisesTheLevelAndBooksTheStackAsNetWorth) {
  BootAtLevel(1);
  const int lives = economy::LivesMgr::Agent->GetLives();
  StartMatch();
  const auto started = Events("game_started");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["level"], "1");
  EXPECT_EQ(started[0]["eventContextProperties"]["level_moves"], 5);
  EXPECT_EQ(started[0]["eventContextProperties"]["number_of_objectives"], 0);

  PlayToTheEnd(/*rig=*/true);
  ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, 20));
  match::TwoPlayersGameMgr& m = *Match();
  const std::int64_t won = m.MainPlayer->GetStack()->Value;
  EXPECT_EQ(won, m.lastPlayerScore);  // the take-over joined both stacks
  EXPECT_EQ(m.BotPlayer->GetStack()->Value, 0);
  EXPECT_EQ(match::ScoreMgr::Agent->GetTotal(), won);  // level 1: no bonus offer, booked at once
  EXPECT_EQ(Saved(LevelMgr::LevelPref), 2);
  EXPECT_EQ(Saved("AttemptPref_1"), 0);
  EXPECT_EQ(Saved("AttemptPref_2"), 0);
  EXPECT_EQ(shell::AnalyticsHelper::GetCurrentWinStreak(), 1);
  EXPECT_EQ(economy::LivesMgr::Agent->GetLives(), lives);
  EXPECT_EQ(Saved(progression::GoldStreakMgr::StreakKey), 0);     // gold streaks start at level 10
  EXPECT_EQ(Saved(progression::BoosterStreakMgr::StreakKey), 0);  // booster streaks later still
  EXPECT_EQ(Saved("TotalLose"), 0);

  const auto finished = Events("game_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["level"], "1");
  EXPECT_EQ(finished[0]["status"], true);
  EXPECT_EQ(finished[0]["score"], static_cast<float>(won));
  EXPECT_EQ(finished[0]["movesLeft"], 0);
  EXPECT_EQ(finished[0]["movesUsed"], 5);
  const auto& context = finished[0]["eventContextProperties"];
  const std::int64_t player = std::stoll(context["player_bills_collected"].get<std::string>());
  const std::int64_t bot = std::stoll(context["opponent_bills_collected"].get<std::string>());
  EXPECT_EQ(player + bot, won);
  EXPECT_EQ(context["winning_side_bills_collected"], std::to_string(won));
  EXPECT_TRUE(context.contains("cards"));
  EXPECT_EQ(context["coin_balance"], "300");

  bool levelWin = false;
  for (const auto& transaction : Events("item_transaction"))
    if (transaction["placement"] == "level_win") {
      levelWin = true;
      EXPECT_EQ(transaction["nbUnits"], static_cast<double>(won));
      EXPECT_EQ(transaction["balance"], static_cast<double>(won));  // the winnings already counted
    }
  EXPECT_TRUE(levelWin);

  FinishFromResult();
  ASSERT_TRUE(InMoneyRoom());
  // The match hid the coin counter; the room shows it again.
  EXPECT_TRUE(economy::CoinMgr::Agent->CoinCounter->gameObject().activeInHierarchy());
}

TEST_F(BotMatchScene, ALostMatchCountsAnAttemptAndEndsTheStreaks) {
  BootAtLevel(11, [](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt(progression::GoldStreakMgr::StreakKey, 2).ok());
    EXPECT_TRUE(prefs.SetInt("TotalLose", 4).ok());
  });
  StartMatch();
  int moves = 0;
  for (float t = 0; t < 120 && moves < 2; t += Dt) {
    CloseNewItemsTutorial();
    if (HumanToMove()) {
      PlayHumanMove(false);
      ++moves;
    } else {
      Step();
    }
  }
  ASSERT_EQ(moves, 2) << "the human got no turn; loop running " << Match()->IsLoopRunning() << " mover "
                      << Match()->currentPlayerId << " board " << Match()->MainService->IsRunning()
                      << " locked " << board::MainService::TouchLocked << " moves " << Match()->MovesPlayed();
  PressKey(engine::KeyCode::F);
  EXPECT_TRUE(Match()->IsFinishing());
  PressKey(engine::KeyCode::W);  // once only: a second key during the finish does nothing
  ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, 30));
  EXPECT_EQ(Saved(LevelMgr::LevelPref), 11);
  EXPECT_EQ(Saved("AttemptPref_11"), 1);
  EXPECT_EQ(Saved("TotalLose"), 5);
  EXPECT_EQ(Saved(progression::GoldStreakMgr::StreakKey), 0);
  EXPECT_EQ(match::ScoreMgr::Agent->GetTotal(), 0);
  EXPECT_EQ(Match()->MainPlayer->GetStack()->Value, 0);
  const auto finished = Events("game_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["status"], false);
  EXPECT_FALSE(finished[0]["eventContextProperties"].contains("cards"));
}

TEST_F(BotMatchScene, QuittingDuringAMatchCostsALifeAndBothStreaks) {
  BootAtLevel(25, [](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt(progression::GoldStreakMgr::StreakKey, 3).ok());
    EXPECT_TRUE(prefs.SetInt(progression::BoosterStreakMgr::StreakKey, 7).ok());
  });
  const int lives = economy::LivesMgr::Agent->GetLives();
  StartMatch();
  world->Quit();
  EXPECT_EQ(economy::LivesMgr::Agent->GetLives(), lives - 1);
  EXPECT_EQ(Saved(progression::GoldStreakMgr::StreakKey), 0);
  EXPECT_EQ(Saved(progression::BoosterStreakMgr::StreakKey), 0);
  EXPECT_EQ(Saved(LevelMgr::LevelPref), 25);
}

TEST_F(BotMatchScene, AWinDecidedBeforeTheQuitIsBookedAndCostsNothing) {
  BootAtLevel(1);
  const int lives = economy::LivesMgr::Agent->GetLives();
  StartMatch();
  PressKey(engine::KeyCode::W);
  ASSERT_TRUE(RunUntil([&] { return !Match()->IsPlaying(); }, 10));
  // The take-over is still running; the win is booked already.
  ASSERT_TRUE(Match()->WinBooked());
  ASSERT_FALSE(Match()->WinCompleted());
  world->Quit();
  EXPECT_EQ(Saved(LevelMgr::LevelPref), 2);
  EXPECT_GT(match::ScoreMgr::Agent->GetTotal(), 10000);
  EXPECT_EQ(economy::LivesMgr::Agent->GetLives(), lives);
  EXPECT_EQ(Events("game_finished").size(), 1u);
}

TEST_F(BotMatchScene, TheBotsRatingMovesOnlyUnderTheNewLogicFromLevelSix) {
  struct Case {
    bool newLogic;
    int level;
    bool win;
    int rating;  // saved afterwards, from 3: one up on a win, one down on a loss
  };
  const Case cases[] = {
      {false, 6, true, 3}, {false, 8, false, 3},  // the old logic keeps no rating
      {true, 6, true, 4},  {true, 5, true, 3},    // a won level 6 counts, level 5 does not
      {true, 6, false, 2}, {true, 5, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.win ? " won" : " lost") + (c.newLogic ? " new logic" : ""));
    WriteRemoteConfig(std::string(R"({"RemoteSettingsV15NewBotLogic": {"IsNewBotLogic": )") +
                      (c.newLogic ? "true" : "false") + "}}");
    BootAtLevel(c.level, [](engine::PrefsStore& prefs) {
      EXPECT_TRUE(prefs.SetInt(std::string(match::rules::BotDifficultyRating::Key), 3).ok());
      EXPECT_TRUE(prefs.SetInt("CollectionTutorial", 1).ok());
    });
    ASSERT_EQ(Root().IsNewBotLogic, c.newLogic);
    PlayMatchEndedBy(c.win ? engine::KeyCode::W : engine::KeyCode::F);
    EXPECT_EQ(Saved(std::string(match::rules::BotDifficultyRating::Key)), c.rating);
    EXPECT_EQ(Saved(LevelMgr::LevelPref), c.win ? c.level + 1 : c.level);
  }
}

TEST_F(BotMatchScene, AWonMatchAtALevelWithAttacksPassesTheBonusOfferAndBooksTheWin) {
  BootAtLevel(5, [](engine::PrefsStore& prefs) { EXPECT_TRUE(prefs.SetInt("CollectionTutorial", 1).ok()); });
  StartMatch();
  for (float t = 0; t < 120 && Match()->MovesPlayed() < 4; t += Dt) {
    CloseNewItemsTutorial();
    if (HumanToMove())
      PlayHumanMove(false);
    else
      Step();
  }
  ASSERT_GE(Match()->MovesPlayed(), 4);
  PressKey(engine::KeyCode::W);
  // From level 2 the bonus offer comes first; left alone it closes and the win is booked.
  ASSERT_TRUE(RunUntil(
      [&] {
        return Match()->RvPostGameMultiply && Match()->RvPostGameMultiply->gameObject().activeInHierarchy();
      },
      10));
  // The offer waits on the player; the win is saved before it.
  EXPECT_TRUE(Match()->WinBooked());
  EXPECT_FALSE(Match()->WinCompleted());
  EXPECT_EQ(Saved(LevelMgr::LevelPref), 6);
  EXPECT_EQ(match::ScoreMgr::Agent->GetTotal(), Match()->lastPlayerScore);
  ASSERT_TRUE(RunUntil(
      [&] {
        CloseNewItemsTutorial();
        return ResultShown();
      },
      30));
  EXPECT_EQ(Saved(LevelMgr::LevelPref), 6);
  EXPECT_EQ(match::ScoreMgr::Agent->GetTotal(), Match()->MainPlayer->GetStack()->Value);
  const auto finished = Events("game_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["level"], "5");
  EXPECT_EQ(finished[0]["eventContextProperties"]["coin_balance"], "300");
  FinishFromResult();
  EXPECT_TRUE(InMoneyRoom());
}

TEST_F(BotMatchScene, AtLevelTwoTheBonusButtonRunsTheChipGameAndPaysTheChipOnce) {
  BootAtLevel(2, [](engine::PrefsStore& prefs) { EXPECT_TRUE(prefs.SetInt("CollectionTutorial", 1).ok()); });
  StartMatch();
  PressKey(engine::KeyCode::W);
  economy::RVGetRicherBtn& offer = *Match()->RvPostGameMultiply;
  ASSERT_TRUE(RunUntil(
      [&] {
        return offer.actionButton && offer.actionButton->gameObject().activeInHierarchy() &&
               offer.actionButton->interactable();
      },
      10));
  world->RunFor(0.6f, Fps);  // a tap counts once the countdown runs
  ASSERT_TRUE(RunUntil([&] { return !CloseNewItemsTutorial(); }, 10));
  const std::int64_t beforeChips = Match()->MainPlayer->GetStack()->Value;
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(offer.actionButton->gameObject()));  // the free offline use
  economy::ChessRandomizer& chips = *Match()->ChessRandomizer;
  ASSERT_TRUE(RunUntil([&] { return chips.allowToSelectChess; }, 20));
  EXPECT_TRUE(Match()->WinBooked());
  EXPECT_FALSE(Match()->WinCompleted());
  EXPECT_EQ(match::ScoreMgr::Agent->GetTotal(), beforeChips) << "the win, before the chip";
  const engine::Vector3 p =
      engine::Camera::main()->WorldToScreenPoint(chips.pregameChesses[1]->transform().position());
  world->System<engine::Input>().PressPointer({p.x, p.y});
  world->System<engine::Input>().ReleasePointer({p.x, p.y});
  Step();
  ASSERT_TRUE(chips.selectedChess);
  const int multiplier = chips.selectedChess->MultValue;
  ASSERT_TRUE(RunUntil(
      [&] {
        CloseNewItemsTutorial();
        return ResultShown();
      },
      30));
  const std::int64_t won = Match()->MainPlayer->GetStack()->Value;
  EXPECT_EQ(won, beforeChips * multiplier);  // stack x (multiplier - 1) added once
  EXPECT_EQ(match::ScoreMgr::Agent->GetTotal(), won);
  EXPECT_EQ(Saved(LevelMgr::LevelPref), 3);
  EXPECT_EQ(Events("game_finished").size(), 1u);
}

TEST_F(BotMatchScene, TheTakeOverOfAWinThrowsTheConfetti) {
  BootAtLevel(1);
  StartMatch();
  match::WinFXMgr* fx = Match()->FinishMenuMgr ? Match()->FinishMenuMgr->winFX.Get() : nullptr;
  ASSERT_TRUE(fx && fx->finishAnimationParts);
  EXPECT_TRUE(fx->finishAnimationParts->GetActive().empty());
  PressKey(engine::KeyCode::W);
  // Halfway through the take-over (after the stacks have settled), before the result screen.
  ASSERT_TRUE(RunUntil([&] { return !fx->finishAnimationParts->GetActive().empty(); }, 15));
  EXPECT_EQ(fx->finishAnimationParts->GetActive().size(), 2u * match::WinFXMgr::PiecesPerCorner);
  EXPECT_FALSE(ResultShown());
}

TEST_F(BotMatchScene, TheFinishGivesTheDevicesSuccessOrFailurePulse) {
  using engine::HapticType;
  const struct {
    engine::KeyCode key;
    HapticType given;
    HapticType notGiven;
  } cases[] = {{engine::KeyCode::F, HapticType::Failure, HapticType::Success},
               {engine::KeyCode::W, HapticType::Success, HapticType::Failure}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key == engine::KeyCode::W ? "win" : "loss");
    BootAtLevel(3);
    StartMatch();
    engine::Haptics& haptics = engine::Haptics::Current();
    haptics.ClearRequests();  // the first-move game gives its own
    PressKey(c.key);
    ASSERT_TRUE(RunUntil(
        [&] {
          RefuseRevive();
          CloseAdvert();
          return ResultShown();
        },
        30));
    const auto& pulses = haptics.requests();
    // One when the stacks meet in the middle, one when the result is booked.
    EXPECT_EQ(std::count(pulses.begin(), pulses.end(), c.given), 2);
    EXPECT_EQ(std::count(pulses.begin(), pulses.end(), c.notGiven), 0);
    FinishFromResult();
  }
}

TEST_F(BotMatchScene, TheShopOpenedDuringAMatchDrawsOverTheMatchsScreens) {
  BootAtLevel(3);
  StartMatch();
  economy::ShopMgr& shop = *economy::ShopMgr::Agent;
  shop.ShowShop({}, true);  // as a booster, the block offer or the revive offer opens it
  world->RunFor(economy::ShopMgr::SlideSeconds + 0.1f, Fps);
  EXPECT_TRUE(engine::UiSystem::Of(*world).Click(*shop.closeButton));
  EXPECT_FALSE(shop.IsOpen());
}

TEST_F(BotMatchScene, TheAdvertBreakCountsDownOnTheBarBeforeTheAdvert) {
  BootAtLevel(5, [](engine::PrefsStore& prefs) { EXPECT_TRUE(prefs.SetInt("CollectionTutorial", 1).ok()); });
  platform::PublisherSdk::Instance().GameFinished();  // adverts wait for one finished game
  StartMatch();
  ASSERT_TRUE(Match()->gameMenu && Match()->gameMenu->adBreak);
  const match::AdBreak& countdown = *Match()->gameMenu->adBreak;
  engine::GameObject* advert = nullptr;
  bool counted = false;
  for (float t = 0; t < 300 && !counted; t += Dt) {
    CloseNewItemsTutorial();
    counted = countdown.gameObject().activeInHierarchy();
    if (HumanToMove())
      PlayHumanMove(false);
    else
      Step();
  }
  ASSERT_TRUE(counted) << "no countdown after " << Match()->MovesPlayed() << " moves";
  // Nothing of the advert yet while the bar counts down, then the advert itself.
  advert = world->Find("SdkOverlays/AdvertisementPanel");
  EXPECT_FALSE(advert && advert->activeInHierarchy());
  ASSERT_TRUE(RunUntil(
      [&] {
        advert = world->Find("SdkOverlays/AdvertisementPanel");
        return advert && advert->activeInHierarchy();
      },
      5));
  EXPECT_FALSE(countdown.gameObject().activeSelf());
}

TEST_F(BotMatchScene, ADuringPlayButtonOpensTheRetryPopup) {
  BootAtLevel(3);
  StartMatch();
  engine::Transform* open = Match()->gameMenu->transform().Find("RetryPopupButton");
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(Match()->retryPopup);
  EXPECT_FALSE(Match()->retryPopup->activeSelf());
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(open->gameObject()));
  EXPECT_TRUE(Match()->retryPopup->activeSelf());
  engine::Transform* keepPlaying = Match()->retryPopup->transform().Find("CloseButton");
  ASSERT_NE(keepPlaying, nullptr);
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(keepPlaying->gameObject()));
  EXPECT_FALSE(Match()->retryPopup->activeSelf());
  EXPECT_TRUE(Match()->IsLoopRunning());
}

TEST_F(BotMatchScene, TheHandCarriesTheChosenChipToTheStackAndItsPayoutIsReported) {
  BootAtLevel(2, [](engine::PrefsStore& prefs) { EXPECT_TRUE(prefs.SetInt("CollectionTutorial", 1).ok()); });
  StartMatch();
  PressKey(engine::KeyCode::W);
  economy::RVGetRicherBtn& offer = *Match()->RvPostGameMultiply;
  ASSERT_TRUE(RunUntil(
      [&] {
        return offer.actionButton && offer.actionButton->gameObject().activeInHierarchy() &&
               offer.actionButton->interactable();
      },
      10));
  world->RunFor(0.6f, Fps);
  ASSERT_TRUE(RunUntil([&] { return !CloseNewItemsTutorial(); }, 10));
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(offer.actionButton->gameObject()));
  economy::ChessRandomizer& chips = *Match()->ChessRandomizer;
  ASSERT_TRUE(RunUntil([&] { return chips.allowToSelectChess; }, 20));
  board::PregameChess& chosen = *chips.pregameChesses[1];
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(chosen.transform().position());
  world->System<engine::Input>().PressPointer({p.x, p.y});
  world->System<engine::Input>().ReleasePointer({p.x, p.y});
  Step();
  ASSERT_TRUE(chips.selectedChess);
  match::Player& seat = *Match()->MainPlayer;
  ASSERT_TRUE(seat.PlayerRightHand);
  const engine::Transform& hand = seat.PlayerRightHand->transform();
  const engine::Transform* home = chosen.transform().parent();
  // The chip rides in the hand, then goes back where it came from.
  ASSERT_TRUE(RunUntil([&] { return chosen.transform().IsChildOf(hand); }, 20));
  float closest = 1e9f;  // how near the stack's side the hand came while it held the chip
  ASSERT_TRUE(RunUntil(
      [&] {
        const engine::Vector3 beside =
            seat.GetStack()->transform().position() + engine::Vector3{1.0f, 0.0f, 0.0f};
        if (chosen.transform().IsChildOf(hand))
          closest = std::min(closest, (hand.position() - beside).magnitude());
        return chosen.transform().parent() == home;
      },
      5));
  EXPECT_LT(closest, 0.1f);
  ASSERT_TRUE(RunUntil(
      [&] {
        CloseNewItemsTutorial();
        return ResultShown();
      },
      30));
  std::vector<nlohmann::json> payouts;
  for (const auto& t : Events("item_transaction"))
    if (t["placement"] == "multiply_reward") payouts.push_back(t);
  ASSERT_EQ(payouts.size(), 1u);
  const std::int64_t won = Match()->MainPlayer->GetStack()->Value;
  const int multiplier = chips.selectedChess->MultValue;
  const double amount = static_cast<double>(won / multiplier * (multiplier - 1));
  EXPECT_EQ(payouts[0]["item"]["itemName"], "Money");
  EXPECT_EQ(payouts[0]["nbUnits"], amount);
  EXPECT_EQ(payouts[0]["transactionType"], "In");
  EXPECT_EQ(payouts[0]["unitCost"], 1.0);
  EXPECT_EQ(payouts[0]["currencyUsed"], "money");
  EXPECT_EQ(payouts[0]["level"], "2");
}

TEST_F(BotMatchScene, SlappingTheBotTwiceFromTheDebugMenuLeavesHandAndCameraAtRest) {
  BootAtLevel(3);
  StartMatch();
  world->RunFor(1.0f, Fps);
  match::Player& seat = *Match()->MainPlayer;
  ASSERT_TRUE(seat.PlayerRightHand);
  const engine::Transform& hand = seat.PlayerRightHand->transform();
  const engine::Transform& camera = engine::Camera::main()->transform();
  const engine::Vector3 handRest = hand.position();
  const engine::Quaternion cameraRest = camera.localRotation();
  GameProgressCustomDebugger::SlapTheBot();
  world->RunFor(0.4f, Fps);  // the hand is out and the camera turned
  GameProgressCustomDebugger::SlapTheBot();
  world->RunFor(8.0f, Fps);
  EXPECT_NEAR((hand.position() - handRest).magnitude(), 0.0f, 1e-3f);
  EXPECT_NEAR(engine::Quaternion::Angle(camera.localRotation(), cameraRest), 0.0f, 0.1f);
}

TEST_F(BotMatchScene, QuittingAfterARefusedReviveTakesNoSecondLife) {
  BootAtLevel(3);
  const int lives = economy::LivesMgr::Agent->GetLives();
  StartMatch();
  PressKey(engine::KeyCode::F);
  ASSERT_TRUE(RunUntil([&] { return RefuseRevive(); }, 20));
  ASSERT_TRUE(RunUntil([&] { return !Match()->RetryLvlMgr->IsOpened(); }, 5));
  EXPECT_EQ(economy::LivesMgr::Agent->GetLives(), lives - 1);
  ASSERT_TRUE(Match()->IsPlaying());  // the loss is not booked yet
  world->Quit();
  EXPECT_EQ(economy::LivesMgr::Agent->GetLives(), lives - 1);
}

TEST_F(BotMatchScene, RetryAfterALossSkipsTheSearchAnimationAndCountsAnAttempt) {
  BootAtLevel(2);
  StartMatch();
  PressKey(engine::KeyCode::F);
  ASSERT_TRUE(RunUntil(
      [&] {
        RefuseRevive();
        return ResultShown();
      },
      30));
  const match::TwoPlayersGameMgr* first = Match();
  engine::Transform* retry = first->finishMenuObject->transform().Find("LoseScreen/RetryButton");
  ASSERT_NE(retry, nullptr);
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(retry->gameObject()));
  ASSERT_TRUE(RunUntil(
      [&] {
        CloseAdvert();
        return Match() != first && Match() != nullptr;
      },
      20));
  EXPECT_EQ(Saved("AttemptPref_2"), 2);  // the lost match and the retry
  match::SearchPlayerMenu& search = *Match()->SearchPlayerMenu;
  ASSERT_TRUE(search.IsSearching());
  float searched = 0;
  while (search.IsSearching() && searched < 10) {
    Step();
    searched += Dt;
  }
  EXPECT_LT(searched, 3.5f);  // without the finder's 2.2 s
  EXPECT_FALSE(Root().IsGameIsRetry);
}

}  // namespace
}  // namespace scene
