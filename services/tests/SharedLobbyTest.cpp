/*
 * Runs two servers in the background over one Redis process and plays a host and a joiner through
 * them over TCP on the local machine. SetUp starts Redis before the servers, because each server
 * is given its address, and Through then yields client options for the port of either server. The
 * tests poll both transports in turn, pile up the events in hostEvents and joinerEvents, and judge
 * by what has gathered there. Log lines from both servers go into one list under a mutex.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/ServiceConnection.h"
#include "platform/TcpTransport.h"
#include "services/Server.h"
#include "services/tests/RedisProcess.h"

namespace services {
namespace {

namespace service = online::net::service;
using online::net::TransportEvent;
using platform::ServiceConnection;
using platform::TcpTransport;
using namespace std::chrono_literals;

// Two relay servers sharing one Redis, as a game that outgrows one machine runs
// them; each test has a Redis of its own.
class SharedLobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A non-empty text is the reason Redis cannot be used here. GTEST_SKIP leaves SetUp and the
    // test body does not run, so the null redis and servers are not touched.
    if (const std::string missing = testing::RedisProcess::Missing(); !missing.empty())
      GTEST_SKIP() << missing;
    redis = testing::RedisProcess::Start();
    ASSERT_NE(redis, nullptr) << "redis-server did not start";
    for (auto& server : servers) server = Start();
  }

  std::unique_ptr<BackgroundServer> Start() {
    ServerOptions options;
    // Port 0 lets the system pick a free port, so two servers fit on one machine; port() tells
    // which one it was.
    options.port = 0;
    options.redis = redis->address();
    options.log = [this](const std::string& line) {
      const std::lock_guard lock(logMutex);
      logLines.push_back(line);
    };
    return BackgroundServer::Start(options).value();
  }

  // `server` is 0 or 1, the index into `servers`.
  platform::TcpTransportOptions Through(int server) const {
    platform::TcpTransportOptions options;
    options.port = servers[static_cast<std::size_t>(server)]->port();
    return options;
  }

  // Searches everything logged since the test began, by either server, so a hit tells neither
  // which server wrote the line nor when.
  bool Logged(const std::string& part) {
    const std::lock_guard lock(logMutex);
    for (const auto& line : logLines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Returns when `done` holds or after ten seconds, without saying which, so callers check the
  // condition again afterwards. Both sides are polled even when only one is waited for, and events
  // are appended, so an earlier one still counts later.
  template <class Done>
  static void PollUntil(TcpTransport& a, std::vector<TransportEvent>& aEvents, TcpTransport& b,
                        std::vector<TransportEvent>& bEvents, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      for (auto& e : a.Poll()) aEvents.push_back(std::move(e));
      for (auto& e : b.Poll()) bEvents.push_back(std::move(e));
      std::this_thread::sleep_for(2ms);
    }
  }
  static bool Has(const std::vector<TransportEvent>& events, TransportEvent::Type type) {
    for (const auto& e : events) {
      if (e.type == type) return true;
    }
    return false;
  }
  // Joins the data in order of arrival, so the checks do not depend on how the traffic was split
  // into events.
  static std::vector<std::uint8_t> Bytes(const std::vector<TransportEvent>& events) {
    std::vector<std::uint8_t> bytes;
    for (const auto& e : events) {
      if (e.type == TransportEvent::Type::Data) bytes.insert(bytes.end(), e.bytes.begin(), e.bytes.end());
    }
    return bytes;
  }

  // Host through the first server, joiner through the second, both connected.
  void Meet(TcpTransport& host, TcpTransport& joiner) {
    // ASSERT returns from this helper only: the failure is recorded, but the calling test goes on
    // to its next line.
    ASSERT_TRUE(host.StartHost().ok());
    ASSERT_TRUE(joiner.StartClient().ok());
    PollUntil(host, hostEvents, joiner, joinerEvents, [&] {
      return Has(hostEvents, TransportEvent::Type::Connected) &&
             Has(joinerEvents, TransportEvent::Type::Connected);
    });
    ASSERT_TRUE(Has(hostEvents, TransportEvent::Type::Connected));
    ASSERT_TRUE(Has(joinerEvents, TransportEvent::Type::Connected));
  }

  // A round of the match's traffic: each side sends, each hears all of it.
  void Exchange(TcpTransport& host, TcpTransport& joiner, std::uint8_t round) {
    // Events pile up over the rounds, so each round counts from what was there before: the host
    // goes from 0 to 2 bytes in the first and from 2 to 4 in the second, the joiner from 0 to 3
    // and from 3 to 6.
    const std::size_t hostHad = Bytes(hostEvents).size();
    const std::size_t joinerHad = Bytes(joinerEvents).size();
    host.Send(TcpTransport::kPeer, std::vector<std::uint8_t>{round, 1, 2});
    joiner.Send(TcpTransport::kPeer, std::vector<std::uint8_t>{round, 3});
    PollUntil(host, hostEvents, joiner, joinerEvents, [&] {
      // Each side waits for the length of what the other sent. Equality is meant: a surplus byte
      // lets the wait run out and fails the asserts below.
      return Bytes(hostEvents).size() == hostHad + 2 && Bytes(joinerEvents).size() == joinerHad + 3;
    });
    ASSERT_EQ(Bytes(hostEvents).size(), hostHad + 2);
    ASSERT_EQ(Bytes(joinerEvents).size(), joinerHad + 3);
    // The last byte tells the directions apart: the joiner's message ends in 3 and the host's in
    // 2.
    EXPECT_EQ(Bytes(hostEvents).back(), 3);
    EXPECT_EQ(Bytes(joinerEvents).back(), 2);
  }

  // A refusal is still a reply and comes back for the caller to check; value() is for calls that
  // must get an answer.
  static service::Reply Ask(ServiceConnection& connection, service::Request request) {
    return connection.Call(request).value();
  }

  // The log outlives the servers that write to it.
  std::mutex logMutex;
  std::vector<std::string> logLines;
  std::unique_ptr<testing::RedisProcess> redis;
  // Declared after `redis` so that the servers are destroyed first, while their store can still be
  // there.
  std::array<std::unique_ptr<BackgroundServer>, 2> servers;
  std::vector<TransportEvent> hostEvents, joinerEvents;
};

TEST_F(SharedLobbyTest, ARoomMadeThroughOneServerIsJoinedThroughTheOtherAndAMatchPlaysThrough) {
  TcpTransport host(Through(0));
  TcpTransport joiner(Through(1));  // finds the host's entry in the shared lobby
  Meet(host, joiner);
  for (std::uint8_t round = 1; round <= 5; ++round) Exchange(host, joiner, round);
  // The joiner came in through the second server, so this line must name the port of the first,
  // which holds the host's relay.
  EXPECT_TRUE(Logged("goes on to 127.0.0.1:" + std::to_string(servers[0]->port())));

  joiner.Shutdown();
  PollUntil(host, hostEvents, joiner, joinerEvents,
            [&] { return Has(hostEvents, TransportEvent::Type::Disconnected); });
  ASSERT_TRUE(Has(hostEvents, TransportEvent::Type::Disconnected));
  EXPECT_EQ(host.disconnectReason(), "the other player left");
}

TEST_F(SharedLobbyTest, AJoinCodeWorksThroughEitherServerAndTheHostLeavingReachesTheJoiner) {
  TcpTransport host(Through(0));
  ASSERT_TRUE(host.StartHost().ok());
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  // The code is not expected right after StartHost, so the host is polled until it has one.
  // PollUntil takes two transports, and the joiner cannot exist before the code does.
  while (host.joinCode().empty() && std::chrono::steady_clock::now() < giveUp) {
    for (auto& e : host.Poll()) hostEvents.push_back(std::move(e));
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_FALSE(host.joinCode().empty());
  platform::TcpTransportOptions byCode = Through(1);
  byCode.joinCode = host.joinCode();
  TcpTransport joiner(byCode);
  ASSERT_TRUE(joiner.StartClient().ok());
  // The same wait as in Meet, which cannot be used here because it would start the host a second
  // time.
  PollUntil(host, hostEvents, joiner, joinerEvents, [&] {
    return Has(hostEvents, TransportEvent::Type::Connected) &&
           Has(joinerEvents, TransportEvent::Type::Connected);
  });
  ASSERT_TRUE(Has(hostEvents, TransportEvent::Type::Connected));
  ASSERT_TRUE(Has(joinerEvents, TransportEvent::Type::Connected));
  Exchange(host, joiner, 1);

  host.Shutdown();
  PollUntil(host, hostEvents, joiner, joinerEvents,
            [&] { return Has(joinerEvents, TransportEvent::Type::Disconnected); });
  ASSERT_TRUE(Has(joinerEvents, TransportEvent::Type::Disconnected));
  EXPECT_EQ(joiner.disconnectReason(), "the other player left");
}

TEST_F(SharedLobbyTest, WithoutRedisNewRoomsAreRefusedTheMatchesHeldGoOnAndAllRecoversWhenItIsBack) {
  TcpTransport host(Through(0));
  TcpTransport joiner(Through(1));
  Meet(host, joiner);
  Exchange(host, joiner, 1);

  // A separate connection to the first server, signed in while Redis still runs, so that the
  // refusals below cannot be put down to a lack of token.
  auto other = ServiceConnection::Connect("127.0.0.1", servers[0]->port()).value();
  service::Request signIn;
  signIn.op = service::Op::SignIn;
  signIn.environment = "production";
  const service::Token token = Ask(*other, signIn).token;

  redis->Kill();
  // The match was set up before the store went away, and its traffic has to pass without it.
  for (std::uint8_t round = 2; round <= 4; ++round) Exchange(host, joiner, round);

  service::Request create;
  create.op = service::Op::LobbyCreate;
  create.token = token;
  create.name = "Later";
  create.maxPlayers = 2;
  service::Request allocate;
  allocate.op = service::Op::RelayAllocate;
  allocate.token = token;
  // Creating and allocating carry the token and signing in needs none, yet all three get the same
  // answer: a refusal in words, with the connection left usable.
  for (const service::Request& refused : {create, allocate, signIn}) {
    const service::Reply reply = Ask(*other, refused);
    EXPECT_EQ(reply.status, service::Status::Refused);
    EXPECT_EQ(reply.error.str(), "services busy; try again");
  }
  EXPECT_TRUE(Logged("lobby store lost: "));
  Exchange(host, joiner, 5);

  ASSERT_TRUE(redis->Restart());        // empty: a Redis that lost its data
  std::this_thread::sleep_for(1200ms);  // past the pause between attempts
  // The restarted store is empty, so the player signs in anew instead of counting on the earlier
  // token.
  const service::Token fresh = Ask(*other, signIn).token;
  create.token = fresh;
  EXPECT_EQ(Ask(*other, create).status, service::Status::Ok);
  EXPECT_TRUE(Logged("lobby store back"));
  // The match from before the loss still runs, on the same two transports, after the store has
  // gone and come back.
  Exchange(host, joiner, 6);
}

}  // namespace
}  // namespace services
