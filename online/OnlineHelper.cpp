/*
 * Runs the sign-picking round on the host and shares its outcome through replicated values. Picks,
 * starts and resets travel as calls to the host, where the handlers pass them to the round; Update
 * runs its time down. Once both signs are in or the time is over, Publish writes the result, and
 * the change of the resolved flag makes each peer raise its own view of it. A further round needs
 * the flag cleared first, since only a change to true reports a result.
 */
#include "online/OnlineHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "online/OnlineMainService.h"
#include "online/net/NetworkLayer.h"

namespace online {
namespace {

constexpr const char* kTag = "OnlineHelper";

// Passed to the round as its source of random signs. The upper bound is left out, so DrawSign(3)
// gives 0, 1 or 2.
int DrawSign(int n) { return engine::Random::Range(0, n); }

}  // namespace

void OnlineHelper::Awake() { Instance = this; }

void OnlineHelper::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  net::Networked::OnDestroy();
}

void OnlineHelper::DeclareReplicated(std::vector<net::ReplicatedBase*>& values) {
  values = {&playerAMove, &playerBMove, &roundResolved, &timeLeft};
}

void OnlineHelper::DeclareCalls(net::CallHandlers& calls) {
  calls.On<net::PackedI32>(
      net::CallId::SubmitMoveRpc,
      [this](const net::CallContext& context, net::PackedI32 sign) { OnSubmit(context.sender, sign.value); });
  // The round's time is the host's own; what a request asks for is not used.
  calls.On<float>(net::CallId::StartRoundRpc, [this](const net::CallContext&, float) { OnStart(); });
  calls.On<>(net::CallId::ResetRoundRpc, [this](const net::CallContext&) { OnReset(); });
}

void OnlineHelper::OnNetworkSpawn() {
  engine::Log::Info(std::string("[OnlineHelper] OnNetworkSpawn | IsServer=") + (IsHost() ? "True" : "False") +
                        " IsClient=" + (IsClient() ? "True" : "False"),
                    kTag);
  round_.Clear();
  // The object can spawn again for a later connection; without clearing, each spawn would add
  // another handler and one result would be raised several times.
  roundResolved.OnChanged.Clear();
  roundResolved.OnChanged.Subscribe([this](bool, bool now) { OnRoundResolved(now); });
  if (IsHost()) PublishCleared();
}

void OnlineHelper::SubmitLocal(int sign) {
  const net::NetworkLayer* layer = Layer();
  // A pick made before the object has spawned or the connection stands is dropped, not kept for
  // later.
  if (!layer || !layer->IsConnectedClient() || !IsSpawned()) {
    engine::Log::Info("[OnlineHelper] Ignore local move: not a client", kTag);
    return;
  }
  // Not checked against the resolved flag here: a pick right after a draw may come
  // before the host's fresh round does, and the host takes only signs of a running round.
  engine::Log::Info("[OnlineHelper] Local player selected move=" + std::to_string(sign), kTag);
  (void)CallHost(net::CallId::SubmitMoveRpc, net::PackedI32{sign});
}

void OnlineHelper::RequestStart() {
  if (IsSpawned()) (void)CallHost(net::CallId::StartRoundRpc, RpsRound::kRoundSeconds);
}

void OnlineHelper::RequestReset() {
  if (IsSpawned()) (void)CallHost(net::CallId::ResetRoundRpc);
}

void OnlineHelper::OnSubmit(net::ClientId sender, int sign) {
  if (!IsHost()) return;
  // The two players are the host and client 1, so a higher id has no side in the round.
  if (sender > 1) {
    engine::Log::Warning("[OnlineHelper][Server] Unknown senderId=" + std::to_string(sender), kTag);
    return;
  }
  // The flag tells the round which side the sign belongs to: true for the host's player A, false
  // for the joiner's player B.
  if (!round_.Submit(sender == net::kHostClientId, sign)) {
    engine::Log::Warning("[OnlineHelper][Server] sign " + std::to_string(sign) + " from " +
                             std::to_string(sender) + " ignored",
                         kTag);
    return;
  }
  if (round_.BothIn()) {
    round_.Resolve(DrawSign);
    Publish();
  }
}

void OnlineHelper::OnStart() {
  if (!IsHost()) return;
  const net::NetworkLayer* layer = Layer();
  const bool botOpponent = OnlineMainService::Instance && OnlineMainService::Instance->OpponentIsBot;
  // A round needs two connected peers, the host counting as one, unless the opponent is the bot.
  if ((!layer || layer->ConnectedClientsIds().size() < 2) && !botOpponent) {
    engine::Log::Error("[OnlineHelper][Server] Not enough players to start round", kTag);
    return;
  }
  if (!round_.Start()) return;  // the other peer's start of the same round
  engine::Log::Info("[OnlineHelper][Server] ResetStateInternal", kTag);
  // Clearing also sets the time to 0, so the round's full time has to be written after it.
  PublishCleared();
  (void)timeLeft.Set(round_.TimeLeft());
  if (botOpponent && layer && layer->ConnectedClientsIds().size() < 2) {
    engine::Log::Info("[OnlineHelper][Server] PlayerB is SERVER BOT", kTag);
    // The bot's sign goes in as player B's right after the start, since Submit needs a running
    // round. The round then resolves as soon as the host's player picks.
    round_.Submit(false, DrawSign(3));
  }
}

void OnlineHelper::OnReset() {
  if (!IsHost()) return;
  engine::Log::Info("[OnlineHelper][Server] ResetRoundRpc", kTag);
  if (round_.Reset()) PublishCleared();
}

void OnlineHelper::Update() {
  if (!IsHost() || !IsSpawned() || !round_.Running()) return;
  // Tick returns true when the time runs out and the round has resolved itself; Publish then
  // writes the final values, including a time of 0.
  if (round_.Tick(engine::Time::deltaTime(), DrawSign)) {
    Publish();
    return;
  }
  (void)timeLeft.Set(round_.TimeLeft());
}

// The resolved flag is written last because its change handler reads both signs; set earlier, it
// could report the -1 of a cleared round.
void OnlineHelper::Publish() {
  engine::Log::Info("[OnlineHelper][Server] Round resolved | A=" + std::to_string(round_.A()) +
                        " B=" + std::to_string(round_.B()),
                    kTag);
  (void)playerAMove.Set(round_.A());
  (void)playerBMove.Set(round_.B());
  (void)timeLeft.Set(0.0f);
  (void)roundResolved.Set(true);
}

void OnlineHelper::PublishCleared() {
  (void)playerAMove.Set(-1);
  (void)playerBMove.Set(-1);
  (void)roundResolved.Set(false);
  (void)timeLeft.Set(0.0f);
}

void OnlineHelper::OnRoundResolved(bool now) {
  if (!now) return;
  // The host is player A. With A=2 and B=0 the host raises (2, 0) and the joiner (0, 2).
  const bool isA = IsHost();
  const int own = isA ? playerAMove.Value() : playerBMove.Value();
  const int other = isA ? playerBMove.Value() : playerAMove.Value();
  // The values come from the host, so a joiner checks them before use; a value such as -1 ends in
  // a fault instead of a result.
  if (!RpsRound::IsSign(own) || !RpsRound::IsSign(other)) {
    if (OnlineMainService::Instance)
      OnlineMainService::Instance->Fault("the first-move signs " + std::to_string(own) + " and " +
                                         std::to_string(other) + " are no signs");
    return;
  }
  engine::Log::Info("[OnlineHelper] FINAL RESULT | LocalClient=" + std::to_string(LocalClientId()) +
                        " myMove=" + std::to_string(own) + " opponentMove=" + std::to_string(other),
                    kTag);
  OnBothPlayersSelected.Raise(own, other);
}

}  // namespace online
