// zelvanor-server: the online services on their own.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "services/Server.h"

int main(int argc, char** argv) {
  services::ServerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      const long port = std::strtol(argv[++i], nullptr, 10);
      if (port < 0 || port > 65535) {
        std::cerr << "zelvanor-server: --port takes a number from 0 to 65535\n";
        return 2;
      }
      options.port = static_cast<std::uint16_t>(port);
    } else if (arg == "--bind" && hasValue) {
      options.bind = argv[++i];
    } else {
      std::cerr << "usage: zelvanor-server [--port P] [--bind ADDR]\n";
      return 2;
    }
  }
  services::Server server(options);
  if (const base::Status listening = server.Listen(); !listening.ok()) {
    std::cerr << "zelvanor-server: " << listening.error().message << "\n";
    return 1;
  }
  std::cout << "zelvanor-server: listening on " << options.bind << ":" << server.port() << std::endl;
  server.Run();
  return 0;
}
