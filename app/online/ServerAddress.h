#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace app {

// Where the online services answer.
struct ServerAddress {
  std::string host;
  std::uint16_t port = 0;
  std::string text() const;
};

// "HOST:PORT", with an IPv6 host in brackets ("[::1]:27460"); the port from 1 to 65535.
base::Result<ServerAddress> ParseServerAddress(std::string_view text);

// The services the game meets other players through: the address given, else this
// machine on the default port. Nothing answering there, the same services start
// inside this game on loopback (and stay until it quits), so two games on one
// machine meet with no set-up; an address given is used as it is.
base::Result<ServerAddress> ChooseServer(const std::optional<std::string>& given, std::uint16_t localPort);

// Whether this game runs the services itself (after ChooseServer started them).
bool RunsServicesInProcess();

}  // namespace app
