/*
 * Plays two players against each other through a real services server, which each test starts in
 * the background and reaches over loopback TCP. Rooms and codes go through that server and its
 * answers arrive in real time, so waiting here means stepping the game and sleeping a little
 * between frames. The helpers host a private room and join it by code, and the tests take it from
 * there through accepting, declining or mistyping. Players are torn down before the server they
 * are connected to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/tests/MatchmakingFixture.h"
#include "platform/TcpOnlineServices.h"
#include "services/Server.h"

namespace online::testing {
namespace {

using State = MatchmakingManager::MatchmakingState;
using Hud = MatchmakingUI::HudState;

// Two games on this machine meeting through the real services, started here on a free
// loopback port.
class MatchmakingThroughTheServer : public MatchmakingFixture {
 protected:
  void SetUp() override {
    MatchmakingFixture::SetUp();
    services::ServerOptions options;
    // Port 0 lets the system choose a free port; NewPlayer asks the server which one it got.
    options.port = 0;
    options.log = [](const std::string&) {};
    auto started = services::BackgroundServer::Start(options);
    ASSERT_TRUE(started.ok()) << started.error().message;
    server = std::move(started).value();
  }
  void TearDown() override {
    // Players first, so that their connections close while the server still runs.
    MatchmakingFixture::TearDown();
    server.reset();
  }
  Player& NewPlayer(std::int64_t cash = 50000) {
    return AddPlayer(std::make_unique<platform::TcpOnlineServices>("127.0.0.1", server->port()), cash);
  }
  bool Await(const std::function<bool()>& done, float seconds = 20.0f) {
    // The pause adds 2 ms of real time to each frame: 20 seconds of game time are about 1200
    // frames, so a wait that fails takes at least about 2.4 real seconds.
    return StepUntil(done, seconds, true);
  }
  std::string HostRoom(Player& host, StakeTier stake) {
    std::string shown;
    host.Do([&] {
      host.mm->SetStake(stake);
      host.mm->CreateLobbyAsHost(true, [&shown](const std::string& code) { shown = code; });
    });
    EXPECT_TRUE(Await([&] { return !shown.empty(); }));
    return shown;
  }
  int Join(Player& joiner, const std::string& code) {
    int offered = 0;
    const auto token =
        MatchmakingManager::OnStakeReceived.Subscribe([&offered](int stake) { offered = stake; });
    joiner.Do([&] { joiner.mm->JoinPrivateLobbyButton(code); });
    EXPECT_TRUE(Await([&] { return offered != 0; }));
    // The handler refers to a local, so it must go before this method returns.
    MatchmakingManager::OnStakeReceived.Unsubscribe(token);
    return offered;
  }

  std::unique_ptr<services::BackgroundServer> server;
};

TEST_F(MatchmakingThroughTheServer, TheJoinerAcceptsAK10RoomAndBothStartTheMatch) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  const std::string code = HostRoom(host, StakeTier::K10);
  EXPECT_EQ(code.size(), 6u);
  EXPECT_EQ(host.mm->State(), State::Hosting);
  ASSERT_EQ(Join(joiner, code), 10000);
  joiner.Do([&] { joiner.mm->AcceptStake(10000); });
  ASSERT_TRUE(Await([&] { return !host.root->starts.empty() && !joiner.root->starts.empty(); }));
  EXPECT_EQ(host.root->starts[0].type, shell::GameType::Online);
  EXPECT_TRUE(host.root->starts[0].isPrivate);
  EXPECT_EQ(joiner.root->starts[0].type, shell::GameType::Online);
  EXPECT_TRUE(joiner.root->starts[0].isPrivate);
  EXPECT_EQ(joiner.mm->currentStake, StakeTier::K10);
  EXPECT_EQ(host.mm->currentStake, StakeTier::K10);
  EXPECT_TRUE(host.layer().IsListening());
  EXPECT_TRUE(joiner.layer().IsConnectedClient());

  // The match ends: the joiner closes its connection, which is no win for it; the host
  // hears the relay say its opponent left.
  joiner.Do([&] { joiner.mm->KillConnection(); });
  ASSERT_TRUE(Await([&] { return host.root->match->connectionEnd != OnlineMgr::ConnectionEnd::None; }));
  EXPECT_EQ(host.root->match->connectionEnd, OnlineMgr::ConnectionEnd::OpponentLeft);
  EXPECT_EQ(joiner.root->match->connectionEnd, OnlineMgr::ConnectionEnd::None);
}

TEST_F(MatchmakingThroughTheServer, AWrongCodeShowsTheErrorStateForThreeSeconds) {
  Player& joiner = NewPlayer();
  joiner.Do([&] { joiner.mm->JoinPrivateLobbyButton("ZZZZZZ"); });
  ASSERT_TRUE(Await([&] { return joiner.ui->Hud() == Hud::Error; }));
  // 2.8 and then 0.3 more seconds fall on either side of the three-second limit: still shown at
  // 2.8, gone at 3.1.
  RunFor(2.8f);
  EXPECT_EQ(joiner.ui->Hud(), Hud::Error);
  RunFor(0.3f);
  EXPECT_EQ(joiner.ui->Hud(), Hud::Hidden);
  EXPECT_FALSE(joiner.layer().IsListening());
  EXPECT_FALSE(joiner.mm->IsPrivateLobby());
}

TEST_F(MatchmakingThroughTheServer, AJoinerThatDeclinesIsDisconnectedAndTheHostIsBackToIdle) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  ASSERT_EQ(Join(joiner, HostRoom(host, StakeTier::K100)), 100000);
  joiner.Do([&] { joiner.mm->DeclineStake(); });
  ASSERT_TRUE(Await([&] { return !joiner.layer().IsListening() && !host.layer().IsListening(); }));
  EXPECT_EQ(host.mm->State(), State::Idle);
  EXPECT_FALSE(host.mm->IsPrivateLobby());
  EXPECT_FALSE(host.mm->CurrentLobby().has_value());
  // Longer than the three-second announcement and than the six-second wait for a start, so a timer
  // left running would show up as a started match.
  RunFor(8.0f, true);
  EXPECT_TRUE(host.root->starts.empty());
  EXPECT_TRUE(joiner.root->starts.empty());
  // And the host makes its next room.
  EXPECT_FALSE(HostRoom(host, StakeTier::K1).empty());
}

}  // namespace
}  // namespace online::testing
