#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace services {

// A server's address as the command line and the store write it: "HOST:PORT", the
// port from 1 to 65535 (the last colon splits, the host is not looked up here).
struct HostPort {
  std::string host;
  std::uint16_t port = 0;

  static base::Result<HostPort> Parse(std::string_view text);
};

}  // namespace services
