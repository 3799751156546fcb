/*
 * Runs a two-player staked match from setup to its end trigger, as one state machine driven by
 * callbacks, routines and the frame update. Init prepares the stake, table and seats, and TryRun
 * chains the search screen, the first-move game and StartMatchRoutine, which starts the turns.
 * From then on Update counts two displayed clocks down locally, while change events from the
 * service overwrite them with the host's values. Moving the game type from Online to FakeOnline in
 * mid-match hands both the remote seat and the time-out decision to this peer. Time-outs,
 * disconnects and forced ends leave through FinishOnTimeOut, ShowLostConnection or EndWith, and
 * gameCompleted stops late callbacks from restarting anything.
 */
#include "online/OnlineMgr.h"

#include <algorithm>
#include <string>

#include "board/service/MainService.h"
#include "economy/CoinMgr.h"
#include "economy/bonus/ChessRandomizer.h"
#include "economy/bonus/RVGetRicherBtn.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "match/BlockMenu.h"
#include "match/BotPlayer.h"
#include "match/LevelMgr.h"
#include "match/MatchPlaceholderScreen.h"
#include "match/MoneyMgr.h"
#include "match/MoneyStack.h"
#include "match/ScoreMgr.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/WinFXMgr.h"
#include "match/screens/RPSGameMgr.h"
#include "match/screens/SearchPlayerMenu.h"
#include "online/MatchmakingManager.h"
#include "online/OnlineMainService.h"
#include "online/OnlineMatchBooking.h"
#include "online/RatingMgr.h"
#include "online/net/NetworkLayer.h"
#include "online/rules/ClockMapping.h"
#include "shell/GameSystem.h"
#include "shell/NavBar.h"
#include "shell/analytics/AnalyticsHelper.h"

namespace online {
namespace {

constexpr const char* kTag = "OnlineMgr";
constexpr engine::Color kMyTurnColour{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kTheirTurnColour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kIdleColour{0.6f, 0.6f, 0.6f, 1.0f};
constexpr float kActiveLabelScale = 1.3f;

shell::GameSystem* Root() { return shell::GameSystem::Agent; }

// Full clock for one side in seconds, 240 when there is no game system. It is also the upper
// reference that IsValidClock gets for the host's values.
float RoundTime() { return Root() ? static_cast<float>(Root()->RoundTimeForPlayer) : 240.0f; }

std::int64_t CurrentStake() {
  return MatchmakingManager::Instance ? static_cast<std::int64_t>(MatchmakingManager::Instance->currentStake)
                                      : static_cast<std::int64_t>(StakeTier::K1);
}

std::string Dollars(std::int64_t value) {
  // Appended rather than "$" + text: the optimised build warns falsely of overlapping copies.
  std::string text(1, '$');
  text += engine::NumberFormat::ToString(value, "N0");
  return text;
}

// The fifteen kinds of a card's loadout text (checked when the card came).
std::array<int, 15> Kinds(const std::string& digits) {
  // Kinds missing from a short text stay 0, and digits past the fifteenth are ignored. Each
  // character is clamped to 0..5, so "27" gives 2, 5 and then thirteen zeros.
  std::array<int, 15> kinds{};
  for (std::size_t i = 0; i < kinds.size() && i < digits.size(); ++i)
    kinds[i] = std::clamp(digits[i] - '0', 0, 5);
  return kinds;
}

}  // namespace

// Both checks read the game type afresh on each call, so their answers flip as soon as
// HandleOpponentDisconnected changes it. Without a game system both are false.
bool OnlineMgr::IsOnlineKind() const { return Root() && Root()->GameType == shell::GameType::Online; }
bool OnlineMgr::IsFakeOnline() const { return Root() && Root()->GameType == shell::GameType::FakeOnline; }

// ---- start

void OnlineMgr::Init() {
  // TryRun sets the flag further down, so a second Init returns here before it can take the stake
  // again.
  if (_isStarted) return;
  // The table must exist before the seats, stacks and labels below are used; it is built only
  // where no MainService is set.
  if (!MainService) BuildTable();
  GameMgr::Init();
  Agent = this;
  timerEnded = false;
  RpsPassed = false;
  gameCompleted = false;
  engine::Time::SetTimeScale(1.0f);
  if (Root() && Root()->NavBarManager) Root()->NavBarManager->ShowNavBar(false);
  service = OnlineMainService::Instance;
  if (MainService) MainService->Init(true);
  const std::int64_t stake = CurrentStake();
  // The stake leaves the free cash in the commit that numbers the match for its booking.
  OnlineMatchBooking::BeginMatch(stake);
  BuildFinish();
  ShowStakes(stake);
  // The comparison is strict: with LevelToStartAds at 5, ads become possible from level 6.
  if (Root()) canShowAds = Root()->LevelToStartAds < match::LevelMgr::Current();
  if (IsFakeOnline()) SwitchOpponentToLocalBot();
  SetupEnvironment();
  // Both boards deal the pieces of the two cards.
  if (service && IsOnlineKind()) {
    if (MainPlayer) MainPlayer->dealtLoadout = Kinds(service->GetMyChessPos());
    if (MainPlayer2) MainPlayer2->dealtLoadout = Kinds(service->GetOpponentChessPos());
  }
  // The loadouts and the bot switch above come before the seats' Init, so each seat is initialised
  // with its final setup.
  if (MainPlayer) MainPlayer->Init(kStartStack);
  if (MainPlayer2) MainPlayer2->Init(kStartStack);
  OpponentPlayer = MainPlayer2.Get();
  lastPlayerScore = lastOpponentScore = kStartStack;
  MarkCurrentPlayer(PlayerIdNone);
  if (BlockMenu) BlockMenu->Reset(0);
  TryRun();
  if (service) {
    RatingMgr::MarkMatchStarted(service->GetOpponentElo(), service->GetOpponentTotalPoints(), stake);
    SubscribeService();
  }
  // Both clocks start full, whatever SubscribeService has just copied from the service.
  // OnMovesCoroutineStart reads the service's clocks again when the turns begin.
  displayedMyTime = displayedEnemyTime = RoundTime();
  if (playerTimer) playerTimer->SetText(FormatTimer(RoundTime()));
  if (player2Timer) player2Timer->SetText(FormatTimer(RoundTime()));
  ShowClocks(false);
}

// The clocks stand where the first-move game's sign buttons are: they show once the turns begin.
void OnlineMgr::ShowClocks(bool shown) {
  for (engine::Label* clock : {playerTimer.Get(), player2Timer.Get()})
    if (clock) clock->gameObject().SetActive(shown);
}

void OnlineMgr::ShowStakes(std::int64_t stake) {
  if (MoneyMgr) {
    // The slot is filled even when no stack was available, so it then holds null and
    // StartMatchRoutine skips its slide. The position is local to the manager, hence parenting
    // comes first.
    const auto place = [&](engine::Ref<match::MoneyStack>& slot, engine::Vector3 at) {
      match::MoneyStack* stack = MoneyMgr->GetStack();
      slot = stack;
      if (!stack) return;
      stack->transform().SetParent(&transform(), false);
      stack->transform().SetLocalPosition(at);
      stack->gameObject().SetActive(true);
      stack->Init(stake);
    };
    place(playerBetStack, playerBetPos);
    place(botBetStack, botBetPos);
  }
  if (prizePoolRoot) prizePoolRoot->SetActive(true);
  // The pool is both stakes together: a stake of 500 shows 1000.
  if (prizePoolTxt) prizePoolTxt->SetText(Dollars(2 * stake));
}

void OnlineMgr::TryRun() {
  if (_isStarted) return;
  _isStarted = true;
  if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->ShowCoinCounter(false);
  // Runs when the search screen reports back, or at once when there is none. If the first-move
  // game or a seat is missing, the local player is taken as the winner, so the match still gets a
  // first mover.
  auto onSearched = [this] {
    if (SearchPlayerMenu) SearchPlayerMenu->Hide();
    auto onFinish = [this](int winner) { OnRpsComplete(winner); };
    match::RPSGameMgr* game = IsFakeOnline() ? OfflineRPSGameMgr.Get() : RPSGameMgr.Get();
    if (game && MainPlayer && MainPlayer2)
      game->Run(*MainPlayer, *MainPlayer2, onFinish, PlayerIdMain);
    else
      onFinish(PlayerIdMain);
  };
  if (SearchPlayerMenu)
    SearchPlayerMenu->Show(onSearched, false, true);
  else
    onSearched();
}

void OnlineMgr::OnRpsComplete(int winnerId) {
  // The match can end while the first-move game is still open; its late result must not start the
  // turns.
  if (gameCompleted) return;
  StartRoutine(StartMatchRoutine(winnerId));
}

engine::Routine OnlineMgr::StartMatchRoutine(int winnerId) {
  // The manager can be destroyed while this routine is suspended. After each wait self is tested
  // first, because gameCompleted is itself a member and may be read only while the object lives.
  const engine::Ref<OnlineMgr> self(this);
  if (prizePoolRoot) {
    const engine::Ref<engine::GameObject> pool = prizePoolRoot;
    // The callback holds its own reference to the pool and tests it, so it does not depend on the
    // manager still being there when the tween ends.
    engine::DoScale(prizePoolRoot->transform(), 0.0f, 0.5f).OnComplete([pool] {
      if (pool) pool->SetActive(false);
    });
  }
  if (playerBetStack) engine::DoMoveX(playerBetStack->transform(), -20.0f, 1.0f).SetRelative();
  if (botBetStack) engine::DoMoveX(botBetStack->transform(), 20.0f, 1.0f).SetRelative();
  // The wait matches the pool's half-second shrink, but the stacks slide for a full second, so the
  // board starts to appear while they are still leaving.
  co_await engine::Wait(0.5f);
  if (!self || gameCompleted) co_return;
  if (MainService) co_await MainService->ShowLevel(winnerId);
  if (!self || gameCompleted) co_return;
  if (MainPlayer) MainPlayer->ShowContainers();
  if (MainPlayer2) MainPlayer2->ShowContainers();
  // The turns start only after the level has been shown and both containers are visible.
  StartMoves(winnerId);
}

// ---- turn hooks

engine::Routine OnlineMgr::OnMovesCoroutineStart(int firstPlayerId) {
  // Opens the gate in Update; until this is set no clock counts down and no time-out can occur.
  RpsPassed = true;
  ShowClocks(true);
  if (service) {
    service->InitMatchTimer(firstPlayerId);
    // The timer is initialised before its values are read. An unspawned service is mapped as if
    // this peer were the host. A value that fails the range check is replaced by the full round
    // time, so no turn starts on a bad clock.
    const LocalClocks clocks = ToLocalClocks(service->p0Time.Value(), service->p1Time.Value(),
                                             !service->IsSpawned() || service->IsHost());
    displayedMyTime = IsValidClock(clocks.mine, RoundTime()) ? clocks.mine : RoundTime();
    displayedEnemyTime = IsValidClock(clocks.enemy, RoundTime()) ? clocks.enemy : RoundTime();
  }
  co_return;
}

void OnlineMgr::OnPlayerTurnBegin() {
  if (playerTimer) engine::DoScale(playerTimer->transform(), kActiveLabelScale, 0.2f);
  if (player2Timer) engine::DoScale(player2Timer->transform(), 1.0f, 0.2f);
}

void OnlineMgr::OnOpponentTurnBegin() {
  if (playerTimer) engine::DoScale(playerTimer->transform(), 1.0f, 0.2f);
  if (player2Timer) engine::DoScale(player2Timer->transform(), kActiveLabelScale, 0.2f);
}

// A match that began online starts returning true here once the bot has taken the seat, since the
// game type has changed by then.
bool OnlineMgr::IsAdsCheckEnabled() const { return IsFakeOnline(); }

void OnlineMgr::HandleMoveCompletion(bool& isMoveComplete, bool& shouldSwitchPlayer) {
  // The base gets both flags by reference and can change them, so they are tested only afterwards.
  // The service is told of a turn's end only when the move is complete, the turn passes and the
  // other seat is not the bot's.
  GameMgr::HandleMoveCompletion(isMoveComplete, shouldSwitchPlayer);
  if (isMoveComplete && shouldSwitchPlayer && MainPlayer2 && !MainPlayer2->UseBotLogic && service)
    service->EndTurnServer();
}

// ---- clocks

void OnlineMgr::SubscribeService() {
  // Dropping earlier subscriptions first keeps a repeated call from handling each event twice.
  UnsubscribeService();
  OnlineMainService* s = service.Get();
  if (!s) return;
  // The values passed by the events are ignored: each change rereads both clocks, so the pair is
  // mapped together to this peer's view.
  const auto apply = [this](float, float) { ApplyServerTimerToLocal(); };
  _p0Token = s->p0Time.OnChanged.Subscribe(apply, this);
  _p1Token = s->p1Time.OnChanged.Subscribe(apply, this);
  _activeToken = s->activePlayerId.OnChanged.Subscribe([this](int, int) { ApplyServerTimerToLocal(); }, this);
  _timerToken = s->OnTimerEnd.Subscribe([this] { HandleTimerEnd(); }, this);
  _faultToken = s->OnPeerFault.Subscribe([this](const std::string&) { ShowLostConnection(); }, this);
  if (net::NetworkLayer* layer = s->Layer())
    _disconnectToken = layer->OnClientDisconnected.Subscribe(
        [this](net::ClientId) {
          engine::Log::Info("[GAME] Opponent disconnected", kTag);
          HandleOpponentDisconnected();
        },
        this);
  ApplyServerTimerToLocal();
}

void OnlineMgr::UnsubscribeService() {
  if (OnlineMainService* s = service.Get()) {
    s->p0Time.OnChanged.Unsubscribe(_p0Token);
    s->p1Time.OnChanged.Unsubscribe(_p1Token);
    s->activePlayerId.OnChanged.Unsubscribe(_activeToken);
    s->OnTimerEnd.Unsubscribe(_timerToken);
    s->OnPeerFault.Unsubscribe(_faultToken);
    if (net::NetworkLayer* layer = s->Layer()) layer->OnClientDisconnected.Unsubscribe(_disconnectToken);
  }
  // Tokens are cleared even when the service is already gone, so none outlives its subscription.
  _p0Token = _p1Token = _activeToken = _timerToken = _faultToken = _disconnectToken = 0;
}

void OnlineMgr::ApplyServerTimerToLocal() {
  const OnlineMainService* s = service.Get();
  if (!s || !s->IsConnected()) return;
  const LocalClocks clocks = ToLocalClocks(s->p0Time.Value(), s->p1Time.Value(), s->IsHost());
  // A clock the host could not have sent is not shown.
  if (IsValidClock(clocks.mine, RoundTime())) displayedMyTime = clocks.mine;
  // The two clocks are checked separately, so one bad value keeps its last displayed time while
  // the other is still updated.
  if (IsValidClock(clocks.enemy, RoundTime())) displayedEnemyTime = clocks.enemy;
}

void OnlineMgr::UpdateClocks() {
  // Unscaled time keeps the clocks running at real speed when the game's time scale changes.
  const float dt = engine::Time::unscaledDeltaTime();
  if (currentPlayerId == PlayerIdMain) displayedMyTime = std::max(0.0f, displayedMyTime - dt);
  if (currentPlayerId == PlayerIdOpponent) displayedEnemyTime = std::max(0.0f, displayedEnemyTime - dt);
  // While connected the host's clock decides a time-out; the local one only shows it.
  const bool hostDecides = service && service->IsConnected() && IsOnlineKind();
  // With nobody to move this falls through to the opponent's clock, which is why the test below
  // also requires a current player.
  const float toMove = currentPlayerId == PlayerIdMain ? displayedMyTime : displayedEnemyTime;
  if (!hostDecides && currentPlayerId != PlayerIdNone && toMove <= 0.0f) {
    HandleTimerEnd();
    return;
  }
  const bool mine = currentPlayerId == PlayerIdMain;
  const bool theirs = currentPlayerId == PlayerIdOpponent;
  if (playerTimer) {
    playerTimer->SetText(FormatTimer(displayedMyTime));
    playerTimer->SetColor(mine ? kMyTurnColour : kIdleColour);
  }
  if (player2Timer) {
    player2Timer->SetText(FormatTimer(displayedEnemyTime));
    player2Timer->SetColor(theirs ? kTheirTurnColour : kIdleColour);
  }
}

void OnlineMgr::HandleTimerEnd() {
  // The end can be reported by the service's event and by UpdateClocks, so a finished match
  // ignores it, as does one not yet started.
  if (gameCompleted || !_isStarted) return;
  timerEnded = true;
  int ranOut = currentPlayerId;
  // This peer's turn can differ from the host's when the event arrives, so the service's last
  // active player takes precedence once it is spawned and known. It is converted because the
  // connection's numbering is not the local one.
  if (service && service->IsSpawned() && service->LastActivePlayer() >= 0)
    ranOut = ToLocalPlayer(service->LastActivePlayer(), service->IsHost());
  // Holds the converted local id, so PlayerIdMain means this peer's own player on either side.
  _timedOut = ranOut;
  engine::Log::Info("time over for " + std::string(ranOut == PlayerIdMain ? "the player" : "the opponent"),
                    kTag);
  match::Player* seat = ranOut == PlayerIdMain ? MainPlayer.Get() : MainPlayer2.Get();
  // The remembered score and the visible stack both drop to 1 for the side that ran out, so they
  // agree when the finish reads them.
  if (ranOut == PlayerIdMain) lastPlayerScore = 1;
  if (ranOut == PlayerIdOpponent) lastOpponentScore = 1;
  if (seat && seat->GetStack()) {
    seat->GetStack()->Set(1);
    if (seat->stackValueOutput)
      seat->stackValueOutput->SetText("$" + std::to_string(seat->GetStack()->Value));
  }
  MarkCurrentPlayer(PlayerIdNone);
  FinishOnTimeOut(ranOut);
}

// ---- disconnects

void OnlineMgr::SwitchOpponentToLocalBot() {
  if (!MainPlayer2) return;
  // The bot that takes a player's seat over plays at its strongest from its first move on.
  MainPlayer2->UseBotLogic = true;
  MainPlayer2->setup.UseStrongest();
}

void OnlineMgr::HandleOpponentDisconnected() {
  const bool privateRoom =
      IsPrivateGame || (MatchmakingManager::Instance && MatchmakingManager::Instance->IsPrivateLobby());
  if (processDisconnect) return;
  // A friend's match ends in the lost-connection win; a fake-online one is the bot's already.
  if (privateRoom && !IsFakeOnline()) return;
  // Set before the layer is shut down, so a disconnect event raised by that shutdown returns at
  // the check above instead of running the switch twice. A private online match returns earlier
  // and leaves the flag unset.
  processDisconnect = true;
  opponentIsBot = true;
  // From here UpdateClocks no longer leaves the time-out to the host, and the local clocks decide.
  if (Root()) Root()->GameType = shell::GameType::FakeOnline;
  if (!privateRoom) shell::AnalyticsHelper::TrackCustomEvent("public_switch_to_bot");
  if (service) {
    if (net::NetworkLayer* layer = service->Layer(); layer && layer->IsListening()) layer->Shutdown();
  }
  // A clock standing at 0 would end the match on the next frame now that local clocks decide, so
  // it is refilled. One with 12 seconds left keeps them.
  if (displayedMyTime == 0.0f) displayedMyTime = RoundTime();
  if (displayedEnemyTime == 0.0f) displayedEnemyTime = RoundTime();
  // A seat waiting for the opponent's line takes the bot's move in that same turn.
  SwitchOpponentToLocalBot();
}

// ---- the end (the finish itself: OnlineMgrFinish.cpp)

void OnlineMgr::EndMatch() {
  if (!_isStarted) return;
  EndWith({});
}

// ---- frames

void OnlineMgr::Update() {
  if (!RpsPassed || gameCompleted) return;
  UpdateClocks();
  // UpdateClocks may just have ended the match, so the flag is tested a second time before the
  // keys are read.
  if (gameCompleted || !IsLoopRunning()) return;
  // Development keys: W wins, F loses at once.
  const engine::Input& input = engine::Input::Current();
  match::MoneyStack* mine = MainPlayer ? MainPlayer->GetStack() : nullptr;
  match::MoneyStack* theirs = MainPlayer2 ? MainPlayer2->GetStack() : nullptr;
  if (!mine || !theirs) return;
  if (input.GetKeyDown(engine::KeyCode::W)) {
    // The winner's remembered score grows by the loser's stack and is then written to the winner's
    // own: 100 against a stack of 80 gives 180. The loser's stack is not changed here.
    lastPlayerScore += theirs->Value;
    mine->Set(lastPlayerScore);
    EndMatch();
  } else if (input.GetKeyDown(engine::KeyCode::F)) {
    lastOpponentScore += mine->Value;
    theirs->Set(lastOpponentScore);
    EndMatch();
  }
}

void OnlineMgr::OnDisable() { UnsubscribeService(); }

void OnlineMgr::OnDestroy() {
  // The handlers capture this object, so they are removed before the base tears down.
  UnsubscribeService();
  match::GameMgr::OnDestroy();
}

void OnlineMgr::RemapReferences(const engine::CloneMap& map) {
  // A scene reference added to this class needs a line here, or a cloned manager would keep
  // pointing at the source's object. The service is left out because Init takes it from the shared
  // instance.
  GameMgr::RemapReferences(map);
  map.Remap(MainPlayer2);
  map.Remap(BlockMenu);
  map.Remap(SearchPlayerMenu);
  map.Remap(RPSGameMgr);
  map.Remap(OfflineRPSGameMgr);
  map.Remap(playerBetStack);
  map.Remap(botBetStack);
  map.Remap(prizePoolRoot);
  map.Remap(prizePoolTxt);
  map.Remap(playerTimer);
  map.Remap(player2Timer);
  map.Remap(RvPostGameMultiply);
  map.Remap(RvLoseReturn);
  map.Remap(ChessRandomizer);
  map.Remap(FinishMenuMgr);
  map.Remap(WinFXMgr);
  map.Remap(winnerGroup);
  map.Remap(winnerText);
  map.Remap(lostConnection);
  map.Remap(lostConnectionText);
}

}  // namespace online
