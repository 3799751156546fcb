#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "online/StakeTier.h"
#include "online/net/Networked.h"
#include "online/rules/DisconnectRules.h"
#include "platform/OnlineServices.h"

namespace online {

class MatchmakingUI;

// Brings two players into one online match: a private room made by a host and
// joined by a friend's code over the relay, the stake agreed by remote calls, then
// the match started on both peers; or the public search, which always ends after a
// few seconds against the bot presented as an online player.
//
// Room states: Idle -> (CreateLobbyAsHost) StartingHost -> Hosting, back to Idle on
// a failure and on every reset (Reinit). A joiner stays Idle.
//
// Handshake of a private room:
//   1. joiner connected      -> ClientReadyServerRpc
//   2. host                  -> SendStakeToClientClientRpc(stake)    (to the joiner only once)
//   3. joiner accepts        -> ConfirmStakeServerRpc(1)             (or 0: declined, the
//                               host sends StakeDeclinedClientRpc, cuts it off and resets)
//   4. host                  -> ShowStartMatchUIRpc, waits 3 s       (joiner starts a 6 s time-out)
//   5. host                  -> StartGameClientRpc: both start the match; had the joiner
//                               gone, the host plays the bot instead, as does a joiner
//                               whose start does not come.
class MatchmakingManager : public net::Networked {
 public:
  enum class MatchmakingState { Idle = 0, StartingHost = 1, Hosting = 2, Client = 3, InGame = 4 };
  using ServicesFactory = std::function<std::unique_ptr<platform::OnlineServices>()>;

  static constexpr float kSearchSeconds = 3.0f;
  static constexpr float kHeartbeatSeconds = 20.0f;
  static constexpr float kStartDelaySeconds = 3.0f;
  static constexpr float kClientStartTimeoutSeconds = 6.0f;

  static inline MatchmakingManager* Instance = nullptr;
  // Where Init gets the online services when none were given; nothing: online play is off.
  static inline ServicesFactory MakeServices;
  // On the joiner: the host offered this stake.
  static inline engine::Event<int> OnStakeReceived;

  engine::Ref<MatchmakingUI> ui;
  StakeTier currentStake = StakeTier::K1;
  bool _isPrivateLobby = false;
  bool cancelRequested = false;
  float maxSearchTime = 30.0f;
  float searchStartTime = 0.0f;

  // Started by the scene root and not awaited.
  void Init();
  // The services to use instead of MakeServices'; before Init.
  void UseServices(std::unique_ptr<platform::OnlineServices> services);

  void SetStake(StakeTier stake);
  void Play();
  void CancelMatchmaking();
  void SendCancelAnalytics();
  void AcceptStake(int stake);
  void DeclineStake();
  engine::RoutineHandle CreateLobbyAsHost(bool isPrivate,
                                          std::function<void(const std::string&)> onCodeReady);
  void JoinPrivateLobbyButton(const std::string& joinCode);
  void ShareLobbyCodeButton();
  void CancelPrivateLobby();
  void KillConnection();
  void EnableDebug();
  StakeTier GetStakeValue() const { return currentStake; }
  bool IsPrivateLobby() const { return _isPrivateLobby; }
  int GetPlayerMMR() const;

  // An open public room to join and joining it (the public search does not use them).
  engine::RoutineHandle TryFindLobby(std::function<void(std::optional<platform::LobbyEntry>)> found);
  engine::RoutineHandle JoinLobby(platform::LobbyEntry entry, std::function<void(bool)> joined);

  // What the screens and tests read.
  MatchmakingState State() const { return _state; }
  const std::string& RelayCode() const { return _relayCode; }
  const std::optional<platform::LobbyEntry>& CurrentLobby() const { return _currentLobby; }
  bool GameStarted() const { return _gameStarted; }
  bool WaitingForStakeConfirmation() const { return _waitingForStakeConfirmation; }
  bool ClientStakeConfirmed() const { return _clientStakeConfirmed; }
  std::size_t ReadyClients() const { return _readyClients.size(); }
  bool GameEndedByDisconnect() const { return _gameEndedByDisconnect; }
  bool IsSearching() const { return _matchmakingCoroutine.running(); }
  bool ServicesReady() const { return _servicesReady; }
  bool DebugEnabled() const { return _debugEnabled; }

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 protected:
  void DeclareCalls(net::CallHandlers& calls) override;

 private:
  net::NetworkLayer& NetLayer();
  engine::Routine StartServices();
  // The services, started again when their start failed before.
  engine::Routine EnsureServices(std::shared_ptr<bool> ready);
  engine::Routine CreateLobbyRoutine(bool isPrivate, std::function<void(const std::string&)> onCodeReady);
  engine::Routine JoinByCodeRoutine(std::string joinCode);
  engine::Routine HeartbeatRoutine();
  engine::Routine StopNetwork();
  engine::Routine StopNetworkThenReinit();
  engine::Routine SearchRoutine();
  engine::Routine BotMatchFromSearch();
  engine::Routine CancelRoutine();
  engine::Routine StartMatchRoutine();
  engine::Routine ClientStartTimeout();
  engine::Routine BotMatchInstead();
  engine::Routine TryFindLobbyRoutine(std::function<void(std::optional<platform::LobbyEntry>)> found);
  engine::Routine JoinLobbyRoutine(platform::LobbyEntry entry, std::function<void(bool)> joined);
  base::Status StartRelay(const platform::RelayAllocation& allocation, bool host);

  // The handshake's calls.
  void OnClientReady(net::ClientId sender);
  void OnStakeOffered(int stake);
  void OnStakeConfirmed(net::ClientId sender, bool accepted);
  void OnStakeDeclined();
  void OnShowStartMatch();
  void OnStartGame();
  void TryStartGame();

  void StopLobby();
  void Reinit();
  void HardResetToLobby();
  void OnClientDisconnected(net::ClientId client);
  void OnStopped(bool wasHost);
  ConnectionNotice Notice() const;
  void LostConnection(LostConnectionOutcome outcome);
  void StartMatch(bool isPrivate);
  void HideScreen();
  void DebugLabel(const std::string& text);
  void DebugLog(const std::string& text) const;
  void Track(const std::string& eventName) const;

  MatchmakingState _state = MatchmakingState::Idle;
  std::optional<platform::LobbyEntry> _currentLobby;
  std::string _relayCode;
  engine::RoutineHandle _heartbeat;
  bool _gameStarted = false;
  std::set<net::ClientId> _readyClients;
  bool _clientStakeConfirmed = false;
  bool _waitingForStakeConfirmation = false;
  engine::RoutineHandle _matchmakingCoroutine;
  bool _initialized = false;
  bool _gameEndedByDisconnect = false;
  bool _applicationPaused = false;
  bool _debugEnabled = false;

  // Host: the one joiner whose ready call was taken, whether it was offered the stake
  // and whether its answer came. Joiner: the stake offered and whether it accepted.
  std::optional<net::ClientId> _joiner;
  bool _stakeOffered = false;
  bool _confirmationTaken = false;
  std::optional<StakeTier> _offeredStake;
  bool _stakeAccepted = false;
  bool _matchLaunched = false;
  // Counts resets, so that a room creation interrupted by one gives up.
  int _roomGeneration = 0;

  std::unique_ptr<platform::OnlineServices> _services;
  bool _servicesReady = false;
  bool _servicesStarting = false;
  engine::EventToken _disconnectToken = 0;
  engine::EventToken _stoppedToken = 0;
  engine::EventToken _connectedToken = 0;
};

}  // namespace online
