#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"

namespace online::net {

// One open connection as the transport numbers it. A client's one connection is
// to the host; a host has one per joined client.
using ConnectionId = std::uint64_t;

// Why a connection ended, as far as this side can tell: the peer went away (the
// other side closed it, or the relay said the other player left), this side's own
// link failed, or this side closed it.
enum class DisconnectCause : std::uint8_t { PeerLeft, ConnectionLost, Requested };

// What happened on the wire since the last poll.
struct TransportEvent {
  enum class Type { Connected, Data, Disconnected };
  Type type = Type::Data;
  ConnectionId connection = 0;
  // Data: bytes exactly as the peer sent them, in order, in pieces of any size.
  std::vector<std::uint8_t> bytes;
  // Disconnected: who ended it.
  DisconnectCause cause = DisconnectCause::PeerLeft;
};

// How the networking layer reaches the other peers: a byte stream per connection,
// reliable and in order. The layer frames, checks and dispatches what arrives; a
// transport only moves bytes, stamps them with the connection they came on (a
// peer cannot claim another's), and opens and closes connections. Everything is
// called on the main thread; a transport that works on a thread of its own hands
// its events over in Poll.
class Transport {
 public:
  virtual ~Transport() = default;

  // Start accepting clients, with whatever address the transport was set up for.
  virtual base::Status StartHost() = 0;
  // Start connecting to the host; Connected follows (or Disconnected, if it fails).
  virtual base::Status StartClient() = 0;
  virtual void Send(ConnectionId connection, std::span<const std::uint8_t> bytes) = 0;
  // Closes one connection; its peer sees Disconnected, this side sees nothing more of it.
  virtual void Disconnect(ConnectionId connection) = 0;
  // Closes every connection and stops accepting.
  virtual void Shutdown() = 0;
  // The events since the last call, oldest first.
  virtual std::vector<TransportEvent> Poll() = 0;
};

}  // namespace online::net
