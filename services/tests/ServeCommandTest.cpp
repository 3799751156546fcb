/*
 * Checks how the server's command line becomes options, and that a start that fails turns into an
 * exit status and a message.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "services/ServeCommand.h"

namespace services {
namespace {

TEST(ServeCommand, ArgumentsSetThePortAndTheAddress) {
  const auto none = ParseServeArguments({});
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(none.value().bind, "127.0.0.1") << "only this machine unless told otherwise";
  EXPECT_EQ(none.value().port, online::net::service::kDefaultPort);
  // Port 0 is accepted here and leaves the choice of a free port to the system.
  const auto both = ParseServeArguments({"--bind", "0.0.0.0", "--port", "0"});
  ASSERT_TRUE(both.ok());
  EXPECT_EQ(both.value().bind, "0.0.0.0");
  EXPECT_EQ(both.value().port, 0);
  EXPECT_TRUE(none.value().redis.empty()) << "alone, the lobby is kept in memory";
  const auto shared = ParseServeArguments({"--redis", "10.0.0.5:6379", "--advertise", "10.0.0.7:27460"});
  ASSERT_TRUE(shared.ok());
  EXPECT_EQ(shared.value().redis, "10.0.0.5:6379");
  EXPECT_EQ(shared.value().advertise, "10.0.0.7:27460");
}

TEST(ServeCommand, BadArgumentsAreErrorsNamingThem) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // Each case pairs arguments with text the error must quote. 65536 is one past the largest port,
  // and "80x" shows that the whole word must be a number. "host:0" is refused for --redis although
  // --port takes 0, since nothing can be reached at port 0.
  for (const Case& c :
       {Case{{"--port", "65536"}, "65536"}, Case{{"--port", "-1"}, "-1"}, Case{{"--port", "80x"}, "80x"},
        Case{{"--port"}, "--port"}, Case{{"--bind", ""}, "address"}, Case{{"--verbose"}, "--verbose"},
        Case{{"--redis", "localhost"}, "localhost"}, Case{{"--redis", ":6379"}, ":6379"},
        Case{{"--redis", "host:0"}, "host:0"}, Case{{"--advertise", "nowhere"}, "nowhere"}}) {
    const auto parsed = ParseServeArguments(c.args);
    ASSERT_FALSE(parsed.ok()) << c.mentions;
    EXPECT_NE(parsed.error().message.find(c.mentions), std::string::npos) << parsed.error().message;
  }
}

TEST(ServeCommand, AnAddressThatCannotBeListenedOnIsExitOne) {
  std::ostringstream out, err;
  // Output goes to the streams passed in, so the test can read the message that comes with status
  // 1.
  EXPECT_EQ(RunServeCommand("zelvanor-server", {"--bind", "not-an-address"}, out, err), 1);
  EXPECT_NE(err.str().find("not-an-address"), std::string::npos);
}

}  // namespace
}  // namespace services
