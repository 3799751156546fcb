/*
 * Checks address parsing against a table of good and bad texts, and the choice of server against
 * real loopback sockets. The choice tests share the process-wide server that ChooseServer keeps,
 * so once one of them has started it, it is still there for tests that run later in the same
 * process.
 */
#include <gtest/gtest.h>

#include "app/online/ServerAddress.h"
#include "platform/ServiceConnection.h"
#include "services/Server.h"

namespace app {
namespace {

TEST(ServerAddresses, HostAndPortAreReadAndBadOnesRefused) {
  struct Case {
    const char* text;
    const char* host;  // nullptr: refused
    std::uint16_t port;
  };
  for (const Case& c :
       {Case{"127.0.0.1:27460", "127.0.0.1", 27460}, Case{"game.example.org:1", "game.example.org", 1},
        Case{"[::1]:65535", "::1", 65535}, Case{"host", nullptr, 0}, Case{"host:", nullptr, 0},
        Case{":80", nullptr, 0}, Case{"host:0", nullptr, 0}, Case{"host:65536", nullptr, 0},
        Case{"host:8x", nullptr, 0}, Case{"::1:80", nullptr, 0}, Case{"[::1:80", nullptr, 0},
        Case{"[]:80", nullptr, 0}}) {
    const auto parsed = ParseServerAddress(c.text);
    if (c.host == nullptr) {
      EXPECT_FALSE(parsed.ok()) << c.text;
      continue;
    }
    ASSERT_TRUE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.value().host, c.host);
    EXPECT_EQ(parsed.value().port, c.port);
    // Writing the address out again must give the text that was read, brackets included.
    EXPECT_EQ(parsed.value().text(), c.text);
  }
}

// A loopback port nothing listens on (just freed by a server that had it).
std::uint16_t FreePort() {
  services::ServerOptions options;
  // Port 0 lets the system pick a free port, which is read back after Listen.
  options.port = 0;
  services::Server probe(options);
  EXPECT_TRUE(probe.Listen().ok());
  return probe.port();
}

TEST(ServerChoice, WithNothingAnsweringTheGameRunsTheServicesItselfOnce) {
  const std::uint16_t port = FreePort();
  // The rest of the test means something only if the port is really silent at the start.
  ASSERT_FALSE(platform::ServiceConnection::Connect("127.0.0.1", port).ok());
  const auto first = ChooseServer(std::nullopt, port);
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_EQ(first.value().text(), "127.0.0.1:" + std::to_string(port));
  EXPECT_TRUE(RunsServicesInProcess());
  EXPECT_TRUE(platform::ServiceConnection::Connect("127.0.0.1", port).ok()) << "the services answer now";
  EXPECT_TRUE(ChooseServer(std::nullopt, port).ok()) << "and a second choice uses them";
}

TEST(ServerChoice, AGivenServerIsUsedAsItIs) {
  // The local port 1 plays no part here, since a given address is returned before any local server
  // is looked for.
  const auto chosen = ChooseServer(std::string("10.1.2.3:4000"), 1);
  ASSERT_TRUE(chosen.ok());
  EXPECT_EQ(chosen.value().text(), "10.1.2.3:4000");
  // A given text that cannot be parsed is an error and does not fall back to the local server.
  EXPECT_FALSE(ChooseServer(std::string("nowhere"), 1).ok());
}

}  // namespace
}  // namespace app
