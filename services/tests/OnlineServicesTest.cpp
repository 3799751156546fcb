/*
 * Drives two TcpOnlineServices clients, a host and a guest, against a real server running in the
 * background of the same process. SetUp starts the server, then initializes and signs in both
 * clients before a test begins. Calls return a pending result that advances only while the client
 * is polled, which Await does until the answer comes. The tests cover rooms with their text data,
 * refused input, and a relay connection carrying bytes from host to guest.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/TcpOnlineServices.h"
#include "services/Server.h"

namespace services {
namespace {

using platform::PendingCall;
using platform::TcpOnlineServices;

// The game's online services against a server on a free loopback port.
class OnlineServicesTest : public ::testing::Test {
 protected:
  // Port 0 lets the system choose a free port, so the clients must ask the server which one it
  // got. The ASSERTs stop the setup at the first client that cannot initialize or sign in.
  void SetUp() override {
    ServerOptions options;
    options.port = 0;
    options.log = [](const std::string&) {};
    server = BackgroundServer::Start(options).value();
    host = std::make_unique<TcpOnlineServices>("127.0.0.1", server->port());
    guest = std::make_unique<TcpOnlineServices>("127.0.0.1", server->port());
    for (TcpOnlineServices* services : {host.get(), guest.get()}) {
      ASSERT_TRUE(Await(*services, services->Initialize("production")).ok());
      ASSERT_TRUE(Await(*services, services->SignInAnonymously()).ok());
    }
  }

  // Polls only the client given, so a call must be awaited on the client that made it. After ten
  // seconds without an answer it returns an error, which makes the test fail and not hang.
  template <class T>
  static base::Result<T> Await(TcpOnlineServices& services, const PendingCall<T>& call) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!call->done() && std::chrono::steady_clock::now() < giveUp) {
      // Without this the call would never be done, as nothing else here polls the client.
      services.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!call->done()) return base::Error{"no answer"};
    return call->result();
  }

  std::unique_ptr<BackgroundServer> server;
  std::unique_ptr<TcpOnlineServices> host;
  std::unique_ptr<TcpOnlineServices> guest;
};

TEST_F(OnlineServicesTest, ARoomsDataComesBackAsTextsWithTheServersUnixCreationTime) {
  platform::CreateLobbyOptions options;
  // The "1" for CreatedAt is a decoy: the check below wants the present time, so a server that
  // echoed the host's text would fail.
  options.data = {{"Stake", "100000"}, {"RelayCode", "ABC234"}, {"CreatedAt", "1"}, {"AvgMMR", "1260"}};
  const auto made = Await(*host, host->CreateLobby("1v1_K100_7", 2, options));
  ASSERT_TRUE(made.ok()) << made.error().message;
  const auto found = Await(*guest, guest->QueryLobbies(10));
  ASSERT_TRUE(found.ok());
  ASSERT_EQ(found.value().size(), 1u);
  const platform::LobbyEntry& room = found.value()[0];
  EXPECT_EQ(room.name, "1v1_K100_7");
  EXPECT_EQ(room.id, made.value().id);
  EXPECT_EQ(room.data.at("Stake"), "100000");
  EXPECT_EQ(room.data.at("RelayCode"), "ABC234");
  EXPECT_EQ(room.data.at("AvgMMR"), "1260");
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // Allows five seconds for the time between creating the room and reading the clock here.
  EXPECT_NEAR(static_cast<double>(std::stoll(room.data.at("CreatedAt"))), static_cast<double>(now), 5.0);

  // The guest takes the second of two seats, which is why the next query comes back empty.
  const auto joined = Await(*guest, guest->JoinLobbyById(room.id));
  ASSERT_TRUE(joined.ok());
  EXPECT_EQ(joined.value().players, 2);
  EXPECT_TRUE(Await(*guest, guest->QueryLobbies(10)).value().empty());  // full
  EXPECT_FALSE(Await(*guest, guest->DeleteLobby(room.id)).ok());        // not its room
  EXPECT_TRUE(Await(*host, host->DeleteLobby(room.id)).ok());
}

TEST_F(OnlineServicesTest, ARoomWithoutARatingOrWithBadNumbersIsHandledAsSuch) {
  // The two rooms differ in privacy and relay code, and neither gives a rating. The single room
  // found must be the public one, and its missing rating must stay missing and not turn into some
  // number.
  platform::CreateLobbyOptions privateRoom;
  privateRoom.isPrivate = true;
  privateRoom.data = {{"Stake", "1000"}, {"RelayCode", "ABC234"}};
  ASSERT_TRUE(Await(*host, host->CreateLobby("1v1_K1_1", 2, privateRoom)).ok());
  platform::CreateLobbyOptions noRating;
  noRating.data = {{"Stake", "1000"}, {"RelayCode", "ABC235"}};
  ASSERT_TRUE(Await(*host, host->CreateLobby("1v1_K1_2", 2, noRating)).ok());
  const auto found = Await(*guest, guest->QueryLobbies(10));
  ASSERT_TRUE(found.ok());
  ASSERT_EQ(found.value().size(), 1u);  // the private one is not listed
  EXPECT_FALSE(found.value()[0].data.contains("AvgMMR"));

  // An empty text, a number with a letter behind it, and a number too large for 32 bits: each must
  // be refused, not cut down to a usable stake.
  for (const char* stake : {"", "10k", "99999999999"}) {
    SCOPED_TRACE(stake);
    platform::CreateLobbyOptions bad;
    bad.data = {{"Stake", stake}};
    EXPECT_FALSE(Await(*host, host->CreateLobby("1v1_K1_3", 2, bad)).ok());
  }
}

TEST_F(OnlineServicesTest, ARelayAllocationCarriesTheMatchAndAWrongCodeIsRefused) {
  const auto allocated = Await(*host, host->CreateAllocation(1));
  ASSERT_TRUE(allocated.ok()) << allocated.error().message;
  // The host turns its allocation into a six-character code, and that code is all the guest needs
  // to join.
  const auto code = Await(*host, host->GetJoinCode(allocated.value()));
  ASSERT_TRUE(code.ok());
  EXPECT_EQ(code.value().size(), 6u);
  EXPECT_FALSE(Await(*guest, guest->JoinAllocation("ZZZZZZ")).ok());
  const auto joined = Await(*guest, guest->JoinAllocation(code.value()));
  ASSERT_TRUE(joined.ok()) << joined.error().message;

  auto hosting = host->MakeRelayTransport(allocated.value());
  auto joining = guest->MakeRelayTransport(joined.value());
  ASSERT_NE(hosting, nullptr);
  ASSERT_NE(joining, nullptr);
  // The first call used up the allocation, so a second one gets null.
  EXPECT_EQ(host->MakeRelayTransport(allocated.value()), nullptr);  // one connection per allocation
  EXPECT_FALSE(joining->StartHost().ok());                          // a joined allocation does not host
  // The host side starts first, so that it is there when the guest connects.
  ASSERT_TRUE(hosting->StartHost().ok());
  ASSERT_TRUE(joining->StartClient().ok());
  std::vector<std::uint8_t> heard;
  bool hostSawJoiner = false;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool sent = false;
  // Both ends are polled in turn on this one thread, since neither advances while the other is
  // waited for. The loop ends when the host has seen the guest and the guest has received data, or
  // after ten seconds, when the checks below fail.
  while ((heard.empty() || !hostSawJoiner) && std::chrono::steady_clock::now() < giveUp) {
    for (const auto& event : hosting->Poll()) {
      if (event.type == online::net::TransportEvent::Type::Connected) hostSawJoiner = true;
    }
    for (const auto& event : joining->Poll()) {
      if (event.type == online::net::TransportEvent::Type::Data) heard = event.bytes;
      // Here sent means that the guest's own end has reported its connection, not that bytes have
      // gone out.
      if (event.type == online::net::TransportEvent::Type::Connected && !sent) sent = true;
    }
    // Waits until both ends have reported the connection, then sends on every pass until the guest
    // has heard something. Repeats do no harm, as heard is replaced by equal bytes and not added
    // to.
    if (hostSawJoiner && sent) hosting->Send(1, std::vector<std::uint8_t>{7, 8, 9});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(hostSawJoiner);
  EXPECT_EQ(heard, (std::vector<std::uint8_t>{7, 8, 9}));
}

}  // namespace
}  // namespace services
