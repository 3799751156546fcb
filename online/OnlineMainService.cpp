/*
 * Keeps two peers in step during an online match, with the host owning the shared level, clocks
 * and block answer. After a spawn the joiner sends its player card and the host replies with its
 * own. A local line goes through the host to the peers and waits in the receiver's queue until
 * ReplayNextLine checks it against the board and animates it. The host's clock starts in
 * InitMatchTimer, passes on in EndTurnServer and expires in Update. Bad peer data leads to Fault,
 * which acts once per spawn and ends the connection.
 */
#include "online/OnlineMainService.h"

#include <algorithm>
#include <string>

#include "board/lattice/Node.h"
#include "board/service/MainService.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "online/RatingMgr.h"
#include "online/net/NetworkLayer.h"
#include "online/rules/ClockMapping.h"
#include "online/rules/PeerRating.h"
#include "online/rules/PlayerCardRules.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "shell/GameSystem.h"
#include "shell/saved/Stores.h"

namespace online {
namespace {

constexpr const char* kTag = "OnlineMainService";

// A card as it came: decoded by the receiver, so a bad one can end the connection
// instead of being dropped by the layer like any malformed call.
struct CardBytes {
  std::vector<std::uint8_t> bytes;
};
// Takes whatever is left of the message without judging it; DecodePlayerMeta decides later whether
// the length and content make a card.
[[maybe_unused]] void Read(net::WireReader& r, CardBytes& card) {
  const auto rest = r.ReadRest();
  card.bytes.assign(rest.begin(), rest.end());
}

bool IsOnlineMatchKind() {
  return shell::GameSystem::Agent && shell::GameSystem::Agent->GameType == shell::GameType::Online;
}

std::string Describe(const PlayerMeta& card) {
  return "Nick=" + card.Nick.str() + ", ChessPos=" + card.ChessPos.str() + ", Country=" + card.Country.str();
}

}  // namespace

// ---- life

void OnlineMainService::Awake() { Instance = this; }

void OnlineMainService::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  net::Networked::OnDestroy();
}

void OnlineMainService::OnEnable() {
  // The token doubles as the subscribed flag, so enabling twice does not make one line get sent
  // twice.
  if (lineToken_ == 0)
    lineToken_ = board::MainService::OnLineBuiltOnline.Subscribe(
        [this](board::Node* a, board::Node* b) { OnLineBuilt(a, b); }, this);
}

void OnlineMainService::OnDisable() {
  if (lineToken_ != 0) board::MainService::OnLineBuiltOnline.Unsubscribe(lineToken_);
  lineToken_ = 0;
}

void OnlineMainService::DeclareReplicated(std::vector<net::ReplicatedBase*>& values) {
  values = {&level,          &opponentMakeChooseOnBlock, &p0Time,     &p1Time,
            &activePlayerId, &buildLineInProgress,       &moveBlocked};
}

void OnlineMainService::DeclareCalls(net::CallHandlers& calls) {
  using net::CallContext;
  using net::CallId;
  calls.On<CardBytes>(CallId::SendClientMetaServerRpc,
                      [this](const CallContext& context, const CardBytes& card) {
                        OnClientCard(context.sender, card.bytes);
                      });
  calls.On<CardBytes>(CallId::SendHostMetaClientRpc,
                      [this](const CallContext&, const CardBytes& card) { OnHostCard(card.bytes); });
  // The host adds the sender's id from the call's context, not from the message, so a joiner
  // cannot name another peer as the author of its line. The relay also comes back to the peer that
  // drew it, where OnRelayedLine drops it.
  calls.On<board::HexCoord, board::HexCoord>(
      CallId::SendMoveServerRpc, [this](const CallContext& context, board::HexCoord a, board::HexCoord b) {
        (void)CallClients(CallId::BroadcastMoveClientRpc, a, b, net::PackedU64{context.sender});
      });
  calls.On<board::HexCoord, board::HexCoord, net::PackedU64>(
      CallId::BroadcastMoveClientRpc, [this](const CallContext&, board::HexCoord a, board::HexCoord b,
                                             net::PackedU64 sender) { OnRelayedLine(a, b, sender.value); });
  calls.On<bool>(CallId::SetBlockMoveServerRpc,
                 [this](const CallContext& context, bool block) { OnBlockAnswer(context.sender, block); });
  calls.On<>(CallId::ResetChooseBlockServerRpc,
             [this](const CallContext& context) { OnBlockReset(context.sender); });
  calls.On<>(CallId::EndBlockMoveServerRpc,
             [](const CallContext&) { engine::Log::Info("[SERVER] EndBlockMoveServerRpc", kTag); });
  calls.On<bool>(CallId::SetBuildLineInProgressServerRpc,
                 [this](const CallContext&, bool inProgress) { (void)buildLineInProgress.Set(inProgress); });
  calls.On<>(CallId::TimerEndClientRpc, [this](const CallContext&) { OnTimerEnd.Raise(); });
}

void OnlineMainService::OnNetworkSpawn() {
  // State of the previous connection goes first. A faulted_ left true would silence new faults,
  // and a cardTaken_ left true would make the new opponent's card be ignored.
  metas.clear();
  lines_.Clear();
  offers_ = BlockOffers{};
  lastActive_ = -1;
  faulted_ = false;
  cardTaken_ = false;
  isRemoteMove = false;
  engine::Log::Info("[ON SPAWN] " + std::to_string(LocalClientId()), kTag);
  // Handlers are cleared before each subscription so that a later spawn does not stack a second
  // copy.
  opponentMakeChooseOnBlock.OnChanged.Clear();
  opponentMakeChooseOnBlock.OnChanged.Subscribe([this](bool, bool now) {
    // Only the change to true carries an answer; the change back to false just prepares for the
    // next offer.
    if (now) offers_.Told(moveBlocked.Value());
  });
  activePlayerId.OnChanged.Clear();
  activePlayerId.OnChanged.Subscribe([this](std::int32_t, std::int32_t now) {
    // The -1 of a stopped clock is not stored, so lastActive_ still names the player whose turn it
    // was when the time ran out.
    if (now == 0 || now == 1) lastActive_ = now;
  });
  level.OnChanged.Clear();
  level.OnChanged.Subscribe([this](std::int32_t, std::int32_t) { CheckLevel(); });
  // Only the host writes the starting values. The level's upper bound is exclusive, hence the + 1
  // that lets kMaxLevel be drawn.
  if (IsHost()) {
    chessTimer.reset();
    (void)buildLineInProgress.Set(false);
    (void)opponentMakeChooseOnBlock.Set(false);
    (void)moveBlocked.Set(false);
    (void)p0Time.Set(RoundTime());
    (void)p1Time.Set(RoundTime());
    (void)activePlayerId.Set(-1);
    (void)level.Set(engine::Random::Range(kMinLevel, kMaxLevel + 1));
    engine::Log::Info("[ON SPAWN] Level: level.Value = " + std::to_string(level.Value()), kTag);
    return;
  }
  // The subscription sees later changes only, so the value already held at spawn is checked here.
  CheckLevel();
  const PlayerMeta mine = BuildMyMeta();
  metas[LocalClientId()] = mine;
  (void)CallHost(net::CallId::SendClientMetaServerRpc, mine);
}

void OnlineMainService::OnNetworkDespawn() {
  engine::Log::Info("[ON DESPAWN] " + std::to_string(LocalClientId()), kTag);
  chessTimer.reset();
}

void OnlineMainService::CheckLevel() {
  if (IsHost() || !IsSpawned()) return;
  const int value = level.Value();
  // The host draws the level within these bounds, so a joiner that sees another value treats it as
  // a fault of the host.
  if (value < kMinLevel || value > kMaxLevel)
    Fault("the shared level " + std::to_string(value) + " is no level");
}

bool OnlineMainService::IsConnected() const {
  const net::NetworkLayer* layer = Layer();
  return IsSpawned() && layer && layer->IsConnectedClient();
}

// A match has exactly two ids, the host's and 1, so each peer can work out the other's without
// asking the layer.
net::ClientId OnlineMainService::OpponentClientId() const {
  return LocalClientId() == net::kHostClientId ? net::ClientId{1} : net::kHostClientId;
}

float OnlineMainService::RoundTime() const {
  return shell::GameSystem::Agent ? static_cast<float>(shell::GameSystem::Agent->RoundTimeForPlayer) : 240.0f;
}

void OnlineMainService::Fault(const std::string& reason) {
  if (faulted_) return;
  // Set before anything else, because the listeners and the disconnection below may lead back
  // here; the first reason is the one reported.
  faulted_ = true;
  engine::Log::Error("[PEER FAULT] " + reason, kTag);
  // Lines still waiting came from the faulted peer and must not be replayed.
  lines_.Clear();
  // Raised before the connection is cut, so listeners learn the reason ahead of any disconnect
  // notice.
  OnPeerFault.Raise(reason);
  if (net::NetworkLayer* layer = Layer(); layer && layer->IsListening()) {
    // The host drops just the joiner and keeps its own layer running; a joiner has only its own
    // side to shut down.
    if (layer->IsHost())
      layer->DisconnectClient(OpponentClientId());
    else
      layer->Shutdown();
  }
}

// ---- cards

PlayerMeta OnlineMainService::BuildMyMeta() const {
  PlayerMeta card;
  const std::string nick =
      shell::Prefs().GetString(progression::AvatarSelectMgr::SelectedNameKey, kDefaultNick);
  // A nick that fails the check is replaced as a whole by the default, not trimmed.
  card.Nick = net::FixedText(IsCleanNick(nick) ? nick : std::string(kDefaultNick));
  card.ChessPos = net::FixedText(GetMyChessPos());
  card.Country =
      net::FixedText(shell::Prefs().GetString(shell::GameSystem::PlayerCountryKey, kDefaultCountry));
  card.Elo = net::FixedText(std::to_string(RatingMgr::PlayerElo()));
  card.TotalPoints = net::FixedText(std::to_string(RatingMgr::GetState().TotalPoints));
  card.GoldStreak = progression::GoldStreakMgr::Agent ? progression::GoldStreakMgr::Agent->GetStreak() : 0;
  // The own card passes through the same cleaning as a received one, so both peers work from
  // values under the same limits.
  return SanitizeCard(card);
}

std::string OnlineMainService::GetMyChessPos() const {
  std::string digits;
  const auto* upgrades = progression::ChessUpgradeMgr::Agent;
  // Without the upgrade manager the default string stands in, so the card still carries a position
  // text.
  if (!upgrades) return kDefaultChessPos;
  // The card carries kinds 0-5: the puzzle mode's values, whatever mode this peer saves.
  for (int kind : upgrades->GetChessArray()) digits += static_cast<char>('0' + std::clamp(kind, 0, 5));
  return digits;
}

void OnlineMainService::OnClientCard(net::ClientId sender, std::span<const std::uint8_t> bytes) {
  // Only the joiner's card is taken, and only on the host; the host's own entry is built below.
  if (!IsHost() || sender == net::kHostClientId) return;
  auto card = DecodePlayerMeta(bytes);
  // Decoding comes before the check for a second card, so a malformed card is a fault even when a
  // good one was already taken.
  if (!card.ok()) {
    Fault("the joiner's card: " + card.error().message);
    return;
  }
  // One card a connection: the golden cells of the board are built from it.
  if (cardTaken_) {
    engine::Log::Warning("a second card from client " + std::to_string(sender) + " was ignored", kTag);
    return;
  }
  cardTaken_ = true;
  metas[sender] = SanitizeCard(card.value());
  engine::Log::Info("[SERVER] from CLIENT " + std::to_string(sender) + ": " + Describe(metas[sender]), kTag);
  // The host's card goes out as the reply to the joiner's, so by then the host holds both cards.
  const PlayerMeta mine = BuildMyMeta();
  metas[net::kHostClientId] = mine;
  (void)CallClients(net::CallId::SendHostMetaClientRpc, mine);
}

void OnlineMainService::OnHostCard(std::span<const std::uint8_t> bytes) {
  // The call goes to the clients, among which the host may count itself; its own card is already
  // stored.
  if (IsHost()) return;
  auto card = DecodePlayerMeta(bytes);
  if (!card.ok()) {
    Fault("the host's card: " + card.error().message);
    return;
  }
  if (cardTaken_) {
    engine::Log::Warning("a second card from the host was ignored", kTag);
    return;
  }
  cardTaken_ = true;
  metas[net::kHostClientId] = SanitizeCard(card.value());
  engine::Log::Info(
      "[CLIENT " + std::to_string(LocalClientId()) + "] HOST META: " + Describe(metas[net::kHostClientId]),
      kTag);
}

// Returns the first card that is not this peer's, or null until one has arrived. The getters below
// then fall back to defaults, and the opponent's rating to the player's own. The pointer refers
// into metas, which the next spawn clears.
const PlayerMeta* OnlineMainService::OpponentCard() const {
  const net::ClientId own = LocalClientId();
  for (const auto& [id, card] : metas)
    if (id != own) return &card;
  return nullptr;
}

int OnlineMainService::GetLevel() const {
  const int value = level.Value();
  // A level outside the bounds reads as 0, so callers do not get an unchecked number from the
  // host.
  return value >= kMinLevel && value <= kMaxLevel ? value : 0;
}

int OnlineMainService::GetMaxGoldStreak() const {
  engine::Log::Info("CLIENT metas.Count = " + std::to_string(metas.size()), kTag);
  int best = 0;
  for (const auto& [id, card] : metas) {
    engine::Log::Info("metas[" + std::to_string(id) + "] = " + std::to_string(card.GoldStreak), kTag);
    // Covers both players' cards, so the two peers reach the same maximum once the cards are
    // exchanged. Clamping keeps a peer's number within the limit; a streak of -4 counts as 0.
    best = std::max(best, std::clamp(card.GoldStreak, 0, kMaxCardGoldStreak));
  }
  engine::Log::Info("max : " + std::to_string(best), kTag);
  return best;
}

std::string OnlineMainService::GetOpponentNick() const {
  const PlayerMeta* card = OpponentCard();
  return card ? card->Nick.str() : kDefaultNick;
}
std::string OnlineMainService::GetOpponentCountry() const {
  const PlayerMeta* card = OpponentCard();
  return card ? card->Country.str() : kDefaultCountry;
}
std::string OnlineMainService::GetOpponentChessPos() const {
  const PlayerMeta* card = OpponentCard();
  return card ? card->ChessPos.str() : kDefaultChessPos;
}
int OnlineMainService::GetOpponentElo() const {
  const PlayerMeta* card = OpponentCard();
  return card ? ParsePeerElo(card->Elo.view()) : RatingMgr::PlayerElo();
}
int OnlineMainService::GetOpponentTotalPoints() const {
  const PlayerMeta* card = OpponentCard();
  return card ? ParsePeerTotalPoints(card->TotalPoints.view()) : 0;
}

void OnlineMainService::SetMainService(board::MainService* board) { mainService = board; }

// ---- lines

void OnlineMainService::OnLineBuilt(board::Node* a, board::Node* b) {
  // The line event is static and reaches every subscriber, so a line from a board in another world
  // is filtered out here.
  if (!a || !b || !mainService || &a->world() != &world()) return;
  const net::NetworkLayer* layer = Layer();
  if (!layer || !layer->IsListening() || !IsSpawned()) return;
  // A replayed line also raises this event; without the isRemoteMove check it would be sent back
  // as a new move.
  if (!IsOnlineMatchKind() || isRemoteMove) return;
  // The opponent draws only once it has replayed this peer's line: a line of
  // its already waiting here was sent out of turn.
  if (!lines_.Empty()) {
    Fault("the opponent drew a line out of turn");
    return;
  }
  (void)CallHost(net::CallId::SendMoveServerRpc, a->HexCoordinate, b->HexCoordinate);
}

void OnlineMainService::OnRelayedLine(board::HexCoord a, board::HexCoord b, std::uint64_t sender) {
  if (sender == LocalClientId()) return;  // already on this board
  if (faulted_) return;
  // Push refuses a line when the queue takes no more, which is treated as a fault instead of
  // losing the move silently.
  if (!lines_.Push({a, b, sender})) Fault("the opponent sent more lines than it has moves");
}

bool OnlineMainService::ReplayNextLine() {
  // Own and forged lines are skipped until one line can be replayed or proves illegal. True means
  // one animation was started, with further lines left for a later call; false means nothing was
  // started.
  while (auto line = lines_.Pop()) {
    board::Node* from = nullptr;
    board::Node* to = nullptr;
    // Both ends must exist on this board and the line between them must be free now. This is
    // judged at replay and not on arrival, since the board may have changed while the line waited.
    const bool open = mainService && mainService->TryGetNode(line->from, from) &&
                      mainService->TryGetNode(line->to, to) && mainService->CanPlaceLine(from, to);
    switch (JudgeLine(*line, LocalClientId(), OpponentClientId(), open)) {
      case LineVerdict::OwnLine:
        continue;
      case LineVerdict::Forged:
        engine::Log::Warning(
            "a relayed line from unknown client " + std::to_string(line->sender) + " was dropped", kTag);
        continue;
      case LineVerdict::Illegal:
        Fault("the opponent's line " + line->from.ToString() + " - " + line->to.ToString() +
              " is not open on this board");
        return false;
      case LineVerdict::Replay:
        // Set before the routine starts, so that OnLineBuilt already sees the line as remote
        // however early the event comes.
        isRemoteMove = true;
        StartRoutine(AnimateRemote(from, to));
        return true;
    }
  }
  return false;
}

engine::Routine OnlineMainService::AnimateRemote(board::Node* a, board::Node* b) {
  // The component may be destroyed while the animation is awaited; the reference tells so
  // afterwards, before any member is touched.
  const engine::Ref<OnlineMainService> self(this);
  (void)CallHost(net::CallId::SetBuildLineInProgressServerRpc, true);
  if (mainService) co_await mainService->AnimateLine(a, b);
  if (!self) co_return;
  (void)CallHost(net::CallId::SetBuildLineInProgressServerRpc, false);
  // Cleared only after the animation, so the whole replay counts as remote and the next local line
  // is sent again.
  isRemoteMove = false;
}

// ---- block offers

int OnlineMainService::OpenBlockOffer(bool localPlayerMoves) {
  // The player who is not moving gives the answer. When the host moves, the host passes its
  // opponent's id, 1, and the joiner its own id, also 1, so both peers expect the same client.
  return offers_.Open(localPlayerMoves ? OpponentClientId() : LocalClientId());
}

void OnlineMainService::RequestBlockMove(bool block) {
  if (!IsOnlineMatchKind()) return;
  (void)CallHost(net::CallId::SetBlockMoveServerRpc, block);
}

void OnlineMainService::ResetChooseBlockServerRpc() {
  if (!IsSpawned()) return;
  (void)CallHost(net::CallId::ResetChooseBlockServerRpc);
}

void OnlineMainService::OnBlockAnswer(net::ClientId sender, bool block) {
  // Only an answer that fits the open offer is taken, so a late, repeated or wrong sender's answer
  // leaves the shared values alone.
  if (!offers_.Accept(sender)) {
    engine::Log::Warning("a block answer from client " + std::to_string(sender) + " was ignored", kTag);
    return;
  }
  // The answer first: the flag's notice reads it.
  (void)moveBlocked.Set(block);
  (void)opponentMakeChooseOnBlock.Set(true);
}

void OnlineMainService::OnBlockReset(net::ClientId sender) {
  // The flag has to return to false before the next answer, because setting true over true would
  // be no change and give no notice.
  if (offers_.Reset(sender) && opponentMakeChooseOnBlock.Value()) (void)opponentMakeChooseOnBlock.Set(false);
}

// ---- the clock

void OnlineMainService::InitMatchTimer(int firstPlayerId) {
  if (!IsHost() || !IsSpawned()) return;
  // Any earlier clock is replaced, so both players start with the full round time.
  chessTimer.emplace(RoundTime());
  chessTimer->StartTurn(firstPlayerId, engine::Time::realtimeSinceStartupAsDouble());
  SyncTimer();
}

void OnlineMainService::SyncTimer() {
  if (!chessTimer) return;
  // One reading of the time serves both players, so their remaining times belong to the same
  // moment. Update does not call this method, so the shared times are not refreshed every frame.
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  (void)p0Time.Set(chessTimer->GetRemaining(0, now));
  (void)p1Time.Set(chessTimer->GetRemaining(1, now));
  (void)activePlayerId.Set(chessTimer->ActivePlayer());
}

void OnlineMainService::EndTurnServer() {
  if (!IsHost() || !chessTimer) return;
  // The turn is closed before syncing, so the shared values already show the next active player
  // and the time the last one used.
  chessTimer->EndTurn(engine::Time::realtimeSinceStartupAsDouble());
  SyncTimer();
  engine::Log::Info("[TURN END] Active = " + std::to_string(activePlayerId.Value()), kTag);
}

void OnlineMainService::Update() {
  // A negative active player means no turn is running, so there is nothing to expire.
  if (!IsHost() || !chessTimer || activePlayerId.Value() < 0) return;
  if (!chessTimer->IsTimeOver(engine::Time::realtimeSinceStartupAsDouble())) return;
  engine::Log::Info("[TIMER] TIME OVER — IMMEDIATE FAIL", kTag);
  (void)activePlayerId.Set(-1);
  // Dropping the clock makes the next Update return early, so the time-out is announced once.
  chessTimer.reset();
  (void)CallClients(net::CallId::TimerEndClientRpc);
}

// The namespace must be named: a plain FormatTimer would find this method first and call itself
// without end.
std::string OnlineMainService::FormatTimer(float seconds) { return online::FormatTimer(seconds); }

}  // namespace online
