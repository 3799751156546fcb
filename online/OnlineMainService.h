#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "online/net/Networked.h"
#include "online/rules/BlockOffers.h"
#include "online/rules/ChessTimer.h"
#include "online/rules/PlayerMeta.h"
#include "online/rules/RelayedLines.h"

namespace board {
class MainService;
class Node;
}  // namespace board

namespace online {

// Keeps the two boards of an online match in step. One networked object in the
// scene, spawned with each connection. The host owns the match state (the shared
// level number, both clocks and whose runs, the block answer); the peers exchange
// their player cards at spawn; every line a peer draws goes to the host, which
// relays it to both; the other peer replays it when its opponent's seat comes to
// move. Both peers run the rules themselves: pieces and money never travel.
//
// Whatever a peer sends is checked before it touches this peer's state:
//   - a card that does not decode ends the connection; odd fields take defaults
//   - a relayed line is judged when it comes to be replayed: it must be the
//     opponent's and open on this board; the queue of waiting lines is bounded
//   - only the defender answers a block offer, once per offer
//   - the level must be 100..999, clocks finite and within the round's time
// A peer that breaks a rule of the match is a fault: OnPeerFault tells the match,
// which ends as a lost connection of that peer, and the connection is closed.
//
// Steps on a peer: not spawned -> spawned (cards exchanged; the host draws the
// level) -> the match: lines relayed and replayed, offers answered, the host's clock
// charged at each turn end -> despawned (the connection ended).
class OnlineMainService : public net::Networked {
 public:
  static inline OnlineMainService* Instance = nullptr;
  static constexpr int kMinLevel = 100;
  static constexpr int kMaxLevel = 999;

  engine::Ref<board::MainService> mainService;

  net::Replicated<std::int32_t> level{0};
  net::Replicated<bool> opponentMakeChooseOnBlock{false};
  net::Replicated<float> p0Time{240.0f};
  net::Replicated<float> p1Time{240.0f};
  net::Replicated<std::int32_t> activePlayerId{-1};
  net::Replicated<bool> buildLineInProgress{false};
  net::Replicated<bool> moveBlocked{false};

  std::map<std::uint64_t, PlayerMeta> metas;
  bool isRemoteMove = false;
  std::optional<ChessTimer> chessTimer;
  bool OpponentIsBot = false;

  // A rule of the match was broken by the other peer (the reason is logged).
  engine::Event<std::string> OnPeerFault;
  // The host's clock ran out for the side it names (LastActivePlayer).
  engine::Event<> OnTimerEnd;

  // ---- the board's and the screens' readers
  // The shared level number; 0 while none valid was received.
  int GetLevel() const;
  int GetMaxGoldStreak() const;
  std::string GetOpponentNick() const;
  std::string GetOpponentCountry() const;
  std::string GetOpponentChessPos() const;
  int GetOpponentElo() const;
  int GetOpponentTotalPoints() const;
  // This peer's own card's loadout, as the opponent's board deals it.
  std::string GetMyChessPos() const;
  PlayerMeta BuildMyMeta() const;
  void SetMainService(board::MainService* board);

  // ---- the connection
  bool IsConnected() const;
  net::ClientId OpponentClientId() const;
  bool Faulted() const { return faulted_; }

  // ---- lines
  bool HasRelayedLine() const { return !lines_.Empty(); }
  std::size_t RelayedLineCount() const { return lines_.Size(); }
  // The opponent's seat takes its next line: judged now, then drawn for the opponent.
  // False when there is none to draw (an illegal one is a fault).
  bool ReplayNextLine();

  // ---- block offers
  // A piece landed on a Divide or Steal on this board; the number of the offer.
  int OpenBlockOffer(bool localPlayerMoves);
  std::optional<bool> BlockAnswer(int offer) const { return offers_.AnswerFor(offer); }
  void RequestBlockMove(bool block);
  void ResetChooseBlockServerRpc();
  const BlockOffers& Offers() const { return offers_; }

  // ---- the clock (the host's; other peers do nothing)
  void InitMatchTimer(int firstPlayerId);
  void EndTurnServer();
  // The connection player whose clock ran last (0 host, 1 joiner, -1 none yet).
  int LastActivePlayer() const { return lastActive_; }
  static std::string FormatTimer(float seconds);

  // A peer broke a rule: logged, told once, and the connection is closed.
  void Fault(const std::string& reason);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void DeclareReplicated(std::vector<net::ReplicatedBase*>& values) override;
  void DeclareCalls(net::CallHandlers& calls) override;
  void OnNetworkSpawn() override;
  void OnNetworkDespawn() override;

 private:
  const PlayerMeta* OpponentCard() const;
  float RoundTime() const;
  void OnLineBuilt(board::Node* a, board::Node* b);
  void OnClientCard(net::ClientId sender, std::span<const std::uint8_t> bytes);
  void OnHostCard(std::span<const std::uint8_t> bytes);
  void OnRelayedLine(board::HexCoord a, board::HexCoord b, std::uint64_t sender);
  void OnBlockAnswer(net::ClientId sender, bool block);
  void OnBlockReset(net::ClientId sender);
  void SyncTimer();
  void CheckLevel();
  engine::Routine AnimateRemote(board::Node* a, board::Node* b);

  RelayedLines lines_;
  BlockOffers offers_;
  int lastActive_ = -1;
  bool faulted_ = false;
  bool cardTaken_ = false;
  engine::EventToken lineToken_ = 0;
};

}  // namespace online
