/*
 * Turns command-line words into ServerOptions and runs one Server on them until it stops. Parsing
 * opens no socket, so a bad word ends with exit code 2 before a Server exists. One setting comes
 * from the environment instead of the arguments. Listen has to succeed before the address is
 * printed, and Run then blocks the calling thread.
 */
#include "services/ServeCommand.h"

#include <charconv>
#include <cstdlib>

#include "services/HostPort.h"
#include "services/RedisStore.h"

namespace services {

base::Result<ServerOptions> ParseServeArguments(const std::vector<std::string>& args) {
  ServerOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word != "--port" && word != "--bind" && word != "--redis" && word != "--advertise") {
      return base::Error{"unknown argument \"" + word + "\""};
    }
    if (i + 1 >= args.size()) return base::Error{word + " wants a value"};
    const std::string& value = args[++i];
    if (word == "--bind") {
      if (value.empty()) return base::Error{"--bind wants an address"};
      options.bind = value;
      continue;
    }
    if (word == "--redis") {
      // Parsed here only to report a bad address early; the options keep the text, which the
      // Server parses again for itself.
      if (const auto redis = RedisStore::ParseAddress(value); !redis.ok()) return redis.error();
      options.redis = value;
      continue;
    }
    if (word == "--advertise") {
      if (!HostPort::Parse(value).ok())
        return base::Error{"--advertise wants HOST:PORT, not \"" + value + "\""};
      options.advertise = value;
      continue;
    }
    unsigned port = 0;
    // The whole value must be digits: "80x" stops before its end and "-1" does not parse as
    // unsigned. The range test has to come before the cast, which would turn 70000 into 4464.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
    if (value.empty() || error != std::errc{} || end != value.data() + value.size() || port > 65535) {
      return base::Error{"--port wants a number from 0 (any free port) to 65535, not \"" + value + "\""};
    }
    options.port = static_cast<std::uint16_t>(port);
  }
  return options;
}

int RunServeCommand(std::string_view program, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
  const auto options = ParseServeArguments(args);
  if (!options.ok()) {
    err << program << ": " << options.error().message << "\nusage: " << program
        << " [--port P] [--bind ADDR] [--redis HOST:PORT [--advertise HOST:PORT]]\n";
    return 2;
  }
  ServerOptions serving = options.value();
  if (const char* times = std::getenv("ZELVANOR_RELAY_TIMES"); times != nullptr) serving.relayTimes = times;
  Server server(serving);
  if (const base::Status listening = server.Listen(); !listening.ok()) {
    err << program << ": " << listening.error().message << "\n";
    return 1;
  }
  // The port is asked of the server because `--port 0` leaves the choice to the system. The
  // std::endl below flushes the line before Run blocks.
  out << program << ": listening on " << options.value().bind << ":" << server.port();
  if (!options.value().redis.empty()) out << ", lobby in Redis at " << options.value().redis;
  out << std::endl;
  server.Run();
  return 0;
}

}  // namespace services
