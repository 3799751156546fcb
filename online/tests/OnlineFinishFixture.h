/*
 * Plays the end of one peer's online match in a single process. OnlineEndTable builds a world with
 * its managers, board and table; a test calls Start, triggers an ending through Do, then advances
 * the clock with Run or RunUntil until a result screen is up. Start has to come before the ending,
 * because it sets the stacks and takes the stake that the cash checks count from. OnlineEndFixture
 * installs the platform services before the test body and clears the manager statics after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/build/BoardScene.h"
#include "board/pieces/ChessPool.h"
#include "board/pieces/PregameChess.h"
#include "economy/bonus/ChessRandomizer.h"
#include "economy/bonus/RVGetRicherBtn.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Button.h"
#include "match/MatchTable.h"
#include "match/MoneyMgr.h"
#include "match/ScoreMgr.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/LoseScreen.h"
#include "online/MatchmakingManager.h"
#include "online/OnlineMatchBooking.h"
#include "online/OnlineMgr.h"
#include "online/RatingMgr.h"
#include "online/WinScreenOnline.h"
#include "platform/AdKind.h"
#include "platform/CustomAnalytics.h"
#include "platform/PublisherSdk.h"
#include "shell/GameSystem.h"
#include "shell/sound/Haptic.h"

namespace online::testing {

// The scene root, counting the ways back to the money room it is asked for.
class FinishRoot final : public shell::GameSystem {
 public:
  int finishes = 0;
  void InitGame(bool) override {}
  void RetryGame() override {}
  void FinishGame() override { ++finishes; }
  void ExitLavaChallenge() override {}
  void FinishChallenge() override {}
  void ExitUnlockedContent() override {}
  void UpdateWinStreak() override {}
  int GetSessionWinStreak() const override { return 0; }
};

// One peer's online match brought to its end without a network: a board, both seats
// with their stacks, the stake taken by the manager's start and the end's screens, on
// the manual clock. The stores are in memory unless a file is given.
class OnlineEndTable {
 public:
  static constexpr float Fps = 60;
  static constexpr std::int64_t StartingCash = 5'000'000;

  explicit OnlineEndTable(StakeTier stake, shell::GameType type = shell::GameType::Online,
                          const std::optional<std::filesystem::path>& file = std::nullopt) {
    engine::World::Scope in(world);
    if (file) {
      // The store goes in before any manager is created, so whatever a manager reads while it is
      // set up comes from this file.
      auto opened = engine::PrefsStore::Open(*file);
      EXPECT_TRUE(opened.ok());
      if (opened.ok()) world.System<engine::Prefs>().Use(std::move(opened).value(), nullptr);
    } else {
      world.System<engine::Prefs>();
    }
    shell::Haptic::Reset();
    // Streaks are static and outlive a table. Without the reset, a test that builds one table per
    // case would carry a streak into the next case instead of starting with a first win or loss.
    RatingMgr::winStreak = 0;
    RatingMgr::loseStreak = 0;
    OnlineMatchBooking::ForgetThisRun();
    root = &world.CreateObject("GameSystem").AddComponent<FinishRoot>();
    root->GameType = type;
    shell::GameSystem::Agent = root;
    score = &world.CreateObject("ScoreMgr").AddComponent<match::ScoreMgr>();
    score->Init();
    matchmaking = &world.CreateObject("MatchmakingManager").AddComponent<MatchmakingManager>();
    matchmaking->currentStake = stake;
    scene = board::BoardScene::Open(world, {.level = 5, .sandbox = false});
    world.CreateObject("ChessPool").AddComponent<board::ChessPool>().Init();
    mgr = &world.CreateObject("OnlineMgr").AddComponent<OnlineMgr>();
    mgr->IsPrivateGame = true;
    table = match::MatchTable::Build(world, *mgr, *scene.board);
    // The cast is unchecked: it relies on the table having been built with a BotPlayer in the
    // bot's seat.
    mgr->MainPlayer2 = static_cast<match::BotPlayer*>(table.bot.Get());
    Enter();
  }

  // The managers are reached through statics: each step makes this table's current.
  void Enter() {
    // Building a second table moves the statics to it, so an older table that is still alive has
    // to take them back before it is stepped.
    shell::GameSystem::Agent = root;
    match::ScoreMgr::Agent = score;
    MatchmakingManager::Instance = matchmaking;
    match::GameMgr::Agent = mgr;
  }

  // Gives the player the cash, starts the match (the stake leaves the free cash) and
  // sets both stacks as the last move left them.
  void Start(std::int64_t playerStack, std::int64_t opponentStack, int ratingPoints = 7) {
    engine::World::Scope in(world);
    Enter();
    // Only an empty account gets the cash, so a second Start, or one over a saved file that
    // already holds money, does not add another 5,000,000.
    if (score->GetTotal() == 0) score->BookScore(StartingCash);
    RatingMgr::SetTotalPoints(ratingPoints);
    RatingMgr::MarkMatchStarted(RatingMgr::DefaultElo, 0, 0);
    // The cash has to be booked by now, since Init takes the stake out of it: at 10k,
    // FreeCashChange reads -10000 afterwards.
    mgr->Init();
    // The stacks are set after the manager's Init, so they replace whatever the start dealt.
    table.human->Init(playerStack);
    table.bot->Init(opponentStack);
    mgr->lastPlayerScore = playerStack;
    mgr->lastOpponentScore = opponentStack;
    const auto stake = static_cast<std::int64_t>(matchmaking->currentStake);
    for (engine::Ref<match::MoneyStack>* bet : {&mgr->playerBetStack, &mgr->botBetStack}) {
      *bet = table.money->GetStack();
      (*bet)->Init(stake);
    }
  }

  bool Run(float seconds) {
    engine::World::Scope in(world);
    Enter();
    world.RunFor(seconds, Fps);
    return true;
  }
  // The limit counts simulated seconds, so 40 means at most about 2400 frames. Callers assert on
  // the result, which turns an ending that never comes into a failure.
  bool RunUntil(const std::function<bool()>& done, float seconds = 30) {
    engine::World::Scope in(world);
    Enter();
    return world.RunUntil(done, seconds, Fps);
  }
  // The clock does not move here; anything timed that the action begins needs a Run or RunUntil
  // afterwards.
  void Do(const std::function<void()>& action) {
    engine::World::Scope in(world);
    Enter();
    action();
  }

  bool WinOn() const {
    return menu() && menu()->winMenu && menu()->winMenu->gameObject().activeInHierarchy();
  }
  bool LoseOn() const {
    return menu() && menu()->loseMenu && menu()->loseMenu->gameObject().activeInHierarchy();
  }
  match::FinishMenuMgr* menu() const { return mgr->FinishMenuMgr.Get(); }
  // Null when there is no menu or its win screen is of another type, so tests use it once WinOn
  // holds.
  WinScreenOnline* winScreen() const {
    return menu() ? dynamic_cast<WinScreenOnline*>(menu()->winMenu.Get()) : nullptr;
  }
  // Measured from before the stake was taken: a 10k win pays back 20,000 after the 10,000 taken,
  // which gives +10000.
  std::int64_t FreeCashChange() const { return score->GetFreeCash() - StartingCash; }

  // A press of the offer that is up, with the rewarded video scripted.
  bool PressOffer(economy::RVGetRicherBtn& offer, platform::AdScript video) {
    // The video's outcome is scripted before the press, because the press is what asks for the
    // video.
    platform::PublisherSdk::Instance().Ads().Script(platform::AdKind::RewardedVideo, video);
    if (!RunUntil([&] { return offer.actionButton && offer.actionButton->gameObject().activeInHierarchy(); },
                  20))
      return false;
    Run(0.6f);
    Do([&] { offer.actionButton->onClick.Invoke(); });
    return true;
  }
  // A tap on a chip of the chip game, once it lets the player pick.
  bool TapAChip(int index) {
    economy::ChessRandomizer& game = *mgr->ChessRandomizer;
    if (!RunUntil([&] { return game.allowToSelectChess; }, 40)) return false;
    Do([&] {
      const auto& chip = *game.pregameChesses[static_cast<std::size_t>(index)];
      // The tap travels through the camera and the input system as a player's would, so the chip
      // has to be on screen. The index is not range-checked.
      const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(chip.transform().position());
      auto& input = world.System<engine::Input>();
      input.PressPointer({p.x, p.y});
      input.ReleasePointer({p.x, p.y});
    });
    // One frame lets the game read the press and release; the result then tells whether a chip was
    // really picked.
    Run(1.0f / Fps);
    return static_cast<bool>(game.selectedChess);
  }

  // Declared first and so destroyed last: the scene and table below go before the world whose
  // objects they refer to.
  engine::World world;
  FinishRoot* root = nullptr;
  match::ScoreMgr* score = nullptr;
  MatchmakingManager* matchmaking = nullptr;
  board::BoardScene scene;
  OnlineMgr* mgr = nullptr;
  match::MatchTable table;
};

class OnlineEndFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // New services for each test keep recorded events from leaking into the next one; within a
    // test they add up across tables.
    platform::PublisherSdk::Install(
        std::make_unique<platform::PublisherSdk>(platform::PublisherSdkSettings{}));
    platform::CustomAnalytics::Install(std::make_unique<platform::CustomAnalytics>());
  }
  void TearDown() override {
    // Tables are locals of the test body and are gone by now, so these pointers would otherwise
    // dangle.
    shell::GameSystem::Agent = nullptr;
    match::ScoreMgr::Agent = nullptr;
    MatchmakingManager::Instance = nullptr;
    match::GameMgr::Agent = nullptr;
    platform::PublisherSdk::Install(nullptr);
  }
  static std::size_t Custom(const std::string& name) {
    return platform::CustomAnalytics::Instance().Recorder().EventsNamed(name).size();
  }
};

}  // namespace online::testing
