#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online/net/wire/Transport.h"

namespace online::net {

class MemoryTransport;

// Where in-memory transports of one process find each other: a host listens under
// a name, clients connect to it by that name. It must outlive its transports' use.
class MemoryNetwork {
 public:
  MemoryNetwork() = default;
  MemoryNetwork(const MemoryNetwork&) = delete;
  MemoryNetwork& operator=(const MemoryNetwork&) = delete;

 private:
  friend class MemoryTransport;
  std::map<std::string, MemoryTransport*> hosts_;
};

// A transport within one process, for tests and for two worlds side by side. Bytes
// sent now arrive at the other side's next Poll, in order; a test can also inject any
// bytes as if a connection had sent them, or cut a connection.
class MemoryTransport final : public Transport {
 public:
  MemoryTransport(MemoryNetwork& network, std::string address);
  ~MemoryTransport() override;

  base::Status StartHost() override;
  base::Status StartClient() override;
  void Send(ConnectionId connection, std::span<const std::uint8_t> bytes) override;
  void Disconnect(ConnectionId connection) override;
  void Shutdown() override;
  std::vector<TransportEvent> Poll() override;

  // Bytes that arrive on `connection` at the next Poll, as though its peer sent them.
  void Inject(ConnectionId connection, std::vector<std::uint8_t> bytes);
  // This side's link breaks: it hears its connections lost, its peers hear it leave.
  void Fail();
  // Everything sent so far on every connection, for tests that read the wire.
  std::size_t bytesSent() const { return bytesSent_; }
  bool IsConnected(ConnectionId connection) const { return links_.contains(connection); }

 private:
  struct Link {
    MemoryTransport* peer = nullptr;
    ConnectionId peerConnection = 0;
  };
  void Receive(TransportEvent event) { inbox_.push_back(std::move(event)); }
  ConnectionId Accept(MemoryTransport& client, ConnectionId clientConnection);
  void Forget(ConnectionId connection);

  MemoryNetwork& network_;
  std::string address_;
  bool hosting_ = false;
  ConnectionId nextConnection_ = 1;
  std::map<ConnectionId, Link> links_;
  std::vector<TransportEvent> inbox_;
  std::size_t bytesSent_ = 0;
};

}  // namespace online::net
