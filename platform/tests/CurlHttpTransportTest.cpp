/*
 * Runs real curl transfers that end in failure and checks how CurlHttpTransport reports them.
 * Start returns an optional id and the outcome comes out of a later Poll, so the tests start
 * transfers, poll until enough have finished and compare ids where it matters which one ended. The
 * URLs name a local file or port 1 on the loopback address, so no outside server is needed.
 */
#include "platform/CurlHttpTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/tests/TempFolder.h"

namespace platform {
namespace {

// Polls until `count` transfers have been reported; the network moves in real time.
std::vector<HttpTransport::Finished> PollFor(HttpTransport& transport, size_t count) {
  std::vector<HttpTransport::Finished> all;
  // Gives up after 2000 rounds of 2 ms, about four seconds or more, and returns whatever has
  // arrived, so callers assert the size before they index.
  for (int round = 0; round < 2000 && all.size() < count; ++round) {
    for (auto& finished : transport.Poll()) all.push_back(std::move(finished));
    if (all.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return all;
}

HttpTransport::Request Get(std::string url) { return {"GET", std::move(url), {}, ""}; }

TEST(CurlHttpTransport, FilesOnTheMachineAreNeverRead) {
  testing::TempFolder folder;
  const auto secret = folder / "secret.txt";
  std::ofstream(secret) << "do not read";
  CurlHttpTransport transport;
  // Start still hands out an id for a file URL; the refusal arrives through Poll as a failure with
  // status 0 and no body.
  const auto id = transport.Start(Get("file://" + secret.string()));
  ASSERT_TRUE(id.has_value());
  const auto finished = PollFor(transport, 1);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].id, *id);
  EXPECT_FALSE(finished[0].outcome.failure.empty());
  EXPECT_EQ(finished[0].outcome.status, 0);
  EXPECT_EQ(finished[0].outcome.body, "");
}

TEST(CurlHttpTransport, RefusedConnectionEndsAsAFailureWithoutStatus) {
  CurlHttpTransport transport;
  // A port nobody listens on.
  ASSERT_TRUE(transport.Start({"POST", "http://127.0.0.1:1/", {{"Content-Type", "text/plain"}}, "x"}));
  const auto finished = PollFor(transport, 1);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished[0].outcome.failure.empty());
  EXPECT_EQ(finished[0].outcome.status, 0);
  EXPECT_EQ(finished[0].outcome.statusLine, "");
}

TEST(CurlHttpTransport, CancelledTransfersAreNeverReported) {
  CurlHttpTransport transport;
  const auto cancelled = transport.Start(Get("http://127.0.0.1:1/a"));
  const auto kept = transport.Start(Get("http://127.0.0.1:1/b"));
  ASSERT_TRUE(cancelled && kept);
  EXPECT_NE(*cancelled, *kept);
  transport.Cancel(*cancelled);
  transport.Cancel(*kept + 100);  // unknown: ignored
  const auto finished = PollFor(transport, 1);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].id, *kept);
  // Some 40 ms of further polling would catch a cancelled transfer that was merely reported late.
  for (int round = 0; round < 20; ++round) {
    EXPECT_TRUE(transport.Poll().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One still running when the transport goes away is dropped with it.
  EXPECT_TRUE(transport.Start(Get("http://127.0.0.1:1/c")));
}

}  // namespace
}  // namespace platform
