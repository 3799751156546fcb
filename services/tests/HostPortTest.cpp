/*
 * Runs HostPort::Parse over a table of texts, checking host and port where a split is expected and
 * only the refusal elsewhere.
 */
#include <gtest/gtest.h>

#include "services/HostPort.h"

namespace services {
namespace {

TEST(HostPort, SplitsAtTheLastColonAndRefusesWhatIsNotOne) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    std::uint16_t port;
  };
  // "::1:6379" shows that the last colon decides, leaving "::1" as host. Ports 1 and 65535 are the
  // accepted ends of the range, 0 and 65536 their refused neighbours.
  for (const Case& c :
       {Case{"127.0.0.1:27460", true, "127.0.0.1", 27460}, Case{"redis.lan:1", true, "redis.lan", 1},
        Case{"10.0.0.7:65535", true, "10.0.0.7", 65535}, Case{"::1:6379", true, "::1", 6379},
        Case{"localhost", false, "", 0}, Case{":6379", false, "", 0}, Case{"host:", false, "", 0},
        Case{"host:0", false, "", 0}, Case{"host:65536", false, "", 0}, Case{"host:-1", false, "", 0},
        Case{"host:80x", false, "", 0}, Case{"host: 80", false, "", 0}}) {
    const auto parsed = HostPort::Parse(c.text);
    ASSERT_EQ(parsed.ok(), c.ok) << c.text;
    // A refused row has no value to compare.
    if (!c.ok) continue;
    EXPECT_EQ(parsed.value().host, c.host) << c.text;
    EXPECT_EQ(parsed.value().port, c.port) << c.text;
  }
}

}  // namespace
}  // namespace services
