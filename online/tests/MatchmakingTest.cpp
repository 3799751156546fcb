/*
 * Checks matchmaking from room to match start with fake services and in-memory links, so the
 * outcome depends on counted frames rather than real time. The helpers make a private room, join
 * it by code and accept the stake, and the tests then look at the managers, the screens, the
 * recorded starts, the analytics events and the hub's journal. Inject puts a hand-made call into a
 * player's transport to try what a peer may send out of turn. Timers are checked from both sides,
 * with one look shortly before the limit and one after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "online/RatingMgr.h"
#include "online/net/wire/CallFrame.h"
#include "online/net/wire/Frame.h"
#include "online/tests/MatchmakingFixture.h"
#include "platform/Clipboard.h"

namespace online::testing {
namespace {

using State = MatchmakingManager::MatchmakingState;
using Hud = MatchmakingUI::HudState;
using shell::GameType;

class Matchmaking : public MatchmakingFixture {
 protected:
  Player& NewPlayer(std::int64_t cash = 50000) {
    auto services = std::make_unique<FakeOnlineServices>(hub, nextPlayer++);
    // The manager takes ownership of the services; this pointer only lets a test reach their
    // transport.
    FakeOnlineServices* raw = services.get();
    Player& player = AddPlayer(std::move(services), cash);
    fakes[&player] = raw;
    return player;
  }
  FakeOnlineServices& Services(Player& player) { return *fakes.at(&player); }

  // The host makes a private room at `stake`; the code it shows.
  std::string HostRoom(Player& host, StakeTier stake = StakeTier::K10) {
    std::string shown;
    host.Do([&] {
      host.mm->SetStake(stake);
      host.mm->CreateLobbyAsHost(true, [&shown](const std::string& code) { shown = code; });
    });
    EXPECT_TRUE(StepUntil([&] { return !shown.empty(); }));
    return shown;
  }
  // The joiner types the code; the stake it is offered.
  int Join(Player& joiner, const std::string& code) {
    int offered = 0;
    const auto token =
        MatchmakingManager::OnStakeReceived.Subscribe([&offered](int stake) { offered = stake; });
    joiner.Do([&] { joiner.mm->JoinPrivateLobbyButton(code); });
    EXPECT_TRUE(StepUntil([&] { return offered != 0; }));
    MatchmakingManager::OnStakeReceived.Unsubscribe(token);
    return offered;
  }
  // Both in a started private match at K10.
  void StartPrivateMatch(Player& host, Player& joiner) {
    // An ASSERT that fails here returns from this helper only; the calling test goes on.
    ASSERT_EQ(Join(joiner, HostRoom(host)), 10000);
    joiner.Do([&] { joiner.mm->AcceptStake(10000); });
    ASSERT_TRUE(StepUntil([&] { return !host.root->starts.empty() && !joiner.root->starts.empty(); }));
  }
  // A call as though the other peer had sent it.
  void Inject(Player& to, net::FrameKind kind, net::CallId id, std::vector<std::uint8_t> arguments = {}) {
    // Addressed to the receiver's own manager object and put straight into its transport, so the
    // sender's manager knows nothing of the call and its checks are not involved. The receiver
    // must have made or joined a room first, because before that lastTransport is null.
    const auto payload =
        net::EncodeCall({to.mm->NetworkObjectId(), static_cast<std::uint32_t>(id), arguments});
    Services(to).lastTransport->Inject(1, *net::EncodeFrame(kind, payload));
  }
  // Matches the start of a line, so "delete" finds "delete 2" whatever the room; the journal
  // covers the players together.
  int Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(hub.journal.begin(), hub.journal.end(),
                                          [&](const std::string& line) { return line.starts_with(prefix); }));
  }

  FakeServiceHub hub;
  std::uint64_t nextPlayer = 101;
  // Keyed by address and not owned, so a test that clears players clears this too.
  std::map<Player*, FakeOnlineServices*> fakes;
};

TEST_F(Matchmaking, APrivateRoomAgreesTheStakeAndStartsTheMatchOnBothPeers) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  const std::string code = HostRoom(host);
  EXPECT_EQ(host.mm->State(), State::Hosting);
  EXPECT_TRUE(host.mm->IsPrivateLobby());
  ASSERT_TRUE(host.mm->CurrentLobby().has_value());
  const platform::LobbyEntry& room = *host.mm->CurrentLobby();
  EXPECT_TRUE(room.name.starts_with("1v1_K10_"));
  EXPECT_TRUE(room.isPrivate);
  EXPECT_EQ(room.maxPlayers, 2);
  EXPECT_EQ(room.data.at("Stake"), "10000");
  EXPECT_EQ(room.data.at("RelayCode"), code);
  EXPECT_FALSE(room.data.contains("AvgMMR"));
  EXPECT_EQ(Count("heartbeat"), 1);  // at once
  EXPECT_EQ(Events("private_start_room"), 1u);

  ASSERT_EQ(Join(joiner, code), 10000);
  EXPECT_TRUE(joiner.mm->WaitingForStakeConfirmation());
  EXPECT_EQ(joiner.mm->State(), State::Idle);  // a joiner never hosts
  joiner.Do([&] { joiner.mm->AcceptStake(10000); });
  Step(10);
  EXPECT_TRUE(host.mm->ClientStakeConfirmed());
  EXPECT_EQ(host.mm->ReadyClients(), 1u);
  EXPECT_EQ(host.ui->Hud(), Hud::Ready);
  EXPECT_EQ(joiner.ui->Hud(), Hud::Ready);
  EXPECT_TRUE(host.root->starts.empty());  // the announcement's 3 seconds first
  // Ten frames have passed already, so this comes to about 2.7 seconds, short of the three; the
  // next second takes it to about 3.7.
  RunFor(2.5f);
  EXPECT_TRUE(host.root->starts.empty());
  RunFor(1.0f);
  ASSERT_EQ(host.root->starts.size(), 1u);
  ASSERT_EQ(joiner.root->starts.size(), 1u);
  EXPECT_EQ(host.root->starts[0].type, GameType::Online);
  EXPECT_TRUE(host.root->starts[0].isPrivate);
  EXPECT_EQ(joiner.root->starts[0].type, GameType::Online);
  EXPECT_TRUE(joiner.root->starts[0].isPrivate);
  EXPECT_EQ(joiner.mm->currentStake, StakeTier::K10);
  EXPECT_FALSE(host.ui->gameObject().activeSelf());
  EXPECT_EQ(Events("private_start_game"), 1u);
  EXPECT_EQ(Count("delete"), 1);           // the room entry goes once the match begins
  EXPECT_TRUE(host.mm->IsPrivateLobby());  // through the match, until the connection is closed
  RunFor(10.0f);                           // no time-out fires behind a started match
  EXPECT_EQ(joiner.root->starts.size(), 1u);
  EXPECT_EQ(host.root->starts.size(), 1u);

  host.Do([&] { host.mm->KillConnection(); });
  RunFor(0.2f);
  EXPECT_FALSE(host.layer().IsListening());
  EXPECT_FALSE(host.mm->IsPrivateLobby());
  EXPECT_EQ(host.mm->State(), State::Idle);
}

TEST_F(Matchmaking, StartUpSettlesAPendingLossAndKeepsOneManager) {
  // Built by hand because AddPlayer would call Init at once, and the pending loss has to be in
  // place before Init looks for one.
  auto made = std::make_unique<Player>(std::make_unique<FakeOnlineServices>(hub, 7), 0);
  Player& player = *players.emplace_back(std::move(made));
  player.Do([&] {
    RatingMgr::loseStreak = 0;
    RatingMgr::SetTotalPoints(7);
    // Leaves a match marked as started and never finished. Init settles it as a loss: 7 points
    // become 6, the rating reads 1180, and nothing stays pending to be charged again.
    RatingMgr::MarkMatchStarted(1200, 0, 1000);
    player.mm->Init();
  });
  player.Do([&] {
    EXPECT_EQ(RatingMgr::TotalPoints(), 6);
    EXPECT_EQ(RatingMgr::PlayerElo(), 1180);
    EXPECT_FALSE(RatingMgr::HasPendingLoss());
  });
  EXPECT_EQ(MatchmakingManager::Instance, player.mm);
  // Initialize and sign-in are separate calls, and a call made from an answer waits for the next
  // Poll, so start-up is given a second frame.
  Step(2);
  EXPECT_TRUE(player.mm->ServicesReady());

  MatchmakingManager* second = nullptr;
  player.Do([&] {
    second = &player.world.CreateObject("Another").AddComponent<MatchmakingManager>();
    second->Init();
  });
  // The surplus manager is gone after this frame, so second must not be used from here on.
  Step(1);
  EXPECT_EQ(MatchmakingManager::Instance, player.mm);
  EXPECT_EQ(player.world.FindObjectsOfType<MatchmakingManager>().size(), 1u);
}

TEST_F(Matchmaking, TheShareButtonCopiesTheCodeAndTheDebugSwitchShowsTheLabel) {
  Player& host = NewPlayer();
  host.ui->_debugEnabled = false;
  const std::string code = HostRoom(host);
  host.Do([&] { host.mm->ShareLobbyCodeButton(); });
  EXPECT_EQ(platform::Clipboard::GetText(), code);
  EXPECT_TRUE(host.ui->DebugLine().empty());  // the label writes only with the switch on
  host.Do([&] { host.mm->EnableDebug(); });
  EXPECT_TRUE(host.mm->DebugEnabled());
  host.Do([&] { host.mm->SetStake(StakeTier::K100); });
  EXPECT_EQ(host.ui->DebugLine(), "selected stake : 100000");
}

TEST_F(Matchmaking, TheHeartbeatGoesOutAtOnceThenEveryTwentySeconds) {
  Player& host = NewPlayer();
  HostRoom(host);
  // Heartbeats at 0, 20 and 40 seconds make three, and the next would come at 60.
  RunFor(45.0f);
  EXPECT_EQ(Count("heartbeat"), 3);
  host.Do([&] { host.mm->CancelPrivateLobby(); });
  // This run would reach 90 seconds and pass the beats at 60 and 80, so a count still at three
  // shows that cancelling stopped them.
  RunFor(45.0f);
  EXPECT_EQ(Count("heartbeat"), 3);
  EXPECT_EQ(Count("delete"), 1);
  EXPECT_EQ(host.mm->State(), State::Idle);
  EXPECT_FALSE(host.layer().IsListening());
}

TEST_F(Matchmaking, RequestsOutOfTurnAreRefused) {
  Player& host = NewPlayer();
  Player& other = NewPlayer();
  HostRoom(host);
  host.Do([&] { host.mm->CreateLobbyAsHost(true, nullptr); });  // already hosting
  RunFor(0.5f);
  EXPECT_EQ(Count("create"), 1);
  EXPECT_EQ(host.mm->State(), State::Hosting);
  EXPECT_TRUE(host.layer().IsListening());  // the hosted room keeps its connection

  // None of these three may open a connection: an empty code names no room, and without an offer
  // there is nothing to accept or decline.
  other.Do([&] { other.mm->JoinPrivateLobbyButton(""); });
  other.Do([&] { other.mm->AcceptStake(10000); });  // no offer is open
  other.Do([&] { other.mm->DeclineStake(); });
  RunFor(0.5f);
  EXPECT_FALSE(other.layer().IsListening());
  EXPECT_FALSE(other.mm->IsPrivateLobby());
  EXPECT_EQ(host.mm->ReadyClients(), 0u);

  other.Do([&] { other.mm->Play(); });
  other.Do([&] { other.mm->Play(); });  // a second tap while the first search runs
  // Three seconds of search and three of announcement fit in seven, so a second search would have
  // shown itself as a second start.
  RunFor(7.0f);
  EXPECT_EQ(other.root->starts.size(), 1u);
  EXPECT_EQ(Events("public_start_search"), 1u);
}

TEST_F(Matchmaking, TheJoinerAcceptsOnlyTheTierOfferedAndOnlyWhatItCanPay) {
  Player& host = NewPlayer();
  Player& poor = NewPlayer(5000);
  ASSERT_EQ(Join(poor, HostRoom(host)), 10000);
  poor.Do([&] { poor.mm->AcceptStake(10000); });  // more than its free cash
  poor.Do([&] { poor.mm->AcceptStake(1000); });   // not what was offered
  RunFor(1.0f);
  EXPECT_TRUE(poor.mm->WaitingForStakeConfirmation());
  EXPECT_FALSE(host.mm->ClientStakeConfirmed());
  EXPECT_EQ(poor.mm->currentStake, StakeTier::K1);
  poor.Do([&] { poor.score->BookScore(5000); });
  poor.Do([&] { poor.mm->AcceptStake(10000); });
  RunFor(4.0f);
  EXPECT_EQ(poor.root->starts.size(), 1u);
}

TEST_F(Matchmaking, AnOfferThatIsNoTierOrComesOutsideAPrivateRoomIsIgnored) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  int offers = 0;
  MatchmakingManager::OnStakeReceived.Subscribe([&offers](int) { ++offers; });
  ASSERT_EQ(Join(joiner, HostRoom(host)), 10000);
  joiner.Do([&] { joiner.mm->AcceptStake(10000); });
  RunFor(4.0f);
  ASSERT_EQ(joiner.root->starts.size(), 1u);
  const int before = offers;
  // After the start, and with values that are no tier.
  for (const std::int32_t stake : {10000, 5000, -1, 1000000000}) {
    // 10000 is a real tier, so its refusal rests on the moment alone, while the other three values
    // are no tier at any time.
    Inject(joiner, net::FrameKind::CallToClients, net::CallId::SendStakeToClientClientRpc,
           net::EncodeArguments(net::PackedI32{stake}));
  }
  Step(3);
  EXPECT_EQ(offers, before);
  EXPECT_FALSE(joiner.mm->WaitingForStakeConfirmation());
}

TEST_F(Matchmaking, TheHostTakesOneReadyCallAndOneAnswerFromItsJoiner) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  int offers = 0;
  MatchmakingManager::OnStakeReceived.Subscribe([&offers](int) { ++offers; });
  ASSERT_EQ(Join(joiner, HostRoom(host)), 10000);
  Inject(host, net::FrameKind::CallToHost, net::CallId::ClientReadyServerRpc);  // the joiner again
  Step(5);
  // Still the one offer from joining: the repeated ready call made the host send no second stake.
  EXPECT_EQ(offers, 1);
  joiner.Do([&] { joiner.mm->AcceptStake(10000); });
  Step(1);
  // A second answer, a decline this time, after the first was taken.
  Inject(host, net::FrameKind::CallToHost, net::CallId::ConfirmStakeServerRpc, net::EncodeArguments(false));
  Step(5);
  // The first answer stands, since a decline that was heard would have closed the host's
  // connection.
  EXPECT_TRUE(host.mm->ClientStakeConfirmed());
  EXPECT_TRUE(host.layer().IsListening());
  RunFor(4.0f);
  ASSERT_EQ(host.root->starts.size(), 1u);
  ASSERT_EQ(joiner.root->starts.size(), 1u);
  EXPECT_EQ(joiner.root->starts[0].type, GameType::Online);
  // The start itself, sent again, starts nothing more.
  Inject(joiner, net::FrameKind::CallToClients, net::CallId::StartGameClientRpc);
  Step(3);
  EXPECT_EQ(joiner.root->starts.size(), 1u);
}

TEST_F(Matchmaking, AJoinerStartsNoMatchItDidNotAccept) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  ASSERT_EQ(Join(joiner, HostRoom(host)), 10000);
  Inject(joiner, net::FrameKind::CallToClients, net::CallId::ShowStartMatchUIRpc);
  Inject(joiner, net::FrameKind::CallToClients, net::CallId::StartGameClientRpc);
  // Eight seconds pass the six-second wait for a start as well, so the injected announcement did
  // not lead to a bot match either, and the offer stays open.
  RunFor(8.0f);
  EXPECT_TRUE(joiner.root->starts.empty());
  EXPECT_TRUE(joiner.mm->WaitingForStakeConfirmation());
}

TEST_F(Matchmaking, AJoinerThatDeclinesIsSentAwayAndTheHostIsBackToIdle) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  ASSERT_EQ(Join(joiner, HostRoom(host)), 10000);
  const int joinerResets = joiner.friendResets;
  const int hostResets = host.friendResets;
  joiner.Do([&] { joiner.mm->DeclineStake(); });
  RunFor(0.5f);
  EXPECT_EQ(host.mm->State(), State::Idle);
  EXPECT_FALSE(host.mm->IsPrivateLobby());
  EXPECT_FALSE(host.layer().IsListening());
  EXPECT_FALSE(joiner.layer().IsListening());
  EXPECT_GT(joiner.friendResets, joinerResets);
  EXPECT_GT(host.friendResets, hostResets);
  EXPECT_EQ(Count("delete"), 1);
  RunFor(8.0f);
  EXPECT_TRUE(host.root->starts.empty());
  EXPECT_TRUE(joiner.root->starts.empty());
  // The host can make the next room at once.
  HostRoom(host);
  EXPECT_EQ(host.mm->State(), State::Hosting);
}

TEST_F(Matchmaking, AWrongCodeShowsTheErrorForThreeSecondsThenTheFriendTabResets) {
  Player& joiner = NewPlayer();
  joiner.Do([&] { joiner.mm->JoinPrivateLobbyButton("NOPE"); });
  Step(3);
  EXPECT_EQ(joiner.ui->Hud(), Hud::Error);
  // Taken while the error is showing, so the one extra reset counted below is the one that comes
  // when the error goes.
  const int resets = joiner.friendResets;
  RunFor(2.8f);
  EXPECT_EQ(joiner.ui->Hud(), Hud::Error);
  RunFor(0.3f);
  EXPECT_EQ(joiner.ui->Hud(), Hud::Hidden);
  EXPECT_EQ(joiner.friendResets, resets + 1);
  EXPECT_FALSE(joiner.mm->IsPrivateLobby());
  EXPECT_FALSE(joiner.layer().IsListening());
}

TEST_F(Matchmaking, AJoinerWhoseStartDoesNotComePlaysTheBotAfterSixSeconds) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  ASSERT_EQ(Join(joiner, HostRoom(host)), 10000);
  joiner.Do([&] { joiner.mm->AcceptStake(10000); });
  ASSERT_TRUE(StepUntil([&] { return joiner.ui->Hud() == Hud::Ready; }));
  // The host was added first, so it is the one at the front. Its object is destroyed here, and the
  // reference host and its entry in fakes must not be used afterwards.
  players.erase(players.begin());  // the host's game hangs (and its connection with it)
  RunFor(5.5f);
  EXPECT_TRUE(joiner.root->starts.empty());
  RunFor(1.0f);
  ASSERT_EQ(joiner.root->starts.size(), 1u);
  EXPECT_EQ(joiner.root->starts[0].type, GameType::FakeOnline);
  EXPECT_FALSE(joiner.root->starts[0].isPrivate);
  Step(2);
  EXPECT_TRUE(joiner.root->match->opponentIsBot);
  EXPECT_FALSE(joiner.layer().IsListening());
}

TEST_F(Matchmaking, AJoinerLeavingDuringTheAnnouncementLeavesTheHostToTheBot) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  ASSERT_EQ(Join(joiner, HostRoom(host)), 10000);
  joiner.Do([&] { joiner.mm->AcceptStake(10000); });
  ASSERT_TRUE(StepUntil([&] { return host.ui->Hud() == Hud::Ready; }));
  joiner.Do([&] { joiner.layer().Shutdown(); });
  RunFor(3.5f);
  ASSERT_EQ(host.root->starts.size(), 1u);
  EXPECT_EQ(host.root->starts[0].type, GameType::FakeOnline);
  EXPECT_TRUE(host.root->match->opponentIsBot);
  // Leaving before the start gives the host no win: its match is against the bot and records no
  // end of a connection.
  EXPECT_EQ(host.root->match->connectionEnd, OnlineMgr::ConnectionEnd::None);
}

TEST_F(Matchmaking, OnlyTheOtherPlayerLeavingWinsAMatchAndOnlyOnce) {
  struct Case {
    const char* what;
    bool hostFails;  // else the joiner's link fails
  };
  for (const Case c : {Case{"the joiner's link fails", false}, Case{"the host's link fails", true}}) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh pair, and the stale entries in fakes go with the players they name.
    players.clear();
    fakes.clear();
    Player& host = NewPlayer();
    Player& joiner = NewPlayer();
    StartPrivateMatch(host, joiner);
    Player& failing = c.hostFails ? host : joiner;
    Player& staying = c.hostFails ? joiner : host;
    // One broken link is seen differently at its two ends: the side it belongs to has lost its own
    // connection, the other side sees its opponent leave.
    Services(failing).lastTransport->Fail();
    Step(3);
    EXPECT_EQ(failing.root->match->connectionEnd, OnlineMgr::ConnectionEnd::OwnConnectionLost);
    EXPECT_EQ(staying.root->match->connectionEnd, OnlineMgr::ConnectionEnd::OpponentLeft);
    EXPECT_FALSE(staying.mm->IsPrivateLobby());  // later notices find no private room
    EXPECT_FALSE(failing.mm->IsPrivateLobby());
    staying.Do([&] { staying.layer().Shutdown(); });
    failing.Do([&] { failing.layer().Shutdown(); });
    Step(3);
    EXPECT_EQ(failing.root->match->connectionEnd, OnlineMgr::ConnectionEnd::OwnConnectionLost);
  }
}

TEST_F(Matchmaking, ClosingTheConnectionAfterAMatchIsNoWin) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  StartPrivateMatch(host, joiner);
  // A deliberate close records no end for the player who made it, unlike the failed link above,
  // which records OwnConnectionLost.
  joiner.Do([&] { joiner.mm->KillConnection(); });
  Step(5);
  EXPECT_EQ(joiner.root->match->connectionEnd, OnlineMgr::ConnectionEnd::None);
  // The host stays: its opponent left.
  EXPECT_EQ(host.root->match->connectionEnd, OnlineMgr::ConnectionEnd::OpponentLeft);
}

TEST_F(Matchmaking, APauseIgnoresDisconnectsAndAHostWhoseRoomDiedMeanwhileIsReset) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  ASSERT_EQ(Join(joiner, HostRoom(host)), 10000);
  host.Do([&] { host.mm->OnApplicationPause(true); });
  // The link dies while the host is paused. Nothing is reset at that moment: the room still reads
  // as private and the state as Hosting, even once the layer has been shut down.
  Services(host).lastTransport->Fail();
  Step(3);
  EXPECT_FALSE(host.mm->GameEndedByDisconnect());
  EXPECT_TRUE(host.mm->IsPrivateLobby());
  host.Do([&] { host.layer().Shutdown(); });
  Step(2);
  EXPECT_EQ(host.mm->State(), State::Hosting);
  const int resets = host.friendResets;
  // Resuming is when the manager notices that its room has no connection any more and goes back to
  // Idle. The checks follow with no frame between, so this has to happen inside the call.
  host.Do([&] { host.mm->OnApplicationPause(false); });
  EXPECT_EQ(host.mm->State(), State::Idle);
  EXPECT_FALSE(host.mm->IsPrivateLobby());
  EXPECT_GT(host.friendResets, resets);
}

TEST_F(Matchmaking, AJoinerWhoseConnectionStopsWhileJoiningSeesTheFriendTabReset) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  ASSERT_EQ(Join(joiner, HostRoom(host)), 10000);
  const int resets = joiner.friendResets;
  // The offer is open but not accepted, so no match exists to end; the failure resets the joiner's
  // tab and the host's room instead.
  Services(joiner).lastTransport->Fail();
  Step(3);
  EXPECT_GT(joiner.friendResets, resets);
  EXPECT_FALSE(joiner.mm->WaitingForStakeConfirmation());
  EXPECT_FALSE(joiner.mm->IsPrivateLobby());
  EXPECT_EQ(host.mm->State(), State::Idle);  // the host's room is reset too
}

TEST_F(Matchmaking, ThePublicSearchEndsAgainstTheBotAfterThreeSecondsWhateverTheSetting) {
  // Settings far above and below three seconds, to show that neither maxSearchTime nor the root's
  // MaxSearchTime moves the end of the search.
  for (const float setting : {30.0f, 0.5f, 600.0f}) {
    SCOPED_TRACE(setting);
    players.clear();
    // A new recorder per round, because the counts below expect one event and not a running total.
    platform::CustomAnalytics::Install(std::make_unique<platform::CustomAnalytics>());
    Player& player = NewPlayer();
    player.root->MaxSearchTime = static_cast<int>(setting);
    player.mm->maxSearchTime = setting;
    // Set to something other than Default, so the check after Play shows that Play resets it.
    player.root->GameType = GameType::Online;
    player.Do([&] { player.mm->Play(); });
    EXPECT_EQ(player.root->GameType, GameType::Default);
    Step(2);
    EXPECT_EQ(player.ui->Hud(), Hud::Connecting);
    EXPECT_EQ(Events("public_start_search"), 1u);
    // With the two frames before, this is about 2.93 seconds of search, and the next 0.2 take it
    // to about 3.13. The announcement then adds three more, so the match is there by 6.23.
    RunFor(2.9f);
    EXPECT_EQ(Events("public_game_started_with_bot"), 0u);
    RunFor(0.2f);
    EXPECT_EQ(Events("public_game_started_with_bot"), 1u);
    EXPECT_EQ(player.ui->Hud(), Hud::Ready);
    EXPECT_TRUE(player.root->starts.empty());
    RunFor(3.1f);
    ASSERT_EQ(player.root->starts.size(), 1u);
    EXPECT_EQ(player.root->starts[0].type, GameType::FakeOnline);
    EXPECT_FALSE(player.root->starts[0].isPrivate);
    Step(2);
    EXPECT_TRUE(player.root->match->opponentIsBot);
    EXPECT_EQ(Events("public_switch_to_bot"), 1u);
    EXPECT_EQ(Events("public_game_started_with_user"), 0u);
    EXPECT_FALSE(player.mm->IsSearching());
  }
}

TEST_F(Matchmaking, ACancelledSearchStartsNoMatch) {
  Player& player = NewPlayer();
  player.Do([&] { player.mm->Play(); });
  // Half of the three-second search. The eight seconds after cancelling would cover the rest of
  // the search, the announcement and the start.
  RunFor(1.5f);
  player.Do([&] {
    player.mm->CancelMatchmaking();
    player.mm->SendCancelAnalytics();
  });
  RunFor(8.0f);
  EXPECT_TRUE(player.root->starts.empty());
  EXPECT_EQ(player.ui->Hud(), Hud::Hidden);
  EXPECT_TRUE(player.mm->cancelRequested);
  EXPECT_EQ(Events("public_cancel_search"), 1u);
  EXPECT_EQ(Events("public_game_started_with_bot"), 0u);
  EXPECT_FALSE(player.mm->IsSearching());
  player.Do([&] { player.mm->Play(); });  // a new search may start
  EXPECT_TRUE(player.mm->IsSearching());
}

TEST_F(Matchmaking, FailingServicesAreShownAndLeaveMatchmakingIdleAndUsable) {
  struct Case {
    const char* what;
    // A pointer to the switch in the hub, so one loop body can turn on a different failure for
    // each case.
    bool FakeServiceHub::*failure;
  };
  const std::vector<Case> cases = {
      {"the services do not start", &FakeServiceHub::failInitialize},
      {"sign-in is refused", &FakeServiceHub::failSignIn},
      {"no relay", &FakeServiceHub::failAllocation},
      {"the lobby refuses the room", &FakeServiceHub::failLobby},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    players.clear();
    fakes.clear();
    // The round before left its last room standing, and the check below wants no room from this
    // one.
    hub.lobbies.clear();
    // On before the player is made, because Init already starts the services.
    hub.*c.failure = true;
    Player& host = NewPlayer();
    Step(2);
    host.Do([&] { host.mm->CreateLobbyAsHost(true, nullptr); });
    Step(6);
    EXPECT_EQ(host.ui->Hud(), Hud::Error);
    EXPECT_EQ(host.mm->State(), State::Idle);
    EXPECT_FALSE(host.mm->IsPrivateLobby());
    EXPECT_FALSE(host.layer().IsListening());
    EXPECT_TRUE(hub.lobbies.empty());
    // With the failure gone, hosting must work for the same player, also where start-up or sign-in
    // had failed, so a failed start-up is not final.
    hub.*c.failure = false;
    RunFor(3.5f);
    EXPECT_EQ(host.ui->Hud(), Hud::Hidden);
    HostRoom(host);
    EXPECT_EQ(host.mm->State(), State::Hosting);
  }
}

TEST_F(Matchmaking, ServicesThatNeverAnswerAreGivenUpOn) {
  Player& host = NewPlayer();
  // Start-up is answered before the hub falls silent, so what hangs is the hosting itself.
  Step(2);
  hub.silent = true;
  host.Do([&] { host.mm->CreateLobbyAsHost(true, nullptr); });
  // Still waiting at 14 seconds and given up by 15.5, so the limit lies between the two.
  RunFor(14.0f);
  EXPECT_EQ(host.mm->State(), State::StartingHost);
  RunFor(1.5f);
  EXPECT_EQ(host.mm->State(), State::Idle);
  EXPECT_EQ(host.ui->Hud(), Hud::Error);
  hub.silent = false;
  RunFor(3.5f);
  HostRoom(host);
  EXPECT_EQ(host.mm->State(), State::Hosting);
}

TEST_F(Matchmaking, APublicRoomIsFoundByRatingAndJoinedWithoutAStake) {
  Player& host = NewPlayer();
  Player& joiner = NewPlayer();
  host.Do([&] { host.mm->CreateLobbyAsHost(false, nullptr); });
  ASSERT_TRUE(StepUntil([&] { return host.mm->State() == State::Hosting; }));
  EXPECT_EQ(host.mm->CurrentLobby()->data.at("AvgMMR"), "1200");
  std::optional<platform::LobbyEntry> found;
  // Tells a search that has not answered yet from one that found no room, since found is empty in
  // both.
  bool searched = false;
  joiner.Do([&] {
    joiner.mm->TryFindLobby([&](std::optional<platform::LobbyEntry> entry) {
      found = std::move(entry);
      searched = true;
    });
  });
  ASSERT_TRUE(StepUntil([&] { return searched; }));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->id, host.mm->CurrentLobby()->id);
  bool joined = false;
  joiner.Do([&] { joiner.mm->JoinLobby(*found, [&](bool ok) { joined = ok; }); });
  // No AcceptStake anywhere: a public room goes from joining to the start without an offer.
  ASSERT_TRUE(StepUntil([&] { return !host.root->starts.empty() && !joiner.root->starts.empty(); }));
  EXPECT_TRUE(joined);
  EXPECT_FALSE(host.root->starts[0].isPrivate);
  EXPECT_EQ(joiner.root->starts[0].type, GameType::Online);
  EXPECT_EQ(Events("public_game_started_with_user"), 1u);

  // A room that went meanwhile: the join fails and leaves nothing behind.
  Player& late = NewPlayer();
  bool result = true;
  late.Do([&] { late.mm->JoinLobby(*found, [&](bool ok) { result = ok; }); });
  Step(5);
  EXPECT_FALSE(result);
  EXPECT_FALSE(late.mm->CurrentLobby().has_value());
  EXPECT_EQ(Count("remove"), 1);
}

}  // namespace
}  // namespace online::testing
