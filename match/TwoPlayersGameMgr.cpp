#include "match/TwoPlayersGameMgr.h"

#include <span>

#include "board/build/BoardScene.h"
#include "board/tutorial/Tutorial.h"
#include "economy/CoinCounter.h"
#include "economy/CoinMgr.h"
#include "economy/bonus/ChessRandomizer.h"
#include "economy/bonus/RVGetRicherBtn.h"
#include "economy/lives/LivesMgr.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Tweens.h"
#include "match/BlockMenu.h"
#include "match/BotPlayer.h"
#include "match/LevelMgr.h"
#include "match/MoneyStack.h"
#include "match/UnfinishedMatch.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/RetryLvlMgr.h"
#include "match/rules/LevelGates.h"
#include "match/rules/LevelRecord.h"
#include "match/rules/ScoreCalculator.h"
#include "match/screens/GameMenu.h"
#include "match/screens/RPSGameMgr.h"
#include "match/screens/SearchPlayerMenu.h"
#include "match/slaps/SlapsCountMgr.h"
#include "progression/newitems/NewItemsFillerBarMgr.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "shell/GameSystem.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"

namespace match {
namespace {

shell::GameSystem* Root() { return shell::GameSystem::Agent; }

constexpr float kBorderTweenTime = 0.3f;
constexpr float kCoinCounterHideDelay = 3.0f;

}  // namespace

int TwoPlayersGameMgr::LevelMoves(int level) { return rules::LevelRecord::DealtPieces(level, false); }

// ---- start -----------------------------------------------------------------------

void TwoPlayersGameMgr::Init() {
  if (!MainService) BuildTable();
  GameMgr::Init();
  _level = LevelMgr::Current();
  // After the base: the booster buttons take the running match as their target.
  if (gameMenu) gameMenu->Init();
  if (shell::GameSystem* root = Root()) canShowAds = root->LevelToStartAds < _level;
  shell::AnalyticsHelper::Reset();
  if (MainService) MainService->Init(false);
  if (RetryLvlMgr) RetryLvlMgr->Init();
  engine::Time::SetTimeScale(1.0f);
  SetupEnvironment();
  ApplyColours(_level);
  if (border) border->gameObject().SetActive(false);
  // Above the table until the human seat takes the camera to its own pose.
  if (engine::Camera* camera = engine::Camera::main()) board::BoardScene::FrameCamera(*camera);

  const std::int64_t start =
      LevelMgr::Agent ? LevelMgr::Agent->GetInitialStackMult() : rules::LevelRecord::InitialStackMult(_level);
  if (MainPlayer) MainPlayer->Init(start);
  if (BotPlayer) BotPlayer->Init(start);
  lastOpponentScore = start;
  OpponentPlayer = BotPlayer.Get();
  lastPlayerScore = start;
  MarkCurrentPlayer(PlayerIdNone);
  if (NewItemsFillerBarMgr && MainPlayer) NewItemsFillerBarMgr->Init(MainPlayer->GetStack());
  TryRun();

  const int boosterStreak =
      progression::BoosterStreakMgr::Agent ? progression::BoosterStreakMgr::Agent->GetStreak() : 0;
  if (BlockMenu) BlockMenu->Reset(boosterStreak);
  if (economy::LivesMgr::Agent) economy::LivesMgr::Agent->HideLivesCounter();
  if (SlapsCountMgr) {
    SlapsCountMgr->Init();
    SlapsCountMgr->gameObject().SetActive(true);
  }
  _isNewChessSystem = Root() && Root()->IsNewChessUpgradeSystemEnabled;
}

void TwoPlayersGameMgr::SetupEnvironment() {
  if (floor) floor->SetActive(true);
  GameMgr::SetupEnvironment();
}

void TwoPlayersGameMgr::ApplyColours(int level) {
  if (backgroundColors.empty()) return;
  const int count = static_cast<int>(backgroundColors.size());
  const auto index = static_cast<std::size_t>(((level - 1) % count + count) % count);
  engine::Camera* camera = engine::Camera::main();
  if (Root() && Root()->EnableGreenScreen) {
    if (camera) camera->SetBackgroundColor({0.0f, 1.0f, 0.0f, 1.0f});
    if (floor) floor->SetActive(false);
  } else if (camera && index < cameraBackgroundColors.size()) {
    camera->SetBackgroundColor(cameraBackgroundColors[index]);
  }
  if (floorRenderer) floorRenderer->material().SetColor(backgroundColors[index]);
  if (border) border->material().SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void TwoPlayersGameMgr::TryRun() {
  if (_isStarted) return;
  _isStarted = true;
  _isPlaying = true;
  UnfinishedMatch::Begin(_level);
  if (NewItemsFillerBarMgr) NewItemsFillerBarMgr->gameObject().SetActive(true);
  if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->ShowCoinCounter(false);
  shell::QuenlooTavelle::OnGameStarted(std::to_string(_level),
                                       {{"number_of_objectives", 0}, {"level_moves", LevelMoves(_level)}});
  // Read now: the fade window that uncovers a retry clears the flag when it wakes.
  const bool showFinder = !(Root() && Root()->IsGameIsRetry);
  auto onSearched = [this] {
    if (SearchPlayerMenu) SearchPlayerMenu->Hide();
    if (shell::GameSystem* root = Root()) root->IsGameIsRetry = false;
    GetRpsAction(PlayerIdNone)();
  };
  if (SearchPlayerMenu)
    SearchPlayerMenu->Show(onSearched, showFinder, false);
  else
    onSearched();
  if (fadeWindow) fadeWindow->SetActive(true);
}

std::function<void()> TwoPlayersGameMgr::GetRpsAction(int winnerId) {
  const bool difficulty = LevelMgr::Agent && LevelMgr::Agent->IsDifficultyOn();
  const int value = rules::LevelRecord::BotMatchFirstMover(_level, winnerId, difficulty);
  return [this, value] {
    auto onFinish = [this](int winner) { StartRoutine(OnRpsComplete(winner)); };
    if (RPSGameMgr && MainPlayer && BotPlayer)
      RPSGameMgr->Run(*MainPlayer, *BotPlayer, onFinish, value);
    else
      onFinish(value == PlayerIdNone ? rules::LevelRecord::FirstMovePlayerId(_level) : value);
  };
}

engine::Routine TwoPlayersGameMgr::OnRpsComplete(int winnerId) {
  shell::QuenlooTavelle::ShowBanner();
  if (MainService) co_await MainService->ShowLevel(winnerId);
  if (MainPlayer) MainPlayer->ShowContainers();
  if (BotPlayer) BotPlayer->ShowContainers();
  if (gameMenu) gameMenu->Show();
  StartMoves(winnerId);
  co_await engine::NextFrame();
}

// ---- turn hooks --------------------------------------------------------------------

void TwoPlayersGameMgr::UpdateScores() {
  GameMgr::UpdateScores();
  if (BotPlayer) BotPlayer->SetPlayerScore(lastPlayerScore, lastOpponentScore);
}

void TwoPlayersGameMgr::MarkCurrentPlayer(int playerId) {
  bool haveMoveWithPlus = false;
  if (playerId == PlayerIdMain && _level == rules::LevelGates::HintTutorial && MainService) {
    std::vector<rules::Move> moves = MainService->GetAllPossibleMoves(board::User::Player);
    haveMoveWithPlus =
        rules::ScoreCalculator::ChooseLegacyMoveForPlayerOnHintTutorial(std::span<rules::Move>(moves))
            .has_value();
  }
  const int previous = lastPlayerID;
  GameMgr::MarkCurrentPlayer(playerId);
  if (playerId != previous && gameMenu) gameMenu->ShowBoosters(playerId == PlayerIdMain, haveMoveWithPlus);
}

void TwoPlayersGameMgr::OnPlayerTurnBegin() {
  if (border) engine::DoColor(*border, playerBorderColor, kBorderTweenTime);
  if (NewItemsFillerBarMgr) NewItemsFillerBarMgr->Hide();
}

void TwoPlayersGameMgr::OnOpponentTurnBegin() {
  if (border) engine::DoColor(*border, botBorderColor, kBorderTweenTime);
}

engine::Routine TwoPlayersGameMgr::OnAfterPlayerSwitch() {
  if (currentPlayerId != PlayerIdBot || !NewItemsFillerBarMgr) co_return;
  NewItemsFillerBarMgr->Show();
  progression::NewItemsFillerBarMgr* bar = NewItemsFillerBarMgr.Get();
  co_await engine::WaitUntil([bar] { return !bar->IsTutorialNeeded(); });
}

engine::Routine TwoPlayersGameMgr::UpdateLeaders() {
  const rules::Crown::Change change = _crown.UpdateBotMatch(lastPlayerScore, lastOpponentScore);
  if (change.moved) {
    if (MainPlayer) MainPlayer->SetLeader(change.toPlayer, false);
    if (BotPlayer) BotPlayer->SetLeader(!change.toPlayer, false);
  }
  if (!MainPlayer || !BotPlayer) co_return;
  if (change.slap == rules::Crown::Slap::PlayerSlapsBot) {
    match::SlapsCountMgr* counter = SlapsCountMgr.Get();
    if (counter) counter->AddSlap();
    if (counter && counter->IsFull()) {
      Player::Action shown = [counter] {
        counter->Show();
        counter->Reset();
      };
      co_await MainPlayer->Slap3OpponentInGame(*BotPlayer, std::move(shown));
    } else {
      Player::Action shown = [counter] {
        if (counter) counter->Show();
      };
      co_await MainPlayer->SlapOpponent(*BotPlayer, std::move(shown));
    }
  } else if (change.slap == rules::Crown::Slap::BotSlapsPlayer) {
    co_await BotPlayer->SlapOpponent(*MainPlayer, [] {});
  }
}

// ---- boosters ------------------------------------------------------------------------

void TwoPlayersGameMgr::ApplyBooster(shell::BoosterType boosterType) {
  shell::AnalyticsHelper::UseBooster(boosterType);
  board::Tutorial* tutorial = MainService ? MainService->TutorialPanel() : nullptr;
  const bool tutorialShowing = tutorial && tutorial->gameObject().activeInHierarchy();
  if (tutorialShowing) tutorial->CompleteLine(board::User::Player, 0.0f);
  switch (boosterType) {
    case shell::BoosterType::AdditionalMove:
      _additionalMoves.Add();
      UpdateExtraMoveUI(_additionalMoves.GetAdditionalMoves());
      board::MainService::TouchLocked = false;
      break;
    case shell::BoosterType::Shuffle:
      if (MainService) MainService->ShuffleField();
      board::MainService::TouchLocked = false;
      break;
    case shell::BoosterType::Hammer:
      if (MainService) MainService->HammerBooster();
      break;
    case shell::BoosterType::Hint:
      if (MainService) MainService->ShowHint();
      board::MainService::TouchLocked = false;
      break;
  }
  engine::Tweens::DelayedCall(kCoinCounterHideDelay, [] {
    if (economy::CoinMgr::Agent && economy::CoinMgr::Agent->CoinCounter)
      economy::CoinMgr::Agent->CoinCounter->gameObject().SetActive(false);
  });
  if (gameMenu) gameMenu->ShowBoosters(false, false);
}

// ---- development keys and quitting ---------------------------------------------------------

void TwoPlayersGameMgr::Update() {
  if (!_isPlaying || _finishStarted || !IsLoopRunning()) return;
  const engine::Input& input = engine::Input::Current();
  MoneyStack* mine = MainPlayer ? MainPlayer->GetStack() : nullptr;
  MoneyStack* theirs = BotPlayer ? BotPlayer->GetStack() : nullptr;
  if (!mine || !theirs) return;
  // The tracked value follows the stack, or the chip game's payout (which
  // counts on the tracked value) would drop what the key gave.
  if (input.GetKeyDown(engine::KeyCode::W)) {
    mine->Add(theirs->Value + 10000);
    lastPlayerScore = mine->Value;
    StartFinish();
  } else if (input.GetKeyDown(engine::KeyCode::F)) {
    mine->Set(1);
    lastPlayerScore = mine->Value;
    StartFinish();
  }
}

void TwoPlayersGameMgr::OnApplicationQuit() {
  engine::Tweens::KillAll(false);
  if (_winDecided) {
    // The win was booked when it was decided; what the screens had still to
    // report is reported now.
    CompleteGameWithWin();
    return;
  }
  if (!_isPlaying) return;
  _isPlaying = false;
  // A refused revive offer has taken this match's life already.
  const bool lifeTaken = RetryLvlMgr && RetryLvlMgr->TookLife();
  engine::PrefsStore::Batch batch(shell::Prefs());
  UnfinishedMatch::SettleAsQuit(lifeTaken);
  UnfinishedMatch::Clear();
  (void)batch.Commit();
}

void TwoPlayersGameMgr::RemapReferences(const engine::CloneMap& map) {
  GameMgr::RemapReferences(map);
  map.Remap(BotPlayer);
  map.Remap(BlockMenu);
  map.Remap(RetryLvlMgr);
  map.Remap(SlapsCountMgr);
  map.Remap(FinishMenuMgr);
  map.Remap(SearchPlayerMenu);
  map.Remap(RPSGameMgr);
  map.Remap(gameMenu);
  map.Remap(RvPostGameMultiply);
  map.Remap(ChessRandomizer);
  map.Remap(finishMenuObject);
  map.Remap(fadeWindow);
  map.Remap(floor);
  map.Remap(floorRenderer);
  map.Remap(border);
}

}  // namespace match
