#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/net/wire/SecureChannel.h"
#include "online/net/wire/ServiceProtocol.h"
#include "online/net/wire/Transport.h"
#include "platform/ServiceConnection.h"

namespace platform {

// Where the game finds the online services, and how it meets its peer there.
struct TcpTransportOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = online::net::service::kDefaultPort;
  // The host's lobby entry; a joiner without a code takes the oldest open entry.
  std::string lobbyName = "Network test";
  std::string joinCode;
  std::chrono::milliseconds heartbeat{2000};
  std::chrono::milliseconds silence{10000};  // this long without a word from the server: disconnected
  std::chrono::milliseconds lobbyHeartbeat{20000};
  std::chrono::milliseconds findFor{30000};  // how long a joiner looks for an entry
};

// A relay allocation already made (or joined) on a connection of its own, with the
// allocation's key: the transport only carries the layer's bytes over it.
struct RelayLink {
  std::shared_ptr<ServiceConnection> connection;
  online::net::service::RelayKey key{};
  bool host = true;
};

// The layer's transport over TCP through the services' relay: one connection to the
// server, read by a thread of its own into a locked queue that Poll drains on the
// main thread. The host allocates a relay and lists it in the lobby; a client finds
// it there (or is given its code) and joins it. Both seal what they send with the
// allocation's key. The peer on the other side is always connection 1.
class TcpTransport final : public online::net::Transport {
 public:
  static constexpr online::net::ConnectionId kPeer = 1;

  explicit TcpTransport(TcpTransportOptions options) : options_(std::move(options)) {}
  // Over an allocation made elsewhere: no sign-in, no lobby, starts only in the link's role.
  TcpTransport(RelayLink link, TcpTransportOptions options)
      : options_(std::move(options)), link_(std::move(link)) {}
  ~TcpTransport() override;

  base::Status StartHost() override;
  base::Status StartClient() override;
  void Send(online::net::ConnectionId connection, std::span<const std::uint8_t> bytes) override;
  void Disconnect(online::net::ConnectionId connection) override;
  void Shutdown() override;
  std::vector<online::net::TransportEvent> Poll() override;

  // Why the peer went: "the other player left" or what broke this side's connection.
  std::string disconnectReason() const;
  // The host's join code, once the relay is allocated.
  std::string joinCode() const;
  // Frames from the peer that did not open with the allocation's key, and were dropped.
  std::size_t droppedFrames() const { return dropped_; }

 private:
  base::Status Start(bool host);
  void Run(bool host);
  base::Status SetUp(bool host);
  void ReadLoop();
  void Push(online::net::TransportEvent event);
  void Lost(const std::string& reason);
  void Request(online::net::service::Request request);

  TcpTransportOptions options_;
  std::optional<RelayLink> link_;
  std::thread worker_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::int64_t> lastHeard_{0};
  std::atomic<std::size_t> dropped_{0};
  std::chrono::steady_clock::time_point lastPing_{};
  std::chrono::steady_clock::time_point lastLobbyBeat_{};

  mutable std::mutex mutex_;  // guards everything below
  std::shared_ptr<ServiceConnection> connection_;
  std::optional<online::net::service::RelayCipher> cipher_;
  std::uint8_t myPeer_ = online::net::service::kHostPeer;
  bool peerConnected_ = false;
  bool ended_ = false;
  online::net::service::Token token_{};
  std::uint64_t lobbyId_ = 0;
  std::string joinCode_;
  std::string reason_;
  std::vector<online::net::TransportEvent> events_;
};

}  // namespace platform
