#include "online/MatchmakingManager.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "match/GameMgr.h"
#include "match/ScoreMgr.h"
#include "online/LobbyRoom.h"
#include "online/MatchmakingUI.h"
#include "online/OnlineMatchBooking.h"
#include "online/OnlineMgr.h"
#include "online/RatingMgr.h"
#include "online/net/NetworkLayer.h"
#include "shell/GameSystem.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/utilities/StringExtension.h"

namespace online {

using net::CallId;
using net::ClientId;

namespace {

constexpr const char* kTag = "Matchmaking";

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A call the services leave unanswered for this long counts as failed, so that a
// server that hangs never holds matchmaking in the middle of a room.
constexpr float kServiceAnswerSeconds = 15.0f;

template <class T>
engine::WaitUntil Answer(const platform::PendingCall<T>& call) {
  const float deadline = engine::Time::unscaledTime() + kServiceAnswerSeconds;
  return engine::WaitUntil(
      [](const platform::PendingCall<T>& pending, float giveUpAt) {
        if (!pending->done() && engine::Time::unscaledTime() >= giveUpAt)
          pending->Finish(base::Error{"the online services did not answer"});
        return pending->done();
      },
      call, deadline);
}

std::string StakeName(StakeTier stake) { return std::string(StakeTierName(stake)); }

const char* StateName(MatchmakingManager::MatchmakingState state) {
  switch (state) {
    case MatchmakingManager::MatchmakingState::Idle:
      return "Idle";
    case MatchmakingManager::MatchmakingState::StartingHost:
      return "StartingHost";
    case MatchmakingManager::MatchmakingState::Hosting:
      return "Hosting";
    case MatchmakingManager::MatchmakingState::Client:
      return "Client";
    case MatchmakingManager::MatchmakingState::InGame:
      return "InGame";
  }
  return "Idle";
}

}  // namespace

// ---- start-up

void MatchmakingManager::Init() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  if (_initialized) return;
  _initialized = true;
  Instance = this;
  // An online match left without a result last time counts as lost now, and is closed.
  OnlineMatchBooking::SettleAtStart();
  // Subscribed before the online match manager subscribes its own handling, so these run first.
  net::NetworkLayer& layer = NetLayer();
  _disconnectToken =
      layer.OnClientDisconnected.Subscribe([this](ClientId id) { OnClientDisconnected(id); }, this);
  _stoppedToken = layer.OnStopped.Subscribe([this](bool wasHost) { OnStopped(wasHost); }, this);
  if (ui) ui->Init();
  if (shell::GameSystem::Agent) maxSearchTime = static_cast<float>(shell::GameSystem::Agent->MaxSearchTime);
  if (!_services && MakeServices) _services = MakeServices();
  if (!_services) {
    engine::Log::Info("No online services: online play is off", kTag);
    return;
  }
  StartRoutine(StartServices());
}

void MatchmakingManager::UseServices(std::unique_ptr<platform::OnlineServices> services) {
  _services = std::move(services);
}

engine::Routine MatchmakingManager::StartServices() {
  if (!_services || _servicesReady || _servicesStarting) co_return;
  _servicesStarting = true;
  const auto initialised = _services->Initialize("production");
  co_await Answer(initialised);
  if (!initialised->result().ok()) {
    _servicesStarting = false;
    engine::Log::Warning("The online services did not start: " + initialised->result().error().message, kTag);
    co_return;
  }
  if (!_services->IsSignedIn()) {
    const auto signedIn = _services->SignInAnonymously();
    co_await Answer(signedIn);
    if (!signedIn->result().ok()) {
      _servicesStarting = false;
      engine::Log::Warning("Signing in to the online services failed: " + signedIn->result().error().message,
                           kTag);
      co_return;
    }
  }
  _servicesStarting = false;
  _servicesReady = true;
}

engine::Routine MatchmakingManager::EnsureServices(std::shared_ptr<bool> ready) {
  if (!_servicesReady && _servicesStarting) co_await engine::WaitUntil([this] { return !_servicesStarting; });
  if (!_servicesReady) co_await StartServices();
  *ready = _servicesReady;
  if (!_servicesReady) {
    engine::Log::Warning("Online play is not available now", kTag);
    if (ui) ui->ShowFailure();
  }
}

net::NetworkLayer& MatchmakingManager::NetLayer() { return world().System<net::NetworkLayer>(); }

void MatchmakingManager::Update() {
  if (_services) _services->Poll();
}

void MatchmakingManager::OnDestroy() {
  if (net::NetworkLayer* layer = Layer()) {
    layer->OnClientDisconnected.UnsubscribeOwner(this);
    layer->OnStopped.UnsubscribeOwner(this);
    layer->OnClientConnected.UnsubscribeOwner(this);
  }
  if (Instance == this) Instance = nullptr;
  net::Networked::OnDestroy();
}

// ---- the friend tab: making a room, joining one by code

engine::RoutineHandle MatchmakingManager::CreateLobbyAsHost(
    bool isPrivate, std::function<void(const std::string&)> onCodeReady) {
  return StartRoutine(CreateLobbyRoutine(isPrivate, std::move(onCodeReady)));
}

engine::Routine MatchmakingManager::CreateLobbyRoutine(bool isPrivate,
                                                       std::function<void(const std::string&)> onCodeReady) {
  // Refused before anything is stopped: a room already hosted keeps its connection.
  if (_state != MatchmakingState::Idle) {
    DebugLog(std::string("CreateLobbyAsHost ignored, state = ") + StateName(_state));
    co_return;
  }
  _state = MatchmakingState::StartingHost;
  net::NetworkLayer& layer = NetLayer();
  while (layer.IsListening()) {
    layer.Shutdown();
    co_await engine::Wait(0.05f);
  }
  _isPrivateLobby = isPrivate;
  const int generation = _roomGeneration;
  auto ready = std::make_shared<bool>(false);
  co_await EnsureServices(ready);
  if (!*ready) {
    if (generation == _roomGeneration) Reinit();
    co_return;
  }
  if (generation != _roomGeneration) co_return;
  if (isPrivate) Track("private_start_room");

  std::string failure;
  const auto allocated = _services->CreateAllocation(1);
  co_await Answer(allocated);
  std::optional<platform::RelayAllocation> allocation;
  if (!allocated->result().ok()) {
    failure = allocated->result().error().message;
  } else {
    allocation = allocated->result().value();
  }
  if (failure.empty() && generation == _roomGeneration) {
    const auto code = _services->GetJoinCode(*allocation);
    co_await Answer(code);
    if (!code->result().ok()) {
      failure = code->result().error().message;
    } else {
      _relayCode = code->result().value();
    }
  }
  if (failure.empty() && generation == _roomGeneration) {
    platform::CreateLobbyOptions options;
    options.isPrivate = isPrivate;
    options.data = LobbyRoom::Data(currentStake, _relayCode, UnixNow(), GetPlayerMMR(), isPrivate);
    const auto created = _services->CreateLobby(LobbyRoom::Name(currentStake, engine::Random::Range(0, 9999)),
                                                LobbyRoom::kMaxPlayers, options);
    co_await Answer(created);
    if (!created->result().ok()) {
      failure = created->result().error().message;
    } else if (generation == _roomGeneration) {
      _currentLobby = created->result().value();
    } else {
      (void)_services->DeleteLobby(created->result().value().id);  // the room was cancelled meanwhile
    }
  }
  if (generation != _roomGeneration) co_return;
  if (failure.empty()) {
    StopRoutine(_heartbeat);
    _heartbeat = StartRoutine(HeartbeatRoutine());
    if (const base::Status hosting = StartRelay(*allocation, true); !hosting.ok())
      failure = hosting.error().message;
  }
  if (!failure.empty()) {
    engine::Log::Error("CreateLobbyAsHost failed: " + failure, kTag);
    if (_currentLobby) {
      const auto removed = _services->DeleteLobby(_currentLobby->id);
      _currentLobby.reset();
      co_await Answer(removed);
    }
    if (generation == _roomGeneration) {
      Reinit();
      if (ui) ui->ShowFailure();
    }
    co_return;
  }
  _state = MatchmakingState::Hosting;
  if (isPrivate && onCodeReady) onCodeReady(_relayCode);
}

base::Status MatchmakingManager::StartRelay(const platform::RelayAllocation& allocation, bool host) {
  net::NetworkLayer& layer = NetLayer();
  if (layer.IsListening()) return {};
  auto transport = _services->MakeRelayTransport(allocation);
  if (!transport) return base::Error{"the relay allocation cannot carry a connection"};
  layer.SetTransport(std::move(transport));
  return host ? layer.StartHost() : layer.StartClient();
}

engine::Routine MatchmakingManager::HeartbeatRoutine() {
  while (_currentLobby && _services) {
    if (const base::Status sent = _services->SendHeartbeatPing(_currentLobby->id); !sent.ok())
      DebugLog("Heartbeat failed: " + sent.error().message);
    co_await engine::Wait(kHeartbeatSeconds);
  }
}

void MatchmakingManager::JoinPrivateLobbyButton(const std::string& joinCode) {
  if (joinCode.empty()) return;
  StartRoutine(JoinByCodeRoutine(joinCode));
}

engine::Routine MatchmakingManager::JoinByCodeRoutine(std::string joinCode) {
  _isPrivateLobby = true;
  const int generation = _roomGeneration;
  auto ready = std::make_shared<bool>(false);
  co_await EnsureServices(ready);
  if (!*ready) {
    if (generation == _roomGeneration) Reinit();
    co_return;
  }
  std::string failure;
  const auto joined = _services->JoinAllocation(joinCode);
  co_await Answer(joined);
  if (generation != _roomGeneration) co_return;
  if (!joined->result().ok()) {
    failure = joined->result().error().message;
  } else {
    DebugLabel("[RELAY] CONNECTING TO RELAY BY CODE");
    net::NetworkLayer& layer = NetLayer();
    layer.OnClientConnected.Unsubscribe(_connectedToken);
    _connectedToken = layer.OnClientConnected.Subscribe(
        [this](ClientId id) {
          net::NetworkLayer& here = NetLayer();
          if (here.IsHost() || id != here.LocalClientId()) return;
          here.OnClientConnected.Unsubscribe(_connectedToken);
          _connectedToken = 0;
          (void)CallHost(CallId::ClientReadyServerRpc);
        },
        this);
    if (const base::Status started = StartRelay(joined->result().value(), false); !started.ok())
      failure = started.error().message;
  }
  if (failure.empty()) {
    DebugLabel("Connected to private lobby via Relay: " + joinCode);
    co_return;
  }
  DebugLabel("Failed to join private lobby: " + failure);
  engine::Log::Warning("Joining the room failed: " + failure, kTag);
  co_await StopNetwork();
  Reinit();
  if (ui) ui->WrongCode();
}

void MatchmakingManager::ShareLobbyCodeButton() {
  if (_relayCode.empty()) return;
  shell::StringExtension::CopyToClipboard(_relayCode);
  DebugLabel("Relay join code copied to clipboard: " + _relayCode);
  DebugLog("Relay join code copied to clipboard: " + _relayCode);
}

void MatchmakingManager::CancelPrivateLobby() {
  StopLobby();
  NetLayer().Shutdown();
  Reinit();
}

void MatchmakingManager::KillConnection() { StartRoutine(StopNetworkThenReinit()); }

engine::Routine MatchmakingManager::StopNetworkThenReinit() {
  co_await StopNetwork();
  Reinit();
}

engine::Routine MatchmakingManager::StopNetwork() {
  net::NetworkLayer& layer = NetLayer();
  if (!layer.IsListening()) co_return;
  layer.Shutdown();
  co_await engine::WaitUntil([&layer] { return !layer.IsListening(); });
}

void MatchmakingManager::EnableDebug() {
  _debugEnabled = true;
  if (ui) ui->EnableDebug();
}

int MatchmakingManager::GetPlayerMMR() const { return RatingMgr::PlayerElo(); }

// ---- resets

void MatchmakingManager::StopLobby() {
  StopRoutine(_heartbeat);
  _heartbeat = {};
  if (_currentLobby && _services) {
    if (IsHost()) {
      (void)_services->DeleteLobby(_currentLobby->id);
    } else {
      (void)_services->RemovePlayer(_currentLobby->id, _services->PlayerId());
    }
  }
  _currentLobby.reset();
  _relayCode.clear();
}

void MatchmakingManager::Reinit() {
  StopRoutine(_matchmakingCoroutine);
  _matchmakingCoroutine = {};
  StopRoutine(_heartbeat);
  _heartbeat = {};
  _state = MatchmakingState::Idle;
  _currentLobby.reset();
  _relayCode.clear();
  _readyClients.clear();
  _waitingForStakeConfirmation = false;
  _gameStarted = false;
  _isPrivateLobby = false;
  _clientStakeConfirmed = false;
  _gameEndedByDisconnect = false;
  _joiner.reset();
  _stakeOffered = false;
  _confirmationTaken = false;
  _offeredStake.reset();
  _stakeAccepted = false;
  _matchLaunched = false;
  ++_roomGeneration;
  if (_connectedToken != 0) {
    NetLayer().OnClientConnected.Unsubscribe(_connectedToken);
    _connectedToken = 0;
  }
}

void MatchmakingManager::HardResetToLobby() {
  NetLayer().Shutdown();
  if (auto* online = world().FindObjectOfType<OnlineMgr>(true)) engine::Destroy(online->gameObject());
  StopLobby();
  Reinit();
  if (ui) {
    ui->ResetLobbyUI();
    ui->ResetWithFriendsMenu();
  }
}

// ---- disconnects and pauses

void MatchmakingManager::OnApplicationPause(bool paused) {
  _applicationPaused = paused;
  if (paused) return;
  if (!NetLayer().IsListening() && _state == MatchmakingState::Hosting) {
    DebugLog("The connection died during the pause; cleaning the room up");
    HardResetToLobby();
  }
}

ConnectionNotice MatchmakingManager::Notice() const {
  const net::NetworkLayer* layer = Layer();
  return {_applicationPaused, _gameEndedByDisconnect, _isPrivateLobby,
          layer ? layer->LastDisconnectCause() : net::DisconnectCause::Requested};
}

void MatchmakingManager::OnClientDisconnected(ClientId client) {
  if (_applicationPaused) {
    DebugLog("Ignore disconnect - application paused");
    return;
  }
  const net::NetworkLayer& layer = NetLayer();
  DebugLog("[OnClientDisconnectCallback] clientId=" + std::to_string(client) + ", IsServer=" +
           (layer.IsServer() ? "true" : "false") + ", MyId=" + std::to_string(layer.LocalClientId()) +
           ", _isPrivateLobby=" + (_isPrivateLobby ? "true" : "false") +
           ", _gameEndedByDisconnect=" + (_gameEndedByDisconnect ? "true" : "false"));
  LostConnection(online::OnClientDisconnect(Notice(), client == layer.LocalClientId()));
}

void MatchmakingManager::OnStopped(bool wasHost) {
  if (_applicationPaused) {
    DebugLog("Ignore disconnect - application paused");
    return;
  }
  DebugLog(std::string("[OnClientStopped] wasHost=") + (wasHost ? "true" : "false") +
           ", _isPrivateLobby=" + (_isPrivateLobby ? "true" : "false") +
           ", _gameEndedByDisconnect=" + (_gameEndedByDisconnect ? "true" : "false"));
  LostConnection(online::OnConnectionStopped(Notice()));
}

void MatchmakingManager::LostConnection(LostConnectionOutcome outcome) {
  if (outcome == LostConnectionOutcome::None) return;
  const bool won = outcome == LostConnectionOutcome::Win;
  engine::Log::Info(won ? "The other player left the private room" : "This side's connection failed", kTag);
  _gameEndedByDisconnect = true;
  StopLobby();
  auto* online = dynamic_cast<OnlineMgr*>(match::GameMgr::Agent);
  if (online) {
    if (won) {
      online->ShowLostConnection();
    } else {
      online->ShowConnectionFailed();
    }
  }
  Reinit();
  // During the handshake the friend tab starts afresh.
  if (!online && ui) ui->ResetLobbyUI();
}

// ---- the stake handshake

void MatchmakingManager::DeclareCalls(net::CallHandlers& calls) {
  calls.On<>(CallId::ClientReadyServerRpc,
             [this](const net::CallContext& context) { OnClientReady(context.sender); });
  calls.On<net::PackedI32>(
      CallId::SendStakeToClientClientRpc,
      [this](const net::CallContext&, net::PackedI32 stake) { OnStakeOffered(stake.value); });
  calls.On<bool>(CallId::ConfirmStakeServerRpc, [this](const net::CallContext& context, bool accepted) {
    OnStakeConfirmed(context.sender, accepted);
  });
  calls.On<>(CallId::StakeDeclinedClientRpc, [this](const net::CallContext&) { OnStakeDeclined(); });
  calls.On<>(CallId::ShowStartMatchUIRpc, [this](const net::CallContext&) { OnShowStartMatch(); });
  calls.On<>(CallId::StartGameClientRpc, [this](const net::CallContext&) { OnStartGame(); });
}

void MatchmakingManager::OnClientReady(ClientId sender) {
  net::NetworkLayer& layer = NetLayer();
  if (!layer.IsHost()) return;
  // One joiner, once: a second ready call (or one from a peer that is not a joiner) is dropped.
  if (sender == net::kHostClientId || _joiner) {
    engine::Log::Warning("A ready call from client " + std::to_string(sender) + " was ignored", kTag);
    return;
  }
  _joiner = sender;
  if (!_isPrivateLobby) {
    _readyClients.insert(sender);
    TryStartGame();
    return;
  }
  DebugLabel("Client connected to private lobby. Sending stake for confirmation...");
  const std::size_t connected = layer.ConnectedClientsIds().size();
  engine::Log::Info("Total connected : " + std::to_string(connected), kTag);
  if (connected == 1)
    engine::Log::Warning("Private lobby with only one client. Stake will be sent immediately", kTag);
  _stakeOffered = true;
  (void)CallClients(CallId::SendStakeToClientClientRpc,
                    net::PackedI32{static_cast<std::int32_t>(currentStake)});
  DebugLog("Sent stake " + StakeName(currentStake) + " to client for confirmation");
}

void MatchmakingManager::OnStakeOffered(int stake) {
  if (IsHost() || !_isPrivateLobby) return;
  const std::optional<StakeTier> tier = ToStakeTier(stake);
  if (!tier || _gameStarted || _matchLaunched || _stakeAccepted) {
    engine::Log::Warning("A stake offer of " + std::to_string(stake) + " was ignored", kTag);
    return;
  }
  _offeredStake = tier;
  _waitingForStakeConfirmation = true;
  DebugLabel("Host stake: " + std::to_string(stake) + ". Waiting for your decision...");
  DebugLog("Client received stake for private lobby: " + std::to_string(stake) +
           ", waiting for confirmation");
  OnStakeReceived.Raise(stake);
}

void MatchmakingManager::AcceptStake(int stake) {
  if (!_waitingForStakeConfirmation || !_offeredStake) return;
  // Exactly the tier offered, and only when the free cash covers it.
  if (stake != static_cast<int>(*_offeredStake)) {
    engine::Log::Warning("Accepting a stake other than the one offered was refused", kTag);
    return;
  }
  const std::int64_t freeCash = match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetFreeCash() : 0;
  if (freeCash < stake) {
    engine::Log::Warning("The stake is more than the free cash; it cannot be accepted", kTag);
    return;
  }
  currentStake = *_offeredStake;
  _waitingForStakeConfirmation = false;
  _stakeAccepted = true;
  DebugLabel("You accepted stake: " + std::to_string(stake));
  (void)CallHost(CallId::ConfirmStakeServerRpc, true);
}

void MatchmakingManager::DeclineStake() {
  if (!_waitingForStakeConfirmation) return;
  _waitingForStakeConfirmation = false;
  DebugLabel("You declined the stake");
  (void)CallHost(CallId::ConfirmStakeServerRpc, false);
}

void MatchmakingManager::OnStakeConfirmed(ClientId sender, bool accepted) {
  if (!IsHost() || _gameStarted) return;
  // The answer of the joiner that was offered the stake, once.
  if (!_joiner || sender != *_joiner || !_stakeOffered || _confirmationTaken) {
    engine::Log::Warning("A stake answer from client " + std::to_string(sender) + " was ignored", kTag);
    return;
  }
  _confirmationTaken = true;
  if (accepted) {
    _clientStakeConfirmed = true;
    _readyClients.insert(sender);
    DebugLabel("Client accepted the stake. Ready to start!");
    DebugLog("Client " + std::to_string(sender) + " accepted stake. Adding to ready clients.");
    TryStartGame();
    return;
  }
  DebugLabel("Client declined the stake. Canceling match...");
  DebugLog("Client declined the stake");
  (void)CallClients(CallId::StakeDeclinedClientRpc);
  NetLayer().DisconnectClient(sender);
  CancelPrivateLobby();
  // The host's own side of the call goes with the connection: its tab resets here.
  if (ui) ui->ResetWithFriendsMenu();
}

void MatchmakingManager::OnStakeDeclined() {
  if (ui) ui->ResetWithFriendsMenu();
}

// ---- the match start

void MatchmakingManager::TryStartGame() {
  DebugLabel("[" + std::to_string(LocalClientId()) +
             "] Ready clients: " + std::to_string(_readyClients.size()) +
             ", Stake confirmed: " + (_clientStakeConfirmed ? "true" : "false"));
  engine::Log::Info("TryStartGame: Ready clients: " + std::to_string(_readyClients.size()) +
                        ", Private lobby: " + (_isPrivateLobby ? "true" : "false") +
                        ", Stake confirmed: " + (_clientStakeConfirmed ? "true" : "false"),
                    kTag);
  if (_gameStarted || !IsHost()) return;
  if (_isPrivateLobby) {
    if (_readyClients.empty() || !_clientStakeConfirmed) {
      engine::Log::Info("Private lobby not ready: clients=" + std::to_string(_readyClients.size()) +
                            ", confirmed=" + (_clientStakeConfirmed ? "true" : "false"),
                        kTag);
      return;
    }
    Track("private_start_game");
  } else {
    if (_readyClients.empty()) return;
    Track("public_game_started_with_user");
  }
  DebugLabel("All conditions met. Starting game!");
  _gameStarted = true;
  StartRoutine(StartMatchRoutine());
}

engine::Routine MatchmakingManager::StartMatchRoutine() {
  (void)CallClients(CallId::ShowStartMatchUIRpc);
  co_await engine::Wait(kStartDelaySeconds);
  if (NetLayer().ConnectedClientsIds().size() < 2) {
    engine::Log::Info("Lobby has no enough users", kTag);
    StopLobby();
    co_await BotMatchInstead();
    co_return;
  }
  (void)CallClients(CallId::StartGameClientRpc);
  StopLobby();
}

void MatchmakingManager::OnShowStartMatch() {
  if (!IsHost() && _isPrivateLobby && !_stakeAccepted) return;  // no match was agreed
  if (ui) {
    if (_isPrivateLobby) {
      ui->ShowFriendMatchFound();
    } else {
      ui->ShowMatchFound();
    }
  }
  if (!IsHost()) StartRoutine(ClientStartTimeout());
}

void MatchmakingManager::OnStartGame() {
  // A joiner starts only a match it accepted, and every peer only once.
  if (_matchLaunched || (!IsHost() && _isPrivateLobby && !_stakeAccepted)) {
    engine::Log::Warning("A match start was ignored", kTag);
    return;
  }
  _matchLaunched = true;
  _gameStarted = true;
  if (ui) ui->HideStatesHud();
  HideScreen();
  StartMatch(_isPrivateLobby);
  DebugLabel("GAME STARTED | STAKE = " + StakeName(currentStake));
  engine::Log::Info("GAME STARTED | STAKE = " + StakeName(currentStake), kTag);
}

void MatchmakingManager::StartMatch(bool isPrivate) {
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (!root) return;
  root->GameType = shell::GameType::Online;
  root->InitGame(isPrivate);
}

engine::Routine MatchmakingManager::ClientStartTimeout() {
  co_await engine::Wait(kClientStartTimeoutSeconds);
  if (_gameStarted) co_return;
  engine::Log::Info("CLIENT TIMEOUT: Server didn't start game, FakeOnline", kTag);
  co_await StopNetwork();
  co_await BotMatchInstead();
}

engine::Routine MatchmakingManager::BotMatchInstead() {
  HideScreen();
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (!root) co_return;
  root->GameType = shell::GameType::FakeOnline;
  root->InitGame(false);
  co_await engine::EndOfFrame();
  if (auto* online = world().FindObjectOfType<OnlineMgr>()) online->HandleOpponentDisconnected();
}

void MatchmakingManager::HideScreen() {
  if (ui) ui->gameObject().SetActive(false);
}

// ---- the public search

void MatchmakingManager::SetStake(StakeTier stake) {
  currentStake = stake;
  DebugLabel("selected stake : " + std::to_string(static_cast<int>(stake)));
}

void MatchmakingManager::Play() {
  if (_matchmakingCoroutine.running()) {
    engine::Log::Info("A search is already running", kTag);
    return;
  }
  if (shell::GameSystem::Agent) shell::GameSystem::Agent->GameType = shell::GameType::Default;
  searchStartTime = engine::Time::time();
  _matchmakingCoroutine = StartRoutine(SearchRoutine());
}

engine::Routine MatchmakingManager::SearchRoutine() {
  co_await StopNetwork();
  Track("public_start_search");
  if (ui) ui->ShowSearching();
  cancelRequested = false;
  searchStartTime = engine::Time::time();
  // The configured search time does not matter: nobody is searched for.
  co_await engine::Wait(kSearchSeconds);
  Track("public_game_started_with_bot");
  DebugLabel("Matchmaking timeout -> start BOT game");
  cancelRequested = true;
  _gameStarted = true;
  StopLobby();
  _matchmakingCoroutine = {};  // this routine ends here; the reset below must not stop it midway
  Reinit();
  StartRoutine(BotMatchFromSearch());
}

engine::Routine MatchmakingManager::BotMatchFromSearch() {
  if (ui) ui->ShowMatchFound();
  co_await engine::Wait(kStartDelaySeconds);
  co_await BotMatchInstead();
}

void MatchmakingManager::CancelMatchmaking() { StartRoutine(CancelRoutine()); }

engine::Routine MatchmakingManager::CancelRoutine() {
  if (ui) ui->HideStatesHud();
  cancelRequested = true;
  StopLobby();
  co_await StopNetwork();
  DebugLabel("Matchmaking cancelled");
  Reinit();
}

void MatchmakingManager::SendCancelAnalytics() { Track("public_cancel_search"); }

// ---- open public rooms

engine::RoutineHandle MatchmakingManager::TryFindLobby(
    std::function<void(std::optional<platform::LobbyEntry>)> found) {
  return StartRoutine(TryFindLobbyRoutine(std::move(found)));
}

engine::Routine MatchmakingManager::TryFindLobbyRoutine(
    std::function<void(std::optional<platform::LobbyEntry>)> found) {
  std::optional<platform::LobbyEntry> chosen;
  auto ready = std::make_shared<bool>(false);
  co_await EnsureServices(ready);
  if (*ready) {
    const auto query = _services->QueryLobbies(LobbyRoom::kQueryCount);
    co_await Answer(query);
    if (query->result().ok()) {
      chosen = LobbyRoom::Choose(query->result().value(), GetPlayerMMR(), UnixNow());
    } else {
      engine::Log::Warning("The room search failed: " + query->result().error().message, kTag);
    }
  }
  if (found) found(std::move(chosen));
}

engine::RoutineHandle MatchmakingManager::JoinLobby(platform::LobbyEntry entry,
                                                    std::function<void(bool)> joined) {
  return StartRoutine(JoinLobbyRoutine(std::move(entry), std::move(joined)));
}

engine::Routine MatchmakingManager::JoinLobbyRoutine(platform::LobbyEntry entry,
                                                     std::function<void(bool)> joined) {
  _isPrivateLobby = false;
  std::string failure;
  auto ready = std::make_shared<bool>(false);
  co_await EnsureServices(ready);
  if (!*ready) failure = "the online services are not started";
  if (failure.empty()) {
    const auto joining = _services->JoinLobbyById(entry.id);
    co_await Answer(joining);
    if (!joining->result().ok()) {
      failure = joining->result().error().message;
    } else {
      _currentLobby = joining->result().value();
      const auto code = entry.data.find("RelayCode");
      _relayCode = code == entry.data.end() ? std::string() : code->second;
    }
  }
  if (failure.empty()) {
    const auto relay = _services->JoinAllocation(_relayCode);
    co_await Answer(relay);
    if (!relay->result().ok()) {
      failure = relay->result().error().message;
    } else if (const base::Status started = StartRelay(relay->result().value(), false); !started.ok()) {
      failure = started.error().message;
    }
  }
  if (!failure.empty()) {
    engine::Log::Warning("[MATCHMAKING] Failed to join lobby " + std::to_string(entry.id) + ": " + failure,
                         kTag);
    if (*ready) (void)_services->RemovePlayer(entry.id, _services->PlayerId());
    _currentLobby.reset();
    _relayCode.clear();
    if (joined) joined(false);
    co_return;
  }
  if (joined) joined(true);
  net::NetworkLayer& layer = NetLayer();
  co_await engine::WaitUntil([&layer] { return !layer.IsListening() || layer.IsConnectedClient(); });
  if (!layer.IsConnectedClient()) co_return;
  if (_isPrivateLobby) {
    DebugLabel("Connected to private lobby. Waiting for stake confirmation...");
    engine::Log::Info("Client connected to private lobby, waiting for stake", kTag);
  } else {
    DebugLabel("Connected to public lobby. Ready to start!");
    engine::Log::Info("Client connected to public lobby, ready immediately", kTag);
  }
  (void)CallHost(CallId::ClientReadyServerRpc);
}

// ---- diagnostics

void MatchmakingManager::DebugLabel(const std::string& text) {
  if (ui) ui->SetDebugText(text);
}

void MatchmakingManager::DebugLog(const std::string& text) const {
  if (_debugEnabled) engine::Log::Info(text, kTag);
}

void MatchmakingManager::Track(const std::string& eventName) const {
  shell::AnalyticsHelper::TrackCustomEvent(eventName);
}

}  // namespace online
