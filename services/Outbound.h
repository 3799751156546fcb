#pragma once

#include <cstdint>
#include <vector>

#include "online/net/wire/ServiceProtocol.h"

namespace services {

// A connection to the server as the services number it.
using SessionId = std::uint64_t;

// A frame the services send to one connection, before it is sealed for it.
struct Outbound {
  SessionId to = 0;
  online::net::service::Kind kind = online::net::service::Kind::Reply;
  std::vector<std::uint8_t> payload;
};

}  // namespace services
