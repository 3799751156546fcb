/*
 * Runs one connection as host or client, copies the host's networked objects and their values to
 * the clients, and carries calls both ways. Tick() drives it: the Input phase runs the host's own
 * queued calls and then polls the transport, and the EndOfFrame phase sends what the frame
 * produced. Between the two, work for the wire only gathers in queues, one per peer on the host
 * and a single one on a client. spawned_ maps object ids to live objects, and both the value
 * batches and the calls find their target through it. A transport has to be set before either
 * start method, and a client needs its templates registered before spawns that name them arrive.
 */
#include "online/net/NetworkLayer.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "online/net/Networked.h"
#include "online/net/wire/CallFrame.h"
#include "online/net/wire/WireReader.h"
#include "online/net/wire/WireWriter.h"

namespace online::net {

namespace {

constexpr std::string_view kTag = "Net";
// These two values travel in the spawn frame as its origin byte, so host and client must agree on
// them.
constexpr std::uint8_t kSceneObject = 0;
constexpr std::uint8_t kTemplateCopy = 1;
// SpawnPayload() cuts a key to this many bytes and ClientSpawn() refuses a longer one. The client
// looks the key up as it arrives, so keys have to fit to be found.
constexpr std::size_t kMaxKeyBytes = 255;

void Info(const std::string& text) { engine::Log::Info(text, kTag); }
void Warn(const std::string& text) { engine::Log::Warning(text, kTag); }
// Logs the fault; a caller with nothing to return drops the status, the log line is the report.
base::Status Fail(const std::string& text) {
  engine::Log::Error(text, kTag);
  return base::Error{text};
}

// Falls back to the number, so an id that is in no table can still be named in a log line.
std::string CallName(std::uint32_t id) {
  const auto call = FindCall(id);
  return call ? std::string(call->name) : "call " + std::to_string(id);
}

std::string_view KindName(std::uint8_t kind) {
  switch (static_cast<FrameKind>(kind)) {
    case FrameKind::Welcome:
      return "welcome";
    case FrameKind::Spawn:
      return "spawn";
    case FrameKind::Ready:
      return "ready";
    case FrameKind::Despawn:
      return "despawn";
    case FrameKind::Values:
      return "values";
    case FrameKind::CallToHost:
      return "call to the host";
    case FrameKind::CallToClients:
      return "call to the clients";
  }
  return "unknown frame";
}

}  // namespace

NetworkLayer::NetworkLayer(engine::World& /*world*/) {}

// Only the transport is closed here: no despawn hooks run and OnStopped is not raised, unlike in
// StopNow().
NetworkLayer::~NetworkLayer() {
  if (transport_ && IsListening()) transport_->Shutdown();
}

// When the change is refused, the transport passed in is destroyed with the parameter and the
// running one stays in use.
void NetworkLayer::SetTransport(std::unique_ptr<Transport> transport) {
  if (IsListening()) {
    Fail("the transport cannot change while the connection runs").IgnoreError();
    return;
  }
  transport_ = std::move(transport);
}

// ---- starting and stopping

base::Status NetworkLayer::StartHost() { return Start(Role::Host); }
base::Status NetworkLayer::StartClient() { return Start(Role::Client); }

base::Status NetworkLayer::Start(Role role) {
  if (!transport_) return Fail("no transport to start on");
  if (IsListening()) return Fail("the connection already runs");
  const base::Status started = role == Role::Host ? transport_->StartHost() : transport_->StartClient();
  if (!started.ok()) return Fail("the transport did not start: " + started.error().message);
  // Set only after the transport has started, so a failed start leaves the role, the ids and the
  // counters as they were.
  role_ = role;
  shutdownRequested_ = false;
  ready_ = false;
  // On a client this is a placeholder until the welcome frame brings the real id.
  localId_ = kHostClientId;
  nextClientId_ = 1;
  hostRefused_ = 0;
  // A new decoder drops any partial frame left over from an earlier connection, which would
  // otherwise be joined to the first bytes of this one.
  hostDecoder_ = FrameDecoder{};
  if (role != Role::Host) {
    Info("connecting to the host");
    return {};
  }
  // The scene's own networked objects join with the host, in scene order.
  nextObjectId_ = 1;
  std::set<std::string> keys;
  std::vector<Networked*> started_objects;
  for (Networked* object : world().FindObjectsOfType<Networked>(true)) {
    // Template copies enter through Spawn() instead, and an object already spawned must not get a
    // second id.
    if (object->isTemplate_ || !object->templateKey_.empty() || object->spawned_) continue;
    // A client finds its scene object by NetKey() alone, so one key must mean one object. If the
    // first two objects found share a key, the first gets id 1, the second is skipped, and the
    // next accepted object gets id 2.
    if (!keys.insert(object->NetKey()).second) {
      Fail("two networked scene objects share the key " + object->NetKey() + "; the second stays out")
          .IgnoreError();
      continue;
    }
    SpawnLocally(*object, nextObjectId_++);
    started_objects.push_back(object);
  }
  Info("hosting with " + std::to_string(started_objects.size()) + " networked objects");
  // A second pass, so that each OnNetworkSpawn() already finds the other scene objects bound and
  // numbered.
  for (Networked* object : started_objects) object->OnNetworkSpawn();
  OnClientConnected.Raise(kHostClientId);
  return {};
}

// Only marks the request. Tick() does the stopping at its next Input or EndOfFrame phase, after a
// flush, so messages queued before this call still go out and the caller's objects are not torn
// down under it.
void NetworkLayer::Shutdown() {
  if (!IsListening()) return;
  shutdownRequested_ = true;
  lastCause_ = DisconnectCause::Requested;
}

void NetworkLayer::StopNow() {
  // Read before role_ is cleared, because the log line and OnStopped need the old role.
  const bool wasHost = IsHost();
  if (transport_) transport_->Shutdown();
  role_ = Role::None;
  shutdownRequested_ = false;
  ready_ = false;
  // The map is moved out first, so a despawn hook that looks at spawned_ finds it empty and cannot
  // disturb this loop.
  auto spawned = std::exchange(spawned_, {});
  // Walks backwards, so with ids 1, 2 and 3 in ascending order object 3 leaves first and the later
  // spawns go before the earlier ones.
  for (auto it = spawned.rbegin(); it != spawned.rend(); ++it) {
    Networked* object = it->second.Get();
    if (object == nullptr) continue;
    object->Unbind();
    object->OnNetworkDespawn();
    // Only copies of templates are destroyed; the scene's own objects stay in the scene.
    if (!object->templateKey_.empty()) engine::Destroy(object->gameObject());
  }
  peers_.clear();
  joinOrder_.clear();
  localCalls_.clear();
  toHost_.clear();
  awaitingReady_.clear();
  pendingSpawns_.clear();
  Info(wasHost ? "the host stopped" : "the client stopped");
  // Raised last, when the peers and all the queues are already empty, so a handler sees a finished
  // stop.
  OnStopped.Raise(wasHost);
}

void NetworkLayer::DisconnectClient(ClientId client) {
  if (!IsHost()) return;
  for (auto& [connection, peer] : peers_) {
    if (peer.id != client) continue;
    FlushPeer(peer);  // what was said to it before it is sent away still reaches it
    // Copied because Leave() erases the map entry that the loop variable refers to. For the same
    // reason the loop has to end right after it.
    const ConnectionId closing = connection;
    lastCause_ = DisconnectCause::Requested;
    transport_->Disconnect(closing);
    Leave(closing);
    return;
  }
}

// The host lists itself first and then its peers in the order they joined. A client knows only the
// host and itself. The at() lookup relies on joinOrder_ and peers_ changing together, as Join(),
// Leave() and StopNow() do.
std::vector<ClientId> NetworkLayer::ConnectedClientsIds() const {
  if (IsHost()) {
    std::vector<ClientId> ids{kHostClientId};
    for (const ConnectionId connection : joinOrder_) ids.push_back(peers_.at(connection).id);
    return ids;
  }
  if (IsConnectedClient()) return {kHostClientId, localId_};
  return {};
}

// ---- objects

void NetworkLayer::RegisterTemplate(std::string key, engine::GameObject& original) {
  for (Networked* object : original.GetComponents<Networked>()) {
    object->isTemplate_ = true;
    object->templateKey_ = key;
  }
  // The key is moved only here, after the loop has copied it into each component. Registering a
  // key again replaces the earlier original.
  templates_[std::move(key)] = &original;
}

void NetworkLayer::SpawnLocally(Networked& object, std::uint64_t id) {
  object.Bind();
  object.id_ = id;
  object.spawned_ = true;
  spawned_[id] = &object;
}

base::Status NetworkLayer::Spawn(Networked& object) {
  if (!IsHost()) return Fail("only the host spawns networked objects (" + object.NetKey() + ")");
  if (object.spawned_) return Fail(object.NetKey() + " is already spawned");
  if (object.isTemplate_) return Fail("a template is never spawned itself; spawn a copy of it");
  if (!object.templateKey_.empty() && !templates_.contains(object.templateKey_)) {
    return Fail("no template is registered as " + object.templateKey_);
  }
  const std::uint64_t id = nextObjectId_++;
  SpawnLocally(object, id);
  // Tells ValuesBatch() to leave this object out at the end of the frame, since the spawn frame
  // already carries its values.
  pendingSpawns_.push_back(id);
  // Only the id is queued. FlushPeer() builds the payload later, so values set after Spawn() in
  // the same frame still travel with it.
  for (auto& [connection, peer] : peers_) peer.outgoing.emplace_back(SpawnOf{id});
  // Runs after the spawn is queued, so a call to the clients sent from this hook stands behind the
  // spawn in each queue and finds its object there.
  object.OnNetworkSpawn();
  return {};
}

base::Status NetworkLayer::Despawn(Networked& object) {
  if (!IsHost()) return Fail("only the host despawns networked objects (" + object.NetKey() + ")");
  if (!object.spawned_) return Fail(object.NetKey() + " is not spawned");
  // Has to come before Destroy(), because it still unbinds the object and runs its despawn hook.
  Forget(object);
  if (!object.templateKey_.empty()) engine::Destroy(object.gameObject());
  return {};
}

// Shared by both roles; only the host tells its peers. The entry leaves spawned_ first, so during
// OnNetworkDespawn() the id no longer resolves. If the spawn is still queued from the same frame,
// FlushPeer() skips it and the client receives just the despawn, which it accepts.
void NetworkLayer::Forget(Networked& object) {
  const std::uint64_t id = object.id_;
  spawned_.erase(id);
  if (IsHost()) {
    WireWriter w;
    w.WritePackedUInt64(id);
    for (auto& [connection, peer] : peers_) Queue(peer, FrameKind::Despawn, w.bytes());
  }
  object.Unbind();
  object.OnNetworkDespawn();
}

// Returns null both for an unknown id and for an entry whose object is gone, so callers need only
// one check.
Networked* NetworkLayer::FindSpawned(std::uint64_t id) const {
  const auto it = spawned_.find(id);
  return it == spawned_.end() ? nullptr : it->second.Get();
}

// ---- calls

base::Status NetworkLayer::SendCall(Networked& object, CallId id, bool toClients,
                                    std::vector<std::uint8_t> arguments) {
  const auto raw = static_cast<std::uint32_t>(id);
  const auto call = FindCall(raw);
  if (!call) return Fail("call " + std::to_string(raw) + " is in no table");
  const std::string name(call->name);
  if (toClients != (call->route == CallRoute::HostToClients)) {
    return Fail(name + (toClients ? " does not run on the clients" : " does not run on the host"));
  }
  // A HostToHost call passes the check above when toClients is false, so this line is what keeps a
  // client from sending one. It also stops a client that tries to call the other clients.
  if (!IsHost() && call->route != CallRoute::ToHost) return Fail("only the host may send " + name);
  if (!IsListening()) return Fail(name + " not sent: no connection runs");
  const auto payload = EncodeCall({object.id_, raw, std::move(arguments)});
  // Checked before anything is queued, so an oversized call reaches neither the peers nor the
  // local list, and the client path below can use its encoded frame without testing it.
  if (payload.size() > kMaxFramePayload) return Fail(name + " is too long to send");
  if (IsHost()) {
    if (toClients) {
      for (auto& [connection, peer] : peers_) Queue(peer, FrameKind::CallToClients, payload);
    }
    // The host is a client of its own connection and its own host: the call runs here too.
    localCalls_.push_back({object.id_, raw, {payload.begin(), payload.end()}});
    return {};
  }
  // A client's calls are stored back to back as complete frames, and Flush() sends them as one
  // block.
  const auto frame = EncodeFrame(FrameKind::CallToHost, payload);
  toHost_.insert(toHost_.end(), frame->begin(), frame->end());
  return {};
}

void NetworkLayer::RunLocalCalls() {
  // The list is taken out first, so calls that a handler queues wait for the next Input phase. Two
  // calls that trigger each other therefore take turns over frames and do not hold up this one.
  auto calls = std::exchange(localCalls_, {});
  for (const LocalCall& call : calls) {
    if (!IsHost()) return;
    // Here arguments holds the whole encoded payload, as SendCall() stored it, so it is decoded
    // just like a call from the wire.
    const auto decoded = DecodeCall(call.arguments);
    Networked* object = FindSpawned(call.objectId);
    if (object == nullptr || !decoded.ok()) continue;  // despawned meanwhile
    if (const base::Status ran = RunCall(*object, call.callId, decoded.value().arguments, kHostClientId);
        !ran.ok()) {
      Fail("the host's own " + CallName(call.callId) + " failed: " + ran.error().message).IgnoreError();
    }
  }
}

// Runs a call that came over the wire. The route checks in SendCall() took place at the other end,
// so they are repeated here before the object is looked up.
base::Status NetworkLayer::RunCall(const Frame& frame, ClientId sender, bool toClients) {
  const auto decoded = DecodeCall(frame.payload);
  if (!decoded.ok()) return base::Error{"a call that does not decode: " + decoded.error().message};
  const CallFrame& call = decoded.value();
  const auto info = FindCall(call.callId);
  if (!info) return base::Error{"call " + std::to_string(call.callId) + " is in no table"};
  if (toClients && info->route != CallRoute::HostToClients) {
    return base::Error{std::string(info->name) + " does not run on the clients"};
  }
  if (!toClients && info->route == CallRoute::HostToClients) {
    return base::Error{"a client may not call " + std::string(info->name) + " on the clients"};
  }
  // The host's own calls of this kind go through RunLocalCalls(), which does not pass this way, so
  // one that arrives here came from a client.
  if (!toClients && info->route == CallRoute::HostToHost) {
    return base::Error{"only the host may send " + std::string(info->name)};
  }
  Networked* object = FindSpawned(call.objectId);
  if (object == nullptr) {
    return base::Error{std::string(info->name) + " for object " + std::to_string(call.objectId) +
                       ", which is not spawned"};
  }
  return RunCall(*object, call.callId, call.arguments, sender);
}

// Both the wire path and RunLocalCalls() end here. No route is checked at this point; that has to
// be done by the time it is called.
base::Status NetworkLayer::RunCall(Networked& object, std::uint32_t callId,
                                   std::span<const std::uint8_t> arguments, ClientId sender) {
  const CallHandlers::Raw* found = object.calls_.Find(callId);
  if (found == nullptr) return base::Error{object.NetKey() + " does not answer " + CallName(callId)};
  const CallHandlers::Raw handler = *found;  // the handler may re-declare the object's calls
  const base::Status ran = handler(CallContext{sender}, arguments);
  if (!ran.ok()) return base::Error{CallName(callId) + ": " + ran.error().message};
  return {};
}

// ---- between frames

void NetworkLayer::Tick(engine::FramePhase phase) {
  if (!IsListening()) return;
  if (phase == engine::FramePhase::Input) {
    if (shutdownRequested_) {  // asked for between frames
      Flush();
      StopNow();
      return;
    }
    // Objects destroyed without ever waking leave the connection here.
    for (auto it = spawned_.begin(); it != spawned_.end();) {
      if (it->second) {
        ++it;
        continue;
      }
      // Read before erase() removes the entry. The iterator that erase() returns is already the
      // next one, so this branch must not advance it again.
      const std::uint64_t id = it->first;
      it = spawned_.erase(it);
      if (IsHost()) {
        WireWriter w;
        w.WritePackedUInt64(id);
        for (auto& [connection, peer] : peers_) Queue(peer, FrameKind::Despawn, w.bytes());
      }
    }
    // Calls the host queued during the last frame run before new messages are taken in.
    RunLocalCalls();
    Receive();
  } else if (phase == engine::FramePhase::EndOfFrame) {
    Flush();
    // After the flush, so the last frame's messages are handed to the transport before it closes.
    if (shutdownRequested_) StopNow();
  }
}

void NetworkLayer::Receive() {
  if (!transport_) return;
  for (const TransportEvent& event : transport_->Poll()) {
    // Checked for each event, because handling one may stop the connection, and the rest of the
    // batch would then meet cleared state.
    if (!IsListening()) return;
    if (IsHost()) {
      HostEvent(event);
    } else {
      ClientEvent(event);
    }
  }
}

NetworkLayer::Peer* NetworkLayer::FindPeer(ConnectionId connection) {
  const auto it = peers_.find(connection);
  return it == peers_.end() ? nullptr : &it->second;
}

void NetworkLayer::HostEvent(const TransportEvent& event) {
  switch (event.type) {
    case TransportEvent::Type::Connected:
      Join(event.connection);
      return;
    case TransportEvent::Type::Disconnected:
      lastCause_ = event.cause;
      Leave(event.connection);
      return;
    case TransportEvent::Type::Data:
      break;
  }
  // The bytes are fed once and the loop below takes out the complete frames. If a block holds two
  // and a half frames, two are handled and the half stays in the decoder until more data arrives.
  if (Peer* peer = FindPeer(event.connection)) peer->decoder.Feed(event.bytes);
  for (;;) {
    Peer* peer = FindPeer(event.connection);  // a call may have sent it away
    if (peer == nullptr || !IsHost()) return;
    auto next = peer->decoder.Next();
    // A broken stream is not counted like a refused message: the client is disconnected at once.
    if (!next.ok()) {
      Warn("client " + std::to_string(peer->id) + " broke its stream (" + next.error().message +
           "); disconnecting it");
      DisconnectClient(peer->id);
      return;
    }
    if (!next.value()) return;
    HostFrame(event.connection, *next.value());
  }
}

// Queues a newcomer's whole start before the peer enters peers_. Client 1 joining while objects 1
// and 2 exist gets its welcome with id 1, spawns 1 and 2, then ready. The client depends on this
// order: it holds back the spawn hooks until ready arrives.
void NetworkLayer::Join(ConnectionId connection) {
  Peer peer;
  peer.id = nextClientId_++;
  peer.connection = connection;
  WireWriter welcome;
  welcome.WritePackedUInt64(peer.id);
  Queue(peer, FrameKind::Welcome, welcome.bytes());
  // Every object goes with its values as they are when the frame ends.
  for (const auto& [id, object] : spawned_) peer.outgoing.emplace_back(SpawnOf{id});
  Queue(peer, FrameKind::Ready, {});
  // Copied because the peer is moved into the map on the next line.
  const ClientId id = peer.id;
  peers_.emplace(connection, std::move(peer));
  joinOrder_.push_back(connection);
  Info("client " + std::to_string(id) + " joined");
  // Raised once the peer is in peers_, so objects spawned or calls sent by a handler reach the
  // newcomer too, behind its ready frame.
  OnClientConnected.Raise(id);
}

void NetworkLayer::Leave(ConnectionId connection) {
  const auto it = peers_.find(connection);
  // An unknown connection is ignored, so a late Disconnected event for a peer that
  // DisconnectClient() already removed does not raise the event twice.
  if (it == peers_.end()) return;
  const ClientId id = it->second.id;
  peers_.erase(it);
  std::erase(joinOrder_, connection);
  Info("client " + std::to_string(id) + " left");
  OnClientDisconnected.Raise(id);
}

void NetworkLayer::HostFrame(ConnectionId connection, const Frame& frame) {
  if (!IsFrameKind(frame.kind))
    return Refuse(connection, "an unknown frame kind " + std::to_string(frame.kind));
  if (static_cast<FrameKind>(frame.kind) != FrameKind::CallToHost) {
    // Spawns, values and calls to the clients are the host's alone.
    return Refuse(connection, "a client may not send a " + std::string(KindName(frame.kind)) + " frame");
  }
  // The sender's id comes from the connection and not from the frame. The lookup cannot fail here,
  // since HostEvent() found this peer just before.
  const ClientId sender = FindPeer(connection)->id;
  if (const base::Status ran = RunCall(frame, sender, false); !ran.ok())
    Refuse(connection, ran.error().message);
}

void NetworkLayer::Refuse(ConnectionId connection, const std::string& reason) {
  Peer* peer = FindPeer(connection);
  // The refused call may itself have disconnected its sender, and then there is nothing left to
  // count.
  if (peer == nullptr) return;
  Warn("dropped a message from client " + std::to_string(peer->id) + ": " + reason);
  // The count belongs to the peer and covers its whole connection. The refusal that brings it to
  // kMaxRefused is the one that disconnects.
  if (++peer->refused < kMaxRefused) return;
  Warn("client " + std::to_string(peer->id) + " keeps sending what the host refuses; disconnecting it");
  DisconnectClient(peer->id);
}

void NetworkLayer::ClientEvent(const TransportEvent& event) {
  switch (event.type) {
    case TransportEvent::Type::Connected:
      hostConnection_ = event.connection;
      return;
    case TransportEvent::Type::Disconnected:
      LoseHost(ready_ ? "the connection to the host was lost" : "the host could not be reached", event.cause);
      return;
    case TransportEvent::Type::Data:
      break;
  }
  if (event.connection != hostConnection_) return;
  hostDecoder_.Feed(event.bytes);
  // A handled frame can end in LoseHost() and so stop the connection, which is why the loop asks
  // again before each frame.
  while (IsListening()) {
    auto next = hostDecoder_.Next();
    if (!next.ok())
      return LoseHost("the host broke its stream (" + next.error().message + ")",
                      DisconnectCause::ConnectionLost);
    if (!next.value()) return;
    ClientFrame(*next.value());
  }
}

void NetworkLayer::LoseHost(const std::string& reason, DisconnectCause cause) {
  Warn(reason);
  // Set before the event is raised, so a handler can already read the cause.
  lastCause_ = cause;
  if (transport_) transport_->Disconnect(hostConnection_);
  OnClientDisconnected.Raise(localId_);
  // Stopping comes after the event, so handlers still find the spawned objects. The check skips a
  // second stop if the connection has ended by then.
  if (IsListening()) StopNow();
}

void NetworkLayer::ClientFrame(const Frame& frame) {
  base::Status handled;
  const std::span<const std::uint8_t> payload = frame.payload;
  // An unknown kind is turned into 0 to reach the default branch, so no frame kind may use the
  // value 0.
  switch (IsFrameKind(frame.kind) ? static_cast<FrameKind>(frame.kind) : FrameKind{0}) {
    case FrameKind::Welcome: {
      WireReader r(payload);
      const std::uint64_t id = r.ReadPackedUInt64();
      // The result is settled before localId_ is written, so a second or malformed welcome leaves
      // the id unchanged.
      handled = ready_ ? base::Status(base::Error{"a second welcome"}) : r.Finish();
      if (handled.ok()) localId_ = id;
      break;
    }
    case FrameKind::Spawn:
      handled = ClientSpawn(payload);
      break;
    case FrameKind::Ready:
      if (ready_ || !payload.empty()) {
        handled = base::Error{"a second or malformed ready"};
      } else {
        ClientReady();
      }
      break;
    case FrameKind::Despawn:
      handled = ClientDespawn(payload);
      break;
    case FrameKind::Values:
      handled = ClientValues(payload);
      break;
    case FrameKind::CallToClients:
      handled = RunCall(frame, kHostClientId, true);
      break;
    case FrameKind::CallToHost:
      handled = base::Error{"the host sent a call to the host"};
      break;
    default:
      handled = base::Error{"an unknown frame kind " + std::to_string(frame.kind)};
      break;
  }
  if (!handled.ok()) RefuseFromHost(handled.error().message);
}

void NetworkLayer::RefuseFromHost(const std::string& reason) {
  Warn("dropped a message from the host: " + reason);
  // Start() resets this count, so it covers one connection.
  if (++hostRefused_ >= kMaxRefused)
    LoseHost("the host keeps sending what this client refuses; leaving", DisconnectCause::ConnectionLost);
}

// Reads the fields in the order SpawnPayload() writes them: id, origin, key length, key, seven
// floats and then the values. A change on one side needs the same change on the other.
base::Status NetworkLayer::ClientSpawn(std::span<const std::uint8_t> payload) {
  WireReader r(payload);
  const std::uint64_t id = r.ReadPackedUInt64();
  const std::uint8_t origin = r.ReadByte();
  const std::uint64_t keyLength = r.ReadPackedUInt64();
  // Checked before ReadBytes(), so an oversized length is refused without being read.
  if (r.ok() && keyLength > kMaxKeyBytes) return base::Error{"a spawn key too long"};
  const auto keyBytes = r.ReadBytes(static_cast<std::size_t>(keyLength));
  const std::string key(keyBytes.begin(), keyBytes.end());
  // Entries 0 to 2 are the position and 3 to 6 the rotation. They are read for both origins to
  // keep the reader in step, but only a template copy is placed by them.
  float pose[7] = {};
  for (float& f : pose) f = r.ReadFloat();
  if (!r.ok()) return base::Error{"a spawn that does not decode: " + r.error()};
  if (spawned_.contains(id)) return base::Error{"object " + std::to_string(id) + " is spawned already"};

  Networked* object = nullptr;
  engine::GameObject* copy = nullptr;
  if (origin == kSceneObject) {
    for (Networked* candidate : world().FindObjectsOfType<Networked>(true)) {
      if (!candidate->isTemplate_ && candidate->templateKey_.empty() && !candidate->spawned_ &&
          candidate->NetKey() == key) {
        object = candidate;
        break;
      }
    }
    if (object == nullptr) return base::Error{"no networked scene object " + key};
  } else if (origin == kTemplateCopy) {
    const auto found = templates_.find(key);
    if (found == templates_.end() || !found->second) return base::Error{"no template " + key};
    copy = &world().Instantiate(*found->second, engine::Vector3{pose[0], pose[1], pose[2]},
                                engine::Quaternion{pose[3], pose[4], pose[5], pose[6]});
    copy->SetActive(true);
    object = copy->GetComponent<Networked>();
  } else {
    return base::Error{"a spawn of unknown origin " + std::to_string(origin)};
  }
  // Only the template branch can get here with null, as the scene branch has already returned, so
  // copy is set.
  if (object == nullptr) {
    engine::Destroy(copy);
    return base::Error{"template " + key + " has no networked component"};
  }
  object->Bind();
  // Values are first read into a staging place and applied only when the whole payload has
  // decoded, so a bad spawn changes none of them.
  for (ReplicatedBase* value : object->values_) value->ReadStaged(r);
  if (const base::Status read = r.Finish(); !read.ok()) {
    if (copy != nullptr) engine::Destroy(copy);
    return base::Error{"the values of " + key + " do not decode: " + read.error().message};
  }
  // No change notices are sent here, unlike in ClientValues(); the object meets its starting
  // values in OnNetworkSpawn().
  for (ReplicatedBase* value : object->values_) value->ApplyStaged();
  object->id_ = id;
  object->spawned_ = true;
  spawned_[id] = object;
  if (ready_) {
    object->OnNetworkSpawn();
  } else {
    awaitingReady_.emplace_back(object);  // after every value of every object is in
  }
  return {};
}

base::Status NetworkLayer::ClientDespawn(std::span<const std::uint8_t> payload) {
  WireReader r(payload);
  const std::uint64_t id = r.ReadPackedUInt64();
  if (const base::Status read = r.Finish(); !read.ok()) return read;
  Networked* object = FindSpawned(id);
  // Counts as handled and not as a refusal, because the host also sends the despawn of an object
  // whose spawn it skipped in the same frame.
  if (object == nullptr) return {};  // already gone here
  Forget(*object);
  if (!object->templateKey_.empty()) engine::Destroy(object->gameObject());
  return {};
}

void NetworkLayer::ClientReady() {
  // Set before the hooks run, so a spawn handled from now on runs its hook at once and does not
  // join the waiting list.
  ready_ = true;
  auto waiting = std::exchange(awaitingReady_, {});
  for (const engine::Ref<Networked>& object : waiting) {
    if (object) object->OnNetworkSpawn();
  }
  Info("connected as client " + std::to_string(localId_));
  OnClientConnected.Raise(localId_);
}

base::Status NetworkLayer::ClientValues(std::span<const std::uint8_t> payload) {
  WireReader r(payload);
  const std::uint64_t count = r.ReadPackedUInt64();
  // Each entry is taken to need at least three bytes, one each for id, index and value. With 10
  // bytes left at most 3 entries fit, so a count of 4 is refused before the loop starts.
  if (r.ok() && count > r.remaining() / 3) return base::Error{"more values announced than the batch holds"};
  struct Entry {
    std::uint64_t id;
    std::uint64_t index;
    ReplicatedBase* value;
  };
  // Nothing is applied while entries are being read, so an error in the last one leaves the
  // earlier ones unapplied too.
  std::vector<Entry> entries;
  std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
  for (std::uint64_t i = 0; i < count && r.ok(); ++i) {
    const std::uint64_t id = r.ReadPackedUInt64();
    const std::uint64_t index = r.ReadPackedUInt64();
    if (!r.ok()) break;
    Networked* object = FindSpawned(id);
    if (object == nullptr)
      return base::Error{"values for object " + std::to_string(id) + ", which is not spawned"};
    if (index >= object->values_.size())
      return base::Error{"no value " + std::to_string(index) + " in " + object->NetKey()};
    if (!seen.insert({id, index}).second) return base::Error{"one value twice in a batch"};
    ReplicatedBase* value = object->values_[static_cast<std::size_t>(index)];
    value->ReadStaged(r);
    entries.push_back({id, index, value});
  }
  if (const base::Status read = r.Finish(); !read.ok())
    return base::Error{"a batch that does not decode: " + read.error().message};
  // Every value first, then the notices, in the order the objects declared them.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::pair(a.id, a.index) < std::pair(b.id, b.index);
  });
  std::vector<ReplicatedBase*> changed;
  for (const Entry& entry : entries) {
    if (entry.value->ApplyStaged()) changed.push_back(entry.value);
  }
  // By now the whole batch is applied, so a handler that reads another value from it sees the new
  // one.
  for (ReplicatedBase* value : changed) value->NotifyApplied();
  return {};
}

// ---- end of frame

void NetworkLayer::Queue(Peer& peer, FrameKind kind, std::span<const std::uint8_t> payload) {
  // Encoded at once, so the payload is fixed at the moment of queuing, unlike a spawn. A frame
  // that is too long is logged and dropped for this peer.
  auto frame = EncodeFrame(kind, payload);
  if (!frame) {
    Fail("a " + std::string(KindName(static_cast<std::uint8_t>(kind))) + " frame too long to send")
        .IgnoreError();
    return;
  }
  peer.outgoing.emplace_back(std::move(*frame));
}

void NetworkLayer::SendNow(ConnectionId connection, const std::vector<std::uint8_t>& frame) {
  transport_->Send(connection, frame);
}

void NetworkLayer::FlushPeer(Peer& peer) {
  // The queue is emptied before sending and walked in order, so spawns, calls and despawns arrive
  // in the order they were made.
  for (const Outgoing& item : std::exchange(peer.outgoing, {})) {
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&item)) {
      SendNow(peer.connection, *bytes);
      continue;
    }
    const Networked* object = FindSpawned(std::get<SpawnOf>(item).id);
    if (object == nullptr) continue;  // despawned in the same frame; its despawn follows
    const auto frame = EncodeFrame(FrameKind::Spawn, SpawnPayload(*object));
    if (frame) {
      SendNow(peer.connection, *frame);
    } else {
      Fail(object->NetKey() + " has too many values to spawn").IgnoreError();
    }
  }
  // From now on the peer knows the objects, so Flush() may send it value batches.
  peer.synced = true;
}

void NetworkLayer::Flush() {
  if (!transport_ || !IsListening()) return;
  if (!IsHost()) {
    if (!toHost_.empty()) SendNow(hostConnection_, std::exchange(toHost_, {}));
    return;
  }
  // Built even when there are no peers, because building it also clears the dirty flags.
  const std::vector<std::uint8_t> batch = ValuesBatch();
  pendingSpawns_.clear();
  for (auto& [connection, peer] : peers_) {
    // The batch goes ahead of the peer's queue, so a call from this frame arrives after the values
    // changed in it. A peer not yet synced is passed over: it has no objects for the batch to
    // name, and its spawns carry the current values.
    if (peer.synced && !batch.empty()) {
      if (const auto frame = EncodeFrame(FrameKind::Values, batch)) {
        SendNow(connection, *frame);
      } else {
        Fail("one frame changed more values than fit in a frame").IgnoreError();
      }
    }
    FlushPeer(peer);
  }
}

// Collects the changed values once for all peers. It clears the flags as it goes, so a second call
// in the same frame would miss them.
std::vector<std::uint8_t> NetworkLayer::ValuesBatch() {
  WireWriter entries;
  std::uint64_t count = 0;
  for (const auto& [id, ref] : spawned_) {
    Networked* object = ref.Get();
    if (object == nullptr) continue;
    const bool justSpawned =
        std::find(pendingSpawns_.begin(), pendingSpawns_.end(), id) != pendingSpawns_.end();
    for (std::size_t index = 0; index < object->values_.size(); ++index) {
      ReplicatedBase* value = object->values_[index];
      if (!value->dirty_) continue;
      // Cleared for new objects as well. If object 5 is spawned and changed in one frame, its
      // value goes out in the spawn and is not sent again in the next frame.
      value->dirty_ = false;
      if (justSpawned) continue;  // its spawn carries the value
      entries.WritePackedUInt64(id);
      entries.WritePackedUInt64(index);
      value->WriteValue(entries);
      ++count;
    }
  }
  if (count == 0) return {};
  // The count has to come first but is known only after the entries are written, hence the second
  // writer.
  WireWriter batch;
  batch.WritePackedUInt64(count);
  batch.WriteBytes(entries.bytes());
  return batch.Take();
}

std::vector<std::uint8_t> NetworkLayer::SpawnPayload(const Networked& object) const {
  WireWriter w;
  w.WritePackedUInt64(object.id_);
  const bool copy = !object.templateKey_.empty();
  w.WriteByte(copy ? kTemplateCopy : kSceneObject);
  const std::string& key = copy ? object.templateKey_ : object.NetKey();
  const std::string_view kept = std::string_view(key).substr(0, kMaxKeyBytes);
  w.WritePackedUInt64(kept.size());
  w.WriteBytes({reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()});
  const engine::Vector3 position = object.transform().position();
  const engine::Quaternion rotation = object.transform().rotation();
  for (const float f : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w}) {
    w.WriteFloat(f);
  }
  // All values are written, dirty or not, and without an index. Both ends must therefore hold the
  // same values in the same order.
  for (const ReplicatedBase* value : object.values_) value->WriteValue(w);
  return w.Take();
}

}  // namespace online::net
