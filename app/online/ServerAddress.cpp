/*
 * Turns "HOST:PORT" text into an address and back, and settles which server the game talks to.
 * ChooseServer tries the given address, then a server this process already runs, then one
 * answering on loopback, and starts its own last. The server it starts is kept in a function-local
 * static, which RunsServicesInProcess reads.
 */
#include "app/online/ServerAddress.h"

#include <charconv>
#include <memory>

#include "engine/core/Log.h"
#include "platform/ServiceConnection.h"
#include "services/Server.h"

namespace app {
namespace {

std::unique_ptr<services::BackgroundServer>& InProcess() {
  static std::unique_ptr<services::BackgroundServer> server;
  return server;
}

}  // namespace

std::string ServerAddress::text() const {
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

base::Result<ServerAddress> ParseServerAddress(std::string_view text) {
  const auto bad = [&] { return base::Error{"the server is HOST:PORT, not \"" + std::string(text) + "\""}; };
  // The last colon splits off the port, so "[::1]:80" gives "[::1]" and "80".
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return bad();
  std::string_view host = text.substr(0, colon);
  const std::string_view portText = text.substr(colon + 1);
  if (host.starts_with('[')) {
    // Fewer than three characters means nothing stands between the brackets, as in "[]".
    if (!host.ends_with(']') || host.size() < 3) return bad();
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    return bad();  // an IPv6 host needs its brackets
  }
  if (host.empty()) return bad();
  unsigned port = 0;
  // Parsing stops at the first character that is no digit, so "8x" yields 8 with end before the x;
  // comparing end refuses it.
  const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  if (portText.empty() || error != std::errc{} || end != portText.data() + portText.size() || port < 1 ||
      port > 65535) {
    return bad();
  }
  return ServerAddress{std::string(host), static_cast<std::uint16_t>(port)};
}

base::Result<ServerAddress> ChooseServer(const std::optional<std::string>& given, std::uint16_t localPort) {
  if (given) return ParseServerAddress(*given);
  const ServerAddress local{"127.0.0.1", localPort};
  // Asked first, so a repeated choice needs no connection attempt and starts no second server.
  if (InProcess() && InProcess()->port() == localPort) return local;
  if (platform::ServiceConnection::Connect(local.host, local.port).ok()) return local;
  services::ServerOptions options;
  options.port = localPort;
  auto started = services::BackgroundServer::Start(options);
  if (!started.ok()) {
    // Another game may have started its own a moment ago: that one serves us too.
    if (platform::ServiceConnection::Connect(local.host, local.port).ok()) return local;
    return started.error();
  }
  engine::Log::Info("No online services answered on this machine; they run in this game on " + local.text());
  InProcess() = std::move(started).value();
  return local;
}

bool RunsServicesInProcess() { return InProcess() != nullptr; }

}  // namespace app
