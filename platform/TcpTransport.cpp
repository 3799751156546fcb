/*
 * Carries a two-player session through a relay server. Start launches a worker that signs in, then
 * allocates a relay or finds one to join, and goes on to read frames; with a RelayLink it goes
 * almost straight to reading. The worker turns what it hears into events under mutex_, and Poll
 * hands them to the caller. Poll must be called regularly, because it also sends the heartbeats
 * and notices a silent server. Shutdown ends the worker and has to run before another start.
 */
#include "platform/TcpTransport.h"

#include <algorithm>

#include "online/net/wire/Frame.h"

namespace platform {

namespace service = online::net::service;
using online::net::ConnectionId;
using online::net::TransportEvent;
using SteadyClock = std::chrono::steady_clock;

namespace {

// The time as a plain count, so that lastHeard_ can be an atomic integer; Poll rebuilds the time
// point from it with the same clock's duration.
std::int64_t Ticks() { return SteadyClock::now().time_since_epoch().count(); }

// The most of the layer's bytes one relay frame carries, after the target byte and both seals.
constexpr std::size_t kPiece =
    online::net::kMaxFramePayload - service::SecureChannel::kOverhead - 1 - service::RelayCipher::kOverhead;

}  // namespace

TcpTransport::~TcpTransport() { Shutdown(); }

base::Status TcpTransport::StartHost() { return Start(true); }
base::Status TcpTransport::StartClient() { return Start(false); }

base::Status TcpTransport::Start(bool host) {
  // A worker that has returned by itself is still joinable, so a start after a lost connection is
  // refused until Shutdown has joined it.
  if (worker_.joinable()) return base::Error{"the transport is already running"};
  // SetUp moves the connection out of the link, so a link serves one start and a second one is
  // refused here.
  if (link_ && (link_->host != host || !link_->connection))
    return base::Error{"the relay allocation is not for that"};
  stopping_ = false;
  {
    const std::lock_guard lock(mutex_);
    ended_ = false;
    reason_.clear();
  }
  myPeer_ = host ? service::kHostPeer : service::kJoinerPeer;
  lastHeard_ = Ticks();
  lastPing_ = lastLobbyBeat_ = SteadyClock::now();
  worker_ = std::thread([this, host] { Run(host); });
  return {};
}

void TcpTransport::Run(bool host) {
  if (const base::Status ready = SetUp(host); !ready.ok()) {
    // After a Shutdown the failure is only the worker being stopped, so it is not reported as a
    // loss.
    if (!stopping_) Lost(ready.error().message);
    return;
  }
  ReadLoop();
}

base::Status TcpTransport::SetUp(bool host) {
  if (link_) {
    const std::lock_guard lock(mutex_);
    if (stopping_) return base::Error{"stopped"};
    connection_ = std::exchange(link_->connection, nullptr);
    cipher_.emplace(link_->key);
    // A joiner's link is already in the host's allocation, so the peer counts as connected at
    // once. A host waits for the PeerConnected notice in ReadLoop.
    if (!host) {
      peerConnected_ = true;
      events_.push_back({TransportEvent::Type::Connected, kPeer, {}});
    }
    return {};
  }
  auto connected = ServiceConnection::Connect(options_.host, options_.port);
  if (!connected.ok()) return connected.error();
  std::shared_ptr<ServiceConnection> connection = std::move(connected).value();
  {
    const std::lock_guard lock(mutex_);
    // Shutdown sets stopping_ before it takes mutex_ to close connection_. So either this check
    // sees the flag, or Shutdown finds the connection stored below and closes it; otherwise its
    // join could wait on a connection nobody closes.
    if (stopping_) return base::Error{"stopped"};
    connection_ = connection;
  }
  lastHeard_ = Ticks();
  service::Request signIn;
  signIn.op = service::Op::SignIn;
  signIn.environment = "production";
  auto signedIn = connection->Call(signIn);
  if (!signedIn.ok()) return signedIn.error();
  if (signedIn.value().status != service::Status::Ok) return base::Error{"sign-in refused"};
  const service::Token token = signedIn.value().token;
  {
    const std::lock_guard lock(mutex_);
    token_ = token;
  }
  if (host) {
    service::Request allocate;
    allocate.op = service::Op::RelayAllocate;
    allocate.token = token;
    auto allocated = connection->Call(allocate);
    if (!allocated.ok()) return allocated.error();
    if (allocated.value().status != service::Status::Ok) return base::Error{allocated.value().error.str()};
    service::Request create;
    create.op = service::Op::LobbyCreate;
    create.token = token;
    create.name = online::net::FixedText(options_.lobbyName);
    create.relayCode = allocated.value().joinCode;
    auto created = connection->Call(create);
    if (!created.ok()) return created.error();
    const std::lock_guard lock(mutex_);
    cipher_.emplace(allocated.value().key);
    joinCode_ = allocated.value().joinCode.str();
    // A refused lobby entry does not fail the start. lobbyId_ stays 0, which turns off the lobby
    // heartbeats and the delete, and a joiner given the code can still come in.
    if (created.value().status == service::Status::Ok) lobbyId_ = created.value().lobbyId;
    return {};
  }
  std::string code = options_.joinCode;
  const auto giveUp = SteadyClock::now() + options_.findFor;
  // Skipped when the options carry a join code. Otherwise each round tries the first entry with
  // the right name and a relay code; if that join is refused, code stays empty and the lobby is
  // queried again after the pause.
  while (code.empty()) {
    service::Request query;
    query.op = service::Op::LobbyQuery;
    query.token = token;
    auto found = connection->Call(query);
    if (!found.ok()) return found.error();
    for (const service::LobbyEntry& entry : found.value().entries) {
      if (entry.name.view() != options_.lobbyName || entry.relayCode.empty()) continue;
      service::Request join;
      join.op = service::Op::LobbyJoin;
      join.token = token;
      join.lobbyId = entry.id;
      auto joined = connection->Call(join);
      if (!joined.ok()) return joined.error();
      if (joined.value().status == service::Status::Ok) code = entry.relayCode.str();
      break;
    }
    if (!code.empty()) break;
    if (stopping_ || SteadyClock::now() > giveUp) return base::Error{"no game to join was found"};
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // ReadLoop is not running yet, so the search itself must note that the server answered.
    // Without this, Poll would end a 30 s search after the default 10 s of silence.
    lastHeard_ = Ticks();
  }
  service::Request join;
  join.op = service::Op::RelayJoin;
  join.token = token;
  join.relayCode = online::net::FixedText(code);
  auto joined = connection->Call(join);
  if (!joined.ok()) return joined.error();
  if (joined.value().status != service::Status::Ok) return base::Error{joined.value().error.str()};
  // Cipher, flag and event change under one lock, so Send never sees a connected peer without a
  // cipher to seal with.
  const std::lock_guard lock(mutex_);
  cipher_.emplace(joined.value().key);
  peerConnected_ = true;
  events_.push_back({TransportEvent::Type::Connected, kPeer, {}});
  return {};
}

void TcpTransport::ReadLoop() {
  std::shared_ptr<ServiceConnection> connection;
  {
    const std::lock_guard lock(mutex_);
    connection = connection_;
  }
  while (!stopping_) {
    // Read blocks without mutex_ held, so Send and Poll can go on meanwhile. Shutdown counts on
    // Close to make a waiting Read return.
    auto received = connection->Read();
    if (!received.ok()) {
      if (!stopping_) Lost(received.error().message);
      return;
    }
    lastHeard_ = Ticks();
    const ServiceConnection::Received& r = received.value();
    if (r.kind == service::Kind::RelayDeliver && !r.payload.empty()) {
      const std::uint8_t source = r.payload[0];
      const std::lock_guard lock(mutex_);
      // The first byte names the sending peer and the rest is the sealed piece. Frames that bear
      // this side's own number, or come while no peer is connected, are dropped and counted along
      // with those that do not open.
      auto opened = cipher_->Open(source, std::span(r.payload).subspan(1));
      if (!opened || source == myPeer_ || !peerConnected_) {
        ++dropped_;
        continue;
      }
      events_.push_back({TransportEvent::Type::Data, kPeer, std::move(*opened)});
    } else if (r.kind == service::Kind::PeerNotice && r.payload.size() == 2) {
      const std::lock_guard lock(mutex_);
      const auto notice = static_cast<service::Notice>(r.payload[0]);
      // Only the host acts on this notice, since a joiner reported its peer in SetUp. After a peer
      // leaves, the connection stays up, so a later notice can connect a peer again.
      if (notice == service::Notice::PeerConnected && myPeer_ == service::kHostPeer && !peerConnected_) {
        peerConnected_ = true;
        events_.push_back({TransportEvent::Type::Connected, kPeer, {}});
      } else if (notice == service::Notice::PeerDisconnected && peerConnected_) {
        peerConnected_ = false;
        reason_ = "the other player left";
        events_.push_back({TransportEvent::Type::Disconnected, kPeer, {}});
      }
    }
    // Replies to the heartbeats, pongs: hearing them is all they are for.
  }
}

// Called by the worker and by Poll. The first reason stays: when Poll gives up on a silent server,
// the Read that then fails finds ended_ set and changes nothing. A host without a peer gets a
// reason but no event.
void TcpTransport::Lost(const std::string& reason) {
  const std::lock_guard lock(mutex_);
  if (ended_) return;
  ended_ = true;
  reason_ = reason;
  // A client whose start failed hears of it as a disconnect, as of a lost connection.
  if (peerConnected_ || myPeer_ == service::kJoinerPeer) {
    events_.push_back(
        {TransportEvent::Type::Disconnected, kPeer, {}, online::net::DisconnectCause::ConnectionLost});
  }
  peerConnected_ = false;
  if (connection_) connection_->Close();
}

void TcpTransport::Send(ConnectionId connection, std::span<const std::uint8_t> bytes) {
  std::shared_ptr<ServiceConnection> link;
  std::vector<std::vector<std::uint8_t>> frames;
  {
    const std::lock_guard lock(mutex_);
    if (connection != kPeer || !peerConnected_ || !connection_) return;
    link = connection_;
    const std::uint8_t target = myPeer_ == service::kHostPeer ? service::kJoinerPeer : service::kHostPeer;
    // Bytes longer than kPiece are cut up: 2 * kPiece + 1 bytes make three frames, which arrive as
    // three Data events, as nothing here joins them again. Empty input sends nothing. Sealing
    // stays under the lock because ReadLoop uses the same cipher; the writes come after it.
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      const auto piece = bytes.subspan(at, std::min(kPiece, bytes.size() - at));
      std::vector<std::uint8_t> payload{target};
      const std::vector<std::uint8_t> sealed = cipher_->Seal(myPeer_, piece);
      payload.insert(payload.end(), sealed.begin(), sealed.end());
      frames.push_back(std::move(payload));
    }
  }
  for (const auto& frame : frames) {
    if (!link->Send(service::Kind::RelaySend, frame).ok()) return;  // the reader hears of the loss
  }
}

// Fills in the token and does not wait for an answer; ReadLoop reads the reply and ignores it.
// Nothing is sent once ended_ is set.
void TcpTransport::Request(service::Request request) {
  std::shared_ptr<ServiceConnection> link;
  {
    const std::lock_guard lock(mutex_);
    if (!connection_ || ended_) return;
    link = connection_;
    request.token = token_;
  }
  (void)link->Send(service::Kind::Request, service::EncodeRequest(request));
}

void TcpTransport::Disconnect(ConnectionId connection) {
  if (connection != kPeer) return;
  // The relay has one peer: letting it go is leaving the allocation.
  Shutdown();
}

void TcpTransport::Shutdown() {
  std::uint64_t lobby = 0;
  {
    const std::lock_guard lock(mutex_);
    lobby = lobbyId_;
    // Cleared in the same lock as it is read, so a repeated Shutdown does not ask for the delete
    // again.
    lobbyId_ = 0;
  }
  if (lobby != 0) {
    service::Request remove;
    remove.op = service::Op::LobbyDelete;
    remove.lobbyId = lobby;
    Request(remove);
  }
  // Comes after the delete request, which needs the open connection, and before Close, so that the
  // worker takes its failed Read for a stop and not a loss.
  stopping_ = true;
  {
    const std::lock_guard lock(mutex_);
    if (connection_) connection_->Close();
  }
  // Joined without mutex_ held, because the worker may need the lock to finish.
  if (worker_.joinable()) worker_.join();
  const std::lock_guard lock(mutex_);
  connection_.reset();
  peerConnected_ = false;
  ended_ = true;
}

std::vector<TransportEvent> TcpTransport::Poll() {
  const auto now = SteadyClock::now();
  // The worker may store a newer time after now was taken. The difference is then negative and
  // does not count as silence.
  const auto heard = SteadyClock::time_point(SteadyClock::duration(lastHeard_.load()));
  bool running = false;
  {
    const std::lock_guard lock(mutex_);
    running = connection_ && !ended_;
  }
  if (running && now - heard > options_.silence) {
    // Queues the Disconnected event before events_ is taken below, so this same Poll returns it.
    Lost("the server has gone silent");
  } else if (running) {
    // The answers keep a quiet game alive: by default a ping goes out every 2 s against a silence
    // limit of 10 s.
    if (now - lastPing_ >= options_.heartbeat) {
      lastPing_ = now;
      std::shared_ptr<ServiceConnection> link;
      {
        const std::lock_guard lock(mutex_);
        link = connection_;
      }
      (void)link->Send(service::Kind::Ping, {});
    }
    if (now - lastLobbyBeat_ >= options_.lobbyHeartbeat) {
      lastLobbyBeat_ = now;
      std::uint64_t lobby = 0;
      {
        const std::lock_guard lock(mutex_);
        lobby = lobbyId_;
      }
      // Zero for a joiner, for a transport over a link and for a host whose entry was refused.
      if (lobby != 0) {
        service::Request beat;
        beat.op = service::Op::LobbyHeartbeat;
        beat.lobbyId = lobby;
        Request(beat);
      }
    }
  }
  const std::lock_guard lock(mutex_);
  return std::exchange(events_, {});
}

std::string TcpTransport::disconnectReason() const {
  const std::lock_guard lock(mutex_);
  return reason_;
}

std::string TcpTransport::joinCode() const {
  const std::lock_guard lock(mutex_);
  return joinCode_;
}

}  // namespace platform
