#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/Result.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "online/net/wire/CallHandlers.h"
#include "online/net/wire/Frame.h"
#include "online/net/wire/Transport.h"

namespace online::net {

class Networked;

// The host/client layer of one world: its networked objects, their replicated values
// and remote calls, over a Transport. The host is client 0 and also a client of its
// own connection; joiners are numbered from 1 in the order they come.
//
// States: stopped -> (StartHost) hosting | (StartClient) joining -> connected
//         -> (Shutdown, or the host going away) stopped.
//
// In each frame of the world:
//   Input phase: calls the host made to itself, then everything the transport
//     delivered, are handled one at a time, completely, in arrival order: joins
//     (the host sends the new client every spawned object with its values, then
//     Ready), leaves, spawns, despawns, batches of values, remote calls.
//   EndOfFrame phase: the values the host changed in this frame go to every
//     client as one batch, then whatever was queued (spawns, despawns, calls), in
//     order; then a requested shutdown happens.
// A joiner takes every value of an object before any spawn callback runs, and counts
// as connected once all of them ran. Whatever a peer sends that the layer refuses
// (a bad frame, a call that does not decode, a call it may not make) is dropped and
// logged; after kMaxRefused of them the peer is disconnected.
class NetworkLayer final : public engine::WorldSystem {
 public:
  static constexpr int kMaxRefused = 5;

  explicit NetworkLayer(engine::World& world);
  ~NetworkLayer() override;

  void SetTransport(std::unique_ptr<Transport> transport);
  Transport* transport() const { return transport_.get(); }

  base::Status StartHost();
  base::Status StartClient();
  // Stops the connection at the end of the frame (at the next tick between frames),
  // after what was queued has gone out.
  void Shutdown();
  // Host: closes a joiner's connection; its leave is told at once.
  void DisconnectClient(ClientId client);

  bool IsListening() const { return role_ != Role::None; }
  bool IsHost() const { return role_ == Role::Host; }
  // There is no server without its own player: the host is the server.
  bool IsServer() const { return IsHost(); }
  bool IsClient() const { return role_ != Role::None; }
  // The host from its start, a joiner once it has every object.
  bool IsConnectedClient() const { return IsHost() || (role_ == Role::Client && ready_); }
  ClientId LocalClientId() const { return localId_; }
  // Why the last leave or stop happened: a joiner or the host went away, this peer's
  // own link failed, or this peer ended it (Shutdown, DisconnectClient).
  DisconnectCause LastDisconnectCause() const { return lastCause_; }
  // The host first, then the joiners in the order they came. A joiner knows the
  // host and itself.
  std::vector<ClientId> ConnectedClientsIds() const;

  // Both peers register the same templates under the same keys; the host spawns
  // copies of them and every client makes its own copy.
  void RegisterTemplate(std::string key, engine::GameObject& original);
  // Host: announces a copy of a registered template (or a scene object placed after
  // the start) to every client. It runs its spawn callback at once.
  base::Status Spawn(Networked& object);
  // Host: takes an object out of the connection; a template copy is destroyed.
  base::Status Despawn(Networked& object);
  Networked* FindSpawned(std::uint64_t id) const;

  // A client joined (on the host; the host itself at its start) or this joiner has
  // every object (on a joiner).
  engine::Event<ClientId> OnClientConnected;
  // A joiner left (on the host), or this joiner lost its connection (on the joiner).
  engine::Event<ClientId> OnClientDisconnected;
  // The connection stopped on this peer; true when it was the host.
  engine::Event<bool> OnStopped;

  void Tick(engine::FramePhase phase) override;

 private:
  friend class Networked;
  enum class Role { None, Host, Client };
  struct SpawnOf {
    std::uint64_t id;
  };
  using Outgoing =
      std::variant<std::vector<std::uint8_t>, SpawnOf>;  // a whole frame, or a spawn made at send
  struct Peer {
    ClientId id = 0;
    ConnectionId connection = 0;
    FrameDecoder decoder;
    int refused = 0;
    bool synced = false;  // has had its snapshot, so it takes value batches
    std::vector<Outgoing> outgoing;
  };
  struct LocalCall {
    std::uint64_t objectId;
    std::uint32_t callId;
    std::vector<std::uint8_t> arguments;
  };

  base::Status Start(Role role);
  base::Status SendCall(Networked& object, CallId id, bool toClients, std::vector<std::uint8_t> arguments);
  void Forget(Networked& object);

  // Between frames.
  void Receive();
  void RunLocalCalls();
  void HostEvent(const TransportEvent& event);
  void ClientEvent(const TransportEvent& event);
  void Join(ConnectionId connection);
  void Leave(ConnectionId connection);
  void HostFrame(ConnectionId connection, const Frame& frame);
  void ClientFrame(const Frame& frame);
  base::Status RunCall(const Frame& frame, ClientId sender, bool toClients);
  base::Status RunCall(Networked& object, std::uint32_t callId, std::span<const std::uint8_t> arguments,
                       ClientId sender);
  base::Status ClientSpawn(std::span<const std::uint8_t> payload);
  base::Status ClientDespawn(std::span<const std::uint8_t> payload);
  base::Status ClientValues(std::span<const std::uint8_t> payload);
  void ClientReady();
  void Refuse(ConnectionId connection, const std::string& reason);
  void RefuseFromHost(const std::string& reason);
  void LoseHost(const std::string& reason, DisconnectCause cause);

  // End of frame.
  void Flush();
  std::vector<std::uint8_t> ValuesBatch();
  std::vector<std::uint8_t> SpawnPayload(const Networked& object) const;
  void Queue(Peer& peer, FrameKind kind, std::span<const std::uint8_t> payload);
  void FlushPeer(Peer& peer);
  void SendNow(ConnectionId connection, const std::vector<std::uint8_t>& frame);

  void SpawnLocally(Networked& object, std::uint64_t id);
  void StopNow();
  Peer* FindPeer(ConnectionId connection);

  std::unique_ptr<Transport> transport_;
  Role role_ = Role::None;
  bool shutdownRequested_ = false;
  DisconnectCause lastCause_ = DisconnectCause::Requested;
  bool ready_ = false;
  ClientId localId_ = kHostClientId;
  ClientId nextClientId_ = 1;
  std::uint64_t nextObjectId_ = 1;
  std::map<std::uint64_t, engine::Ref<Networked>> spawned_;  // by id, which is spawn order
  std::map<std::string, engine::Ref<engine::GameObject>> templates_;
  std::map<ConnectionId, Peer> peers_;  // host: one per joiner
  std::vector<ConnectionId> joinOrder_;
  // Joiner: the connection to the host and its stream.
  ConnectionId hostConnection_ = 0;
  FrameDecoder hostDecoder_;
  int hostRefused_ = 0;
  std::vector<std::uint8_t> toHost_;  // framed calls waiting for the end of the frame
  std::vector<engine::Ref<Networked>> awaitingReady_;
  std::deque<LocalCall> localCalls_;
  std::vector<std::uint64_t> pendingSpawns_;  // spawned this frame: their values go with the spawn
};

}  // namespace online::net
