/*
 * Runs a real server on loopback and drives it at three depths. TcpTransport goes the whole way as
 * a player does: it meets its peer, then relays sealed bytes. ServiceConnection sends single
 * requests and frames by hand, and a bare socket sends bytes before any key exchange. SetUp starts
 * the server, and a test needing other options calls Start again before it connects anyone. The
 * server logs while the test runs, so tests take logMutex before they read the lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "online/net/wire/Frame.h"
#include "platform/ServiceConnection.h"
#include "platform/TcpTransport.h"
#include "services/Server.h"

namespace services {
namespace {

namespace service = online::net::service;
using online::net::TransportEvent;
using platform::ServiceConnection;
using platform::TcpTransport;
using namespace std::chrono_literals;

// A server on a free loopback port, its log kept for the test.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(10s); }

  // Replaces any server already running, which ends its connections, and since the port may
  // change, clients must be made after this call. silence is how long a client may say nothing
  // before it is cut off; relayTimes is where relay timings are written, if given.
  void Start(Clock::duration silence, std::string relayTimes = "") {
    ServerOptions options;
    // Port 0 lets the system pick a free port, so test runs side by side don't collide;
    // server->port() tells which one it was.
    options.port = 0;
    options.silence = silence;
    options.relayTimes = std::move(relayTimes);
    options.log = [this](const std::string& line) {
      const std::lock_guard lock(logMutex);
      logLines.push_back(line);
    };
    // Stops the old server before the new one starts. Assignment alone would build the new one
    // first and leave both running for a while.
    server.reset();
    server = BackgroundServer::Start(options).value();
  }

  std::unique_ptr<ServiceConnection> Connect() {
    return ServiceConnection::Connect("127.0.0.1", server->port()).value();
  }

  // Signs in and hands back the token that each later request on the connection has to carry.
  static service::Token SignIn(ServiceConnection& connection) {
    service::Request request;
    request.op = service::Op::SignIn;
    request.environment = "production";
    return connection.Call(request).value().token;
  }

  platform::TcpTransportOptions Options() const {
    platform::TcpTransportOptions options;
    options.port = server->port();
    return options;
  }

  // Polls both until `done` holds (or a few seconds pass), keeping every event.
  template <class Done>
  void PollUntil(TcpTransport& a, std::vector<TransportEvent>& aEvents, TcpTransport& b,
                 std::vector<TransportEvent>& bEvents, Done done) {
    // Giving up is silent, so callers check the condition again, or the events themselves, after
    // the call.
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
  // Joins the data events in order of arrival. A message may come in several pieces, so tests
  // compare the joined bytes and not single events.
  static std::vector<std::uint8_t> Bytes(const std::vector<TransportEvent>& events) {
    std::vector<std::uint8_t> bytes;
    for (const auto& e : events) {
      if (e.type == TransportEvent::Type::Data) bytes.insert(bytes.end(), e.bytes.begin(), e.bytes.end());
    }
    return bytes;
  }

  // The server is declared last and so destroyed first: its log callback uses the mutex and the
  // lines, which must still exist while it stops.
  std::mutex logMutex;
  std::vector<std::string> logLines;
  std::unique_ptr<BackgroundServer> server;
};

TEST_F(ServerTest, TwoTransportsMeetThroughTheLobbyAndRelayEachOthersBytes) {
  TcpTransport host(Options());
  TcpTransport joiner(Options());
  std::vector<TransportEvent> hostEvents, joinerEvents;
  ASSERT_TRUE(host.StartHost().ok());
  ASSERT_TRUE(joiner.StartClient().ok());
  PollUntil(host, hostEvents, joiner, joinerEvents, [&] {
    return Has(hostEvents, TransportEvent::Type::Connected) &&
           Has(joinerEvents, TransportEvent::Type::Connected);
  });
  ASSERT_TRUE(Has(hostEvents, TransportEvent::Type::Connected));
  ASSERT_TRUE(Has(joinerEvents, TransportEvent::Type::Connected));

  std::vector<std::uint8_t> big(150 * 1024);  // more than one relay frame
  // Neighbouring bytes differ and the pattern repeats only every 256 bytes (0, 7, 14, and so on,
  // with i = 37 giving 259, stored as 3), so pieces lost or put together in the wrong order show
  // up. At 153,600 bytes the message needs at least three frames of up to 64 KiB.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  host.Send(TcpTransport::kPeer, big);
  joiner.Send(TcpTransport::kPeer, std::vector<std::uint8_t>{4, 5, 6});
  PollUntil(host, hostEvents, joiner, joinerEvents,
            [&] { return Bytes(joinerEvents).size() == big.size() && Bytes(hostEvents).size() == 3; });
  EXPECT_EQ(Bytes(joinerEvents), big);
  EXPECT_THAT(Bytes(hostEvents), ::testing::ElementsAre(4, 5, 6));

  // A joiner that shuts down reaches the host through the relay as the other player leaving, with
  // that reason; the next test is its counterpart, where the server itself goes.
  joiner.Shutdown();
  PollUntil(host, hostEvents, joiner, joinerEvents,
            [&] { return Has(hostEvents, TransportEvent::Type::Disconnected); });
  EXPECT_TRUE(Has(hostEvents, TransportEvent::Type::Disconnected));
  EXPECT_EQ(host.disconnectReason(), "the other player left");
}

TEST_F(ServerTest, AJoinerLosingTheServerIsNotTheOtherPlayerLeaving) {
  TcpTransport host(Options());
  TcpTransport joiner(Options());
  std::vector<TransportEvent> hostEvents, joinerEvents;
  ASSERT_TRUE(host.StartHost().ok());
  ASSERT_TRUE(joiner.StartClient().ok());
  PollUntil(host, hostEvents, joiner, joinerEvents,
            [&] { return Has(joinerEvents, TransportEvent::Type::Connected); });
  // Taking the server away ends both connections at once. The joiner may not blame the host for
  // it, but must still give some reason.
  server.reset();
  PollUntil(host, hostEvents, joiner, joinerEvents,
            [&] { return Has(joinerEvents, TransportEvent::Type::Disconnected); });
  ASSERT_TRUE(Has(joinerEvents, TransportEvent::Type::Disconnected));
  EXPECT_NE(joiner.disconnectReason(), "the other player left");
  EXPECT_FALSE(joiner.disconnectReason().empty());
}

TEST_F(ServerTest, ATamperedOrMislabelledRelayFrameIsDropped) {
  TcpTransport host(Options());
  ASSERT_TRUE(host.StartHost().ok());
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  // Only sleeps and never polls: the transport gets its code from the server in the background,
  // and joinCode() stays empty until then.
  while (host.joinCode().empty() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(2ms);

  // Joins by hand instead of through a TcpTransport, because the test needs the key to seal frames
  // that a proper transport would never send.
  auto joiner = Connect();
  service::Request join;
  join.op = service::Op::RelayJoin;
  join.token = SignIn(*joiner);
  join.relayCode = online::net::FixedText(host.joinCode());
  const service::Reply joined = joiner->Call(join).value();
  ASSERT_EQ(joined.status, service::Status::Ok);
  const service::RelayCipher cipher(joined.key);
  // Puts the destination in front of the sealed bytes. It stays outside the seal because the relay
  // has to read it, while the contents are for the host alone.
  const auto send = [&](std::vector<std::uint8_t> sealed) {
    sealed.insert(sealed.begin(), service::kHostPeer);
    ASSERT_TRUE(joiner->Send(service::Kind::RelaySend, sealed).ok());
  };
  std::vector<std::uint8_t> tampered = cipher.Seal(service::kJoinerPeer, std::vector<std::uint8_t>{1, 2, 3});
  // One flipped bit is enough for the seal not to open.
  tampered.back() ^= 0x40;
  send(tampered);
  // Sealed with the right key but under the host's number. The relay stamps the frame with the
  // joiner's, so the host tries to open it as the joiner's and fails.
  send(cipher.Seal(service::kHostPeer, std::vector<std::uint8_t>{4}));  // claims to come from the host itself
  // A good frame after two bad ones: it has to open still, and its arrival shows that the host has
  // dealt with the earlier two.
  send(cipher.Seal(service::kJoinerPeer, std::vector<std::uint8_t>{7, 8}));

  std::vector<TransportEvent> events, none;
  TcpTransport& same = host;
  PollUntil(host, events, same, none, [&] { return !Bytes(events).empty(); });
  EXPECT_THAT(Bytes(events), ::testing::ElementsAre(7, 8));
  // Exactly the two bad frames were counted; neither raised an event with data.
  EXPECT_EQ(host.droppedFrames(), 2u);
}

TEST_F(ServerTest, AClientBreakingTheProtocolIsClosedAloneAndTheOthersAreStillServed) {
  auto good = Connect();
  const service::Token token = SignIn(*good);
  service::Request query;
  query.op = service::Op::LobbyQuery;
  query.token = token;

  struct Case {
    const char* what;
    std::function<void(ServiceConnection&)> send;
  };
  // SendRaw puts bytes on the wire as they are, while Send seals them first. The malformed request
  // therefore opens properly and fails only when it is parsed, whereas the raw one fails at the
  // seal.
  const std::vector<Case> cases = {
      {"a frame over 64 KiB",
       [](ServiceConnection& c) {
         // 65,553 is 0x10011, sent low byte first as 11 00 01 00 and followed by the kind. No body
         // comes after it, so the server has to refuse on the length alone and not wait for the
         // rest.
         const std::uint32_t length = 64 * 1024 + 17;
         const std::vector<std::uint8_t> header{
             static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
             static_cast<std::uint8_t>(length >> 16), 0, static_cast<std::uint8_t>(service::Kind::Request)};
         (void)c.SendRaw(header);
       }},
      {"an unknown kind",
       [](ServiceConnection& c) {
         (void)c.SendRaw(*online::net::EncodeFrame(static_cast<online::net::FrameKind>(200),
                                                   std::vector<std::uint8_t>{1}));
       }},
      {"a malformed request",
       [](ServiceConnection& c) {
         (void)c.Send(service::Kind::Request, std::vector<std::uint8_t>{1, 2, 3});
       }},
      {"a frame that is not sealed",
       [](ServiceConnection& c) {
         (void)c.SendRaw(*online::net::EncodeFrame(
             static_cast<online::net::FrameKind>(service::Kind::Request), std::vector<std::uint8_t>(40, 0)));
       }},
      {"a kind only the server sends", [](ServiceConnection& c) { (void)c.Send(service::Kind::Reply, {}); }},
  };
  for (const Case& c : cases) {
    auto bad = Connect();
    c.send(*bad);
    // Read blocks until the server closes the connection. The query on the good connection right
    // after shows that only the offender was closed.
    EXPECT_FALSE(bad->Read().ok()) << c.what << ": the server closes the connection";
    EXPECT_EQ(good->Call(query).value().status, service::Status::Ok) << c.what;
  }
  const std::lock_guard lock(logMutex);
  EXPECT_FALSE(logLines.empty());
}

TEST_F(ServerTest, APeerThatDoesNotReadIsCutOffAndTheOtherHearsItLeft) {
  // Builds the pair by hand, since a TcpTransport would not leave its incoming data lying unread.
  auto host = Connect();
  auto joiner = Connect();
  service::Request allocate;
  allocate.op = service::Op::RelayAllocate;
  allocate.token = SignIn(*host);
  const service::Reply allocated = host->Call(allocate).value();
  service::Request join;
  join.op = service::Op::RelayJoin;
  join.token = SignIn(*joiner);
  join.relayCode = allocated.joinCode;
  ASSERT_EQ(joiner->Call(join).value().status, service::Status::Ok);
  // Takes the notice that the joiner connected off the connection, so the next Read can only be
  // about what happens later.
  ASSERT_EQ(host->Read().value().kind, service::Kind::PeerNotice);

  // The joiner reads nothing while the host sends far more than any socket buffers.
  std::vector<std::uint8_t> payload(60000, 1);
  // The first byte names the destination, the rest is filler. A thousand such frames make 60 MB,
  // each below the 64 KiB limit so that size is never the reason for a close.
  payload[0] = service::kJoinerPeer;
  // Sends from a second thread because the host has to be reading at the same time, as the notice
  // comes in the middle of the flood. A failed Send ends the thread early.
  std::thread sender([&] {
    for (int i = 0; i < 1000; ++i) {
      if (!host->Send(service::Kind::RelaySend, payload).ok()) return;
    }
  });
  const auto notice = host->Read();
  // Joined before any ASSERT can return, since destroying a running std::thread ends the program,
  // and the thread still uses host and payload.
  sender.join();
  ASSERT_TRUE(notice.ok());
  EXPECT_EQ(notice.value().kind, service::Kind::PeerNotice);
  EXPECT_EQ(notice.value().payload,
            (std::vector<std::uint8_t>{static_cast<std::uint8_t>(service::Notice::PeerDisconnected),
                                       service::kJoinerPeer}));
}

TEST_F(ServerTest, ASilentClientIsCutOffAndOneThatPingsIsNot) {
  // A short limit in place of SetUp's 10 s; it has to come before the connections, which belong to
  // the server they were opened on.
  Start(300ms);
  auto silent = Connect();
  auto talking = Connect();
  // Written here and read by the pinger thread, hence atomic.
  std::atomic<bool> done{false};
  std::thread pinger([&] {
    while (!done) {
      (void)talking->Send(service::Kind::Ping, {});
      // About six pings fit into each 300 ms, so one delayed ping doesn't get this client cut off.
      std::this_thread::sleep_for(50ms);
    }
  });
  // Returns only once the server has cut the silent client off, so the other has by then lasted as
  // long on its pings.
  EXPECT_FALSE(silent->Read().ok());
  done = true;
  pinger.join();
  const auto pong = talking->Read();
  ASSERT_TRUE(pong.ok());
  EXPECT_EQ(pong.value().kind, service::Kind::Pong);
}

TEST_F(ServerTest, TheLogNeverHoldsATokenOrAKey) {
  TcpTransport host(Options());
  TcpTransport joiner(Options());
  std::vector<TransportEvent> hostEvents, joinerEvents;
  ASSERT_TRUE(host.StartHost().ok());
  ASSERT_TRUE(joiner.StartClient().ok());
  PollUntil(host, hostEvents, joiner, joinerEvents,
            [&] { return Has(hostEvents, TransportEvent::Type::Connected); });
  // The transports keep their tokens to themselves, so a third client signs in to get one the test
  // can search for.
  auto other = Connect();
  const service::Token token = SignIn(*other);
  joiner.Shutdown();
  host.Shutdown();
  // Time for the server to notice the two shutdowns and log them before the lines are read.
  std::this_thread::sleep_for(50ms);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex, raw(token.begin(), token.end());
  // The token as it could appear in text, high half of each byte first: 0xab gives "ab". Below,
  // the first four bytes are searched for, both in this form and raw, so a token logged only in
  // part is found as well.
  for (const std::uint8_t b : token) hex += std::string{kHex[b >> 4], kHex[b & 15]};
  const std::lock_guard lock(logMutex);
  // Without a least number of lines the loop would pass on an empty log.
  ASSERT_GE(logLines.size(), 4u) << "lobby and relay events are logged";
  for (const std::string& line : logLines) {
    EXPECT_EQ(line.find(hex.substr(0, 8)), std::string::npos) << line;
    EXPECT_EQ(line.find(raw.substr(0, 4)), std::string::npos) << line;
    EXPECT_EQ(line.find(host.joinCode()), std::string::npos) << line;
  }
}

// What one raw connection hears before the server closes it: the kinds of its frames,
// and whether it was closed (rather than left open past a few seconds).
struct Heard {
  std::vector<std::uint8_t> kinds;
  // Stays false when the connection could not even be made, so the test fails then too.
  bool closed = false;
};

// Sends the bytes as the very first on a new connection, with no key exchange of its own, then
// listens until the server closes or three seconds pass without data.
Heard SendRawAndListen(std::uint16_t port, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Heard heard;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return heard;
  }
  // Ends a recv on a connection that the server leaves open; it then returns -1 with an errno
  // other than ECONNRESET, and closed stays false.
  const timeval wait{3, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  (void)::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  // TCP may split or join frames, so the decoder outlives the single recv and keeps an unfinished
  // frame for the next one.
  online::net::FrameDecoder decoder;
  std::array<std::uint8_t, 512> buffer{};
  for (;;) {
    const ssize_t size = ::recv(fd, buffer.data(), buffer.size(), 0);
    if (size <= 0) {
      // Zero is an orderly close. A reset counts as well, because a server that closes with bytes
      // still unread makes the system send one.
      heard.closed = size == 0 || errno == ECONNRESET;
      break;
    }
    decoder.Feed(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(size)));
    // One recv can hold several frames. The loop ends when the decoder needs more bytes or reports
    // an error, and the outer loop reads on.
    for (auto next = decoder.Next(); next.ok() && next.value(); next = decoder.Next())
      heard.kinds.push_back(next.value()->kind);
  }
  ::close(fd);
  return heard;
}

TEST_F(ServerTest, TheFirstFrameMustBeHelloAndWhatCameWithItIsReadOnAfterTheKeyExchange) {
  // Only the public half is sent. The server's answer is heard but no shared key is worked out
  // from it, so all this test sends goes unsealed.
  const service::KeyExchange client;
  const auto hello = *online::net::EncodeFrame(static_cast<online::net::FrameKind>(service::Kind::Hello),
                                               client.publicKey());
  const auto unknown =
      *online::net::EncodeFrame(static_cast<online::net::FrameKind>(200), std::vector<std::uint8_t>{1});
  const auto request = *online::net::EncodeFrame(static_cast<online::net::FrameKind>(service::Kind::Request),
                                                 std::vector<std::uint8_t>(40, 0));
  // Puts two frames into one write, so the second may already be in the server's buffer when it
  // handles the first.
  const auto join = [](std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const auto reply = static_cast<std::uint8_t>(service::Kind::HelloReply);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> kinds;  // heard before the close
  };
  // The length 11 00 01 00 is 0x10011, or 65,553, over the limit. The short hello is a whole
  // frame, length 4, kind 1 and four bytes, so the server can't be waiting for more and must
  // refuse it for its size. After a good hello exactly one frame, the reply, is heard before the
  // close.
  for (const Case& c : {
           Case{"a request before the key exchange", request, {}},
           Case{"an unknown kind first", unknown, {}},
           Case{"a length over 64 KiB first", {0x11, 0x00, 0x01, 0x00, 1}, {}},
           Case{"a hello short of its key", {4, 0, 0, 0, 1, 9, 9, 9, 9}, {}},
           // In the same write as the hello: read after the key exchange, and closed for.
           Case{"an unknown kind after the hello", join(hello, unknown), {reply}},
           Case{"an unsealed request after the hello", join(hello, request), {reply}},
       }) {
    const Heard heard = SendRawAndListen(server->port(), c.bytes);
    EXPECT_EQ(heard.kinds, c.kinds) << c.what;
    EXPECT_TRUE(heard.closed) << c.what << ": the server closes the connection";
  }
  auto good = Connect();
  EXPECT_NE(SignIn(*good), service::Token{}) << "and serves the next";
}

TEST_F(ServerTest, RelayTimesAskedForCountEachReadThatCarriedRelayFramesAndNothingElse) {
  // The process id keeps test runs side by side from writing to the same file.
  const std::string file = ::testing::TempDir() + "relay-times-" + std::to_string(::getpid());
  Start(10s, file);
  TcpTransport host(Options());
  TcpTransport joiner(Options());
  std::vector<TransportEvent> hostEvents, joinerEvents;
  ASSERT_TRUE(host.StartHost().ok());
  ASSERT_TRUE(joiner.StartClient().ok());
  PollUntil(host, hostEvents, joiner, joinerEvents,
            [&] { return Has(joinerEvents, TransportEvent::Type::Connected); });
  // Three lines, each heard before the next goes, so each is a read of its own; the
  // sign-in, the allocation, the join and the pings are not relayed and not counted.
  for (std::size_t sent = 1; sent <= 3; ++sent) {
    host.Send(TcpTransport::kPeer, std::vector<std::uint8_t>{static_cast<std::uint8_t>(sent)});
    // Waiting for each byte to arrive keeps two sends from being picked up in one read, which
    // would give fewer than three reads.
    PollUntil(host, hostEvents, joiner, joinerEvents, [&] { return Bytes(joinerEvents).size() == sent; });
  }
  ASSERT_EQ(Bytes(joinerEvents).size(), 3u);
  // The server adds its port to the name it was given.
  const std::string saved = file + "." + std::to_string(server->port());
  std::string text;
  const auto giveUp = std::chrono::steady_clock::now() + 5s;
  // The file is written while the server runs, at a time the test can't know, so it is read anew
  // every 50 ms until the third read shows. A file not there yet just gives empty text.
  while (text.find("client_in_server count 3 ") == std::string::npos &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(50ms);
    std::ifstream in(saved);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_NE(text.find("client_in_kernel count 3 "), std::string::npos) << text;
  EXPECT_NE(text.find("client_in_server count 3 "), std::string::npos) << text;
  EXPECT_NE(text.find("link_in_server count 0 "), std::string::npos) << text;
  // The space after each number matters: without it "count 3" would match 30 as well. Three reads
  // with one frame each also show that sign-in and join were left out.
  EXPECT_NE(text.find("reads 3 frames 3 "), std::string::npos) << text;
  // The checks above are EXPECTs, which don't leave the test, so the file is removed even when one
  // fails.
  std::remove(saved.c_str());
}

}  // namespace
}  // namespace services
