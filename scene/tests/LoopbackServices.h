#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Result.h"
#include "online/MatchmakingManager.h"
#include "platform/TcpOnlineServices.h"
#include "services/Server.h"

namespace scene::testing {

// The real services, quiet, on a free loopback port, with matchmaking's connections
// pointed at them; the test clears MatchmakingManager::MakeServices when it ends.
inline base::Result<std::unique_ptr<services::BackgroundServer>> StartLoopbackServices() {
  services::ServerOptions options;
  options.port = 0;
  options.log = [](const std::string&) {};
  auto started = services::BackgroundServer::Start(options);
  if (!started.ok()) return started;
  const std::uint16_t port = started.value()->port();
  online::MatchmakingManager::MakeServices = [port]() -> std::unique_ptr<platform::OnlineServices> {
    return std::make_unique<platform::TcpOnlineServices>("127.0.0.1", port);
  };
  return started;
}

}  // namespace scene::testing
