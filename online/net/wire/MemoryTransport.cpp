/*
 * Joins transports of one process by direct calls: each side of a connection keeps a link with the
 * peer's pointer and the peer's id for it, and events queue in the receiver's inbox until Poll.
 * The pointers are not owned, so ending a connection removes the link on both sides.
 */
#include "online/net/wire/MemoryTransport.h"

namespace online::net {

MemoryTransport::MemoryTransport(MemoryNetwork& network, std::string address)
    : network_(network), address_(std::move(address)) {}

// Leaves no pointer to this object in a peer's links or in the network's hosts.
MemoryTransport::~MemoryTransport() { Shutdown(); }

base::Status MemoryTransport::StartHost() {
  if (hosting_ || !links_.empty()) return base::Error{"the transport is already running"};
  if (network_.hosts_.contains(address_)) return base::Error{"a host already listens at " + address_};
  network_.hosts_[address_] = this;
  hosting_ = true;
  return {};
}

base::Status MemoryTransport::StartClient() {
  if (hosting_ || !links_.empty()) return base::Error{"the transport is already running"};
  const auto host = network_.hosts_.find(address_);
  if (host == network_.hosts_.end()) {
    // As a real connection attempt that nobody answers: it fails later, not here.
    Receive({TransportEvent::Type::Disconnected, nextConnection_, {}, DisconnectCause::ConnectionLost});
    return {};
  }
  const ConnectionId mine = nextConnection_++;
  // Each side numbers the connection itself: a host's third may be 3 there and 1 at its client.
  const ConnectionId theirs = host->second->Accept(*this, mine);
  links_[mine] = Link{host->second, theirs};
  Receive({TransportEvent::Type::Connected, mine, {}});
  return {};
}

ConnectionId MemoryTransport::Accept(MemoryTransport& client, ConnectionId clientConnection) {
  const ConnectionId id = nextConnection_++;
  links_[id] = Link{&client, clientConnection};
  Receive({TransportEvent::Type::Connected, id, {}});
  return id;
}

void MemoryTransport::Send(ConnectionId connection, std::span<const std::uint8_t> bytes) {
  const auto link = links_.find(connection);
  if (link == links_.end() || bytes.empty()) return;
  bytesSent_ += bytes.size();
  link->second.peer->Receive(
      {TransportEvent::Type::Data, link->second.peerConnection, {bytes.begin(), bytes.end()}});
}

void MemoryTransport::Disconnect(ConnectionId connection) {
  const auto link = links_.find(connection);
  if (link == links_.end()) return;
  // Copied because the erase destroys the entry. Forget does not call back, so just the peer hears
  // of the disconnect.
  const Link other = link->second;
  links_.erase(link);
  other.peer->Forget(other.peerConnection);
}

void MemoryTransport::Forget(ConnectionId connection) {
  if (links_.erase(connection) > 0) Receive({TransportEvent::Type::Disconnected, connection, {}});
}

void MemoryTransport::Fail() {
  while (!links_.empty()) {
    const ConnectionId mine = links_.begin()->first;
    Disconnect(mine);
    // Disconnect tells the peer alone, so this side's loss is queued here.
    Receive({TransportEvent::Type::Disconnected, mine, {}, DisconnectCause::ConnectionLost});
  }
}

void MemoryTransport::Shutdown() {
  while (!links_.empty()) Disconnect(links_.begin()->first);
  // A client holds the same address, and without this test its shutdown would unregister the host.
  if (hosting_) network_.hosts_.erase(address_);
  hosting_ = false;
  inbox_.clear();  // a later start begins afresh
}

// Leaves an empty inbox, so events queued while these are handled wait for the next Poll.
std::vector<TransportEvent> MemoryTransport::Poll() { return std::exchange(inbox_, {}); }

void MemoryTransport::Inject(ConnectionId connection, std::vector<std::uint8_t> bytes) {
  Receive({TransportEvent::Type::Data, connection, std::move(bytes)});
}

}  // namespace online::net
