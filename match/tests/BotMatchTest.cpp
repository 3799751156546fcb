#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "board/lattice/Center.h"
#include "board/rules/Board.h"
#include "board/rules/CenterState.h"
#include "board/service/MainService.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "match/BotPlayer.h"
#include "match/LevelMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "match/screens/GameMenu.h"
#include "match/screens/RPSGameMgr.h"
#include "match/slaps/SlapsCountMgr.h"
#include "platform/PublisherSdk.h"
#include "progression/boosters/BoosterButton.h"
#include "shell/IdleGameSystem.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sound/Haptic.h"

namespace match {
namespace {

// A match against the bot on its own: no scene root, the manager builds its
// table, the screens before the board pass at once.
class BotMatch : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    shell::Haptic::Reset();
    board::MainService::TouchLocked = false;
    world = std::make_unique<engine::World>();
    scope.emplace(*world);
    engine::GameObject& camera = world->CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    level = &world->CreateObject("LevelMgr").AddComponent<LevelMgr>();
    mgr = &world->CreateObject("TwoPlayersGameMgr").AddComponent<TwoPlayersGameMgr>();
  }
  void TearDown() override {
    scope.reset();
    world.reset();
    board::MainService::TouchLocked = false;
  }

  void Start(int atLevel) {
    level->forceLevel = atLevel;
    mgr->Init();
    // The first-move game waits for the player's sign: rock, as soon as it is asked.
    ASSERT_TRUE(world->RunUntil(
        [&] {
          if (mgr->RPSGameMgr->IsPlaying() && mgr->RPSGameMgr->SelectedMoveId() < 0)
            mgr->RPSGameMgr->HandleMove(0);
          return mgr->IsLoopRunning();
        },
        30.0f, 60.0f));
  }
  board::MainService& Board() const { return *mgr->MainService; }
  // Draws a line that completes at least one center, as a move would, and
  // leaves its centers waiting for their pieces.
  std::vector<board::Center*> LeaveCentersWaiting() {
    std::vector<board::Center*> waiting;
    for (int drawn = 0; drawn < 40 && waiting.empty(); ++drawn) {
      const board::Board& state = *Board().BoardState();
      int line = -1;
      for (int candidate : state.AvailableLines())
        if (line < 0 || state.CompletableBy(candidate).Size() > 0) line = candidate;
      if (line < 0) break;
      const auto& ends = state.GetLattice().LineAt(line);
      Board().PlayerMove(board::User::Player);
      Board().CreateLineInternal(Board().NodeAt(ends.first), Board().NodeAt(ends.second));
      for (board::Center* center : Board().TotalCenters())
        if (center && center->CenterState() == board::CenterState::WaitingForClick) waiting.push_back(center);
    }
    return waiting;
  }

  std::unique_ptr<engine::World> world;
  std::optional<engine::World::Scope> scope;
  LevelMgr* level = nullptr;
  TwoPlayersGameMgr* mgr = nullptr;
};

TEST_F(BotMatch, AReviveDealsOneFreshContainerToASeatThatRanOutAndThePlayerMovesNext) {
  Start(12);
  Player& human = *mgr->MainPlayer;
  Player& bot = *mgr->BotPlayer;
  ASSERT_EQ(bot.ContainerCount(), 3);
  while (human.GetChess() != nullptr) {
  }
  ASSERT_EQ(human.ContainerCount(), 0);
  const std::vector<board::Center*> waiting = LeaveCentersWaiting();
  ASSERT_FALSE(waiting.empty());
  const std::int64_t player = mgr->lastPlayerScore;
  const std::int64_t opponent = mgr->lastOpponentScore;
  mgr->currentPlayerId = GameMgr::PlayerIdMain;  // the player's line ended the match

  mgr->ContinueGame();
  EXPECT_EQ(human.ContainerCount(), 1);
  EXPECT_EQ(human.PiecesLeft(), 5);
  EXPECT_EQ(bot.ContainerCount(), 3);  // two or more containers are kept
  EXPECT_EQ(bot.PiecesLeft(), 15);
  for (board::Center* center : waiting) EXPECT_EQ(center->CenterState(), board::CenterState::Activated);
  world->RunFor(0.1f, 60.0f);
  EXPECT_TRUE(mgr->IsLoopRunning());
  EXPECT_EQ(mgr->currentPlayerId, GameMgr::PlayerIdMain);
  EXPECT_EQ(mgr->lastPlayerScore, player);  // the waiting centers scored nothing
  EXPECT_EQ(mgr->lastOpponentScore, opponent);
}

TEST_F(BotMatch, BoostersActOnTheBoardAndAreCounted) {
  Start(13);
  shell::AnalyticsHelper::Reset();
  board::MainService::TouchLocked = true;
  mgr->ApplyBooster(shell::BoosterType::AdditionalMove);
  EXPECT_EQ(mgr->GetAdditionalMoves(), 1);
  EXPECT_FALSE(board::MainService::TouchLocked);

  board::MainService::TouchLocked = true;
  mgr->ApplyBooster(shell::BoosterType::Hammer);
  EXPECT_TRUE(board::MainService::TouchLocked);  // the hammer keeps the lock it found
  mgr->ApplyBooster(shell::BoosterType::Hint);
  EXPECT_FALSE(board::MainService::TouchLocked);
  EXPECT_EQ(shell::AnalyticsHelper::GetUsedBoosterCount(shell::BoosterType::AdditionalMove), 1);
  EXPECT_EQ(shell::AnalyticsHelper::GetUsedBoosterCount(shell::BoosterType::Hint), 1);
  // The hammer is not among the boosters the game-finished event counts.
  EXPECT_EQ(shell::AnalyticsHelper::GetTotalUsedBoosterCount(), 2);
}

TEST_F(BotMatch, TheBoosterButtonsAreOffWhileALineIsDrawn) {
  Start(13);
  ASSERT_TRUE(mgr->gameMenu);
  const auto& buttons = mgr->gameMenu->boosterButtons;
  ASSERT_FALSE(buttons.empty());
  for (const bool on : {false, true, false}) {
    SCOPED_TRACE(on ? "line placed or dropped" : "line started");
    Board().OnActivateBoosters.Raise(on);  // as the board's line input does
    for (const auto& button : buttons) {
      ASSERT_TRUE(button && button->clickButton);
      EXPECT_EQ(button->clickButton->interactable(), on);
    }
  }
}

TEST_F(BotMatch, TheFirstMatchAlwaysStartsWithThePlayerAndDealsFivePieces) {
  Start(1);
  EXPECT_EQ(mgr->currentPlayerId, GameMgr::PlayerIdMain);
  EXPECT_EQ(mgr->MainPlayer->PiecesLeft(), 5);
  EXPECT_EQ(mgr->BotPlayer->PiecesLeft(), 5);
  EXPECT_EQ(mgr->lastPlayerScore, 1);
  EXPECT_EQ(mgr->lastOpponentScore, 1);
}

TEST_F(BotMatch, TakingTheLeadBackFromABotStrictlyAheadIsCountedAsASlap) {
  Start(13);
  mgr->StopMoves();
  SlapsCountMgr& slaps = *mgr->SlapsCountMgr;
  const auto lead = [&](std::int64_t player, std::int64_t bot) {
    mgr->lastPlayerScore = player;
    mgr->lastOpponentScore = bot;
    mgr->StartRoutine(mgr->UpdateLeaders());
    world->RunFor(6.0f, 60.0f);  // long enough for any slap to play out
  };
  lead(13, 20);  // the bot draws ahead: the crown goes to it, the bot slaps the player
  EXPECT_FALSE(mgr->CupOnPlayerSide());
  EXPECT_EQ(slaps.CollectedSlaps(), 0);
  lead(30, 20);  // back ahead of a bot that was strictly ahead: one slap counted
  EXPECT_TRUE(mgr->CupOnPlayerSide());
  EXPECT_EQ(slaps.CollectedSlaps(), 1);
  lead(40, 20);  // staying ahead: nothing
  EXPECT_EQ(slaps.CollectedSlaps(), 1);
  lead(40, 40);  // a tie takes the crown from the player
  EXPECT_FALSE(mgr->CupOnPlayerSide());
  lead(41, 40);  // the bot was not strictly ahead: the crown back, no slap
  EXPECT_TRUE(mgr->CupOnPlayerSide());
  EXPECT_EQ(slaps.CollectedSlaps(), 1);
}

// The advert break of a bot match: from the level after the one adverts start
// at, once the player has scored seven pieces.
TEST_F(BotMatch, TheInMatchAdvertIsDueFromTheSeventhScoredPieceAfterTheLevelToStartAds) {
  struct Case {
    int level;
    bool due;  // from the seventh scored piece on
  };
  const Case cases[] = {{2, false}, {3, false}, {4, true}, {20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    auto& root = world->CreateObject("GameSystem").AddComponent<shell::IdleGameSystem>();
    shell::GameSystem::Agent = &root;
    root.LevelToStartAds = 3;
    platform::PublisherSdk::Instance().GameFinished();  // a match ended since the last interstitial
    Start(c.level);
    mgr->StopMoves();
    ASSERT_TRUE(shell::QuenlooTavelle::InterstitialCanBeShown());
    for (int piece = 1; piece <= 9; ++piece) {
      SCOPED_TRACE(piece);
      mgr->ClaimedCenter(board::User::Player, board::OperationType::Add, 1, nullptr);
      EXPECT_EQ(mgr->totalPlayerPlacedChess, piece);
      EXPECT_EQ(mgr->AdvertBreakDue(), c.due && piece >= 7);
    }
    shell::GameSystem::Agent = nullptr;
  }
  // The finished games counted above would make an interstitial due in the next test.
  platform::PublisherSdk::Install(nullptr);
}

}  // namespace
}  // namespace match
