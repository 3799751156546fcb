#pragma once

#include <cstdint>
#include <map>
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
  ServiceCore(Store& store, std::string environment, Now now, Log log);

  base::Result<std::vector<Outbound>> HandleRequest(SessionId session, std::span<const std::uint8_t> payload);
  base::Result<Outbound> HandleRelay(SessionId session, std::span<const std::uint8_t> payload);
  std::vector<Outbound> SessionClosed(SessionId session);

  RelayBook& relay() { return relay_; }
  LobbyBook& lobby() { return lobby_; }

 private:
  online::net::service::Reply SignIn(const online::net::service::Request& request);
  online::net::service::Reply Serve(SessionId session, std::uint64_t player,
                                    const online::net::service::Request& request,
                                    std::vector<Outbound>& notices);

  Store& store_;
  std::string environment_;
  Now now_;
  Log log_;
  LobbyBook lobby_;
  RelayBook relay_;
  // The player each connection signed in as; one connection speaks for one player.
  std::map<SessionId, std::uint64_t> players_;
};

}  // namespace services
