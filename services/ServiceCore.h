#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "services/LobbyBook.h"
#include "services/Outbound.h"
#include "services/RelayBook.h"
#include "services/Store.h"

namespace services {

// What the services do with what a connection sends, apart from sockets: sign-in,
// the lobby and the relay, on one thread. An error means the connection sent what
// no client of ours would (a malformed request, relay data out of place): the
// caller closes that connection only. A refused request is a reply, not an error.
class ServiceCore {
 public:
  // Hands a relay join to the server that holds the code's allocation: the request as
  // the joiner sent it, to be answered from there.
  using RemoteJoin = std::function<void(SessionId session, const std::string& server,
                                        std::span<const std::uint8_t> request)>;

  ServiceCore(Store& store, std::string environment, Now now, Log log);

  // Several relay servers sharing one store: `self` is how the others reach this one.
  void ShareRelays(std::string self, RemoteJoin remoteJoin);
  // The joiner's relay session on the other server ended (or never began).
  void RemoteRelayEnded(SessionId session) { remoteMembers_.erase(session); }

  base::Result<std::vector<Outbound>> HandleRequest(SessionId session, std::span<const std::uint8_t> payload);
  base::Result<Outbound> HandleRelay(SessionId session, std::span<const std::uint8_t> payload);
  std::vector<Outbound> SessionClosed(SessionId session);

  RelayBook& relay() { return relay_; }
  LobbyBook& lobby() { return lobby_; }

 private:
  online::net::service::Reply SignIn(const online::net::service::Request& request);
  // Nothing when the request went on to another server, which answers it.
  std::optional<online::net::service::Reply> Serve(SessionId session, std::uint64_t player,
                                                   const online::net::service::Request& request,
                                                   std::span<const std::uint8_t> payload,
                                                   std::vector<Outbound>& notices);
  online::net::service::Reply Allocate(SessionId session, const online::net::service::Request& request);
  std::optional<online::net::service::Reply> JoinRelay(SessionId session, std::uint64_t player,
                                                       const online::net::service::Request& request,
                                                       std::span<const std::uint8_t> payload,
                                                       std::vector<Outbound>& notices);

  Store& store_;
  std::string environment_;
  Now now_;
  Log log_;
  LobbyBook lobby_;
  RelayBook relay_;
  // The player each connection signed in as; one connection speaks for one player.
  std::map<SessionId, std::uint64_t> players_;
  std::string self_;
  RemoteJoin remoteJoin_;
  // Connections whose relay runs through another server.
  std::set<SessionId> remoteMembers_;
};

}  // namespace services
