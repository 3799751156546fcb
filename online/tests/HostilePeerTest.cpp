#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "board/lattice/CenterPool.h"
#include "board/lattice/Node.h"
#include "board/lattice/NodePool.h"
#include "board/pieces/ChessPool.h"
#include "board/ropes/GameRopePool.h"
#include "board/service/MainService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "match/BlockMenu.h"
#include "online/OnlineHelper.h"
#include "online/OnlineMainService.h"
#include "online/OnlinePlayer.h"
#include "online/net/NetworkLayer.h"
#include "online/net/wire/MemoryTransport.h"
#include "online/net/wire/WireWriter.h"
#include "online/tests/MatchmakingFixture.h"
#include "shell/GameSystem.h"

namespace online::testing {
namespace {

// The match service of a peer that sends what the game never would.
class HostileService final : public OnlineMainService {
 public:
  using Networked::CallClients;
  using Networked::CallHost;
};
class HostileHelper final : public OnlineHelper {};

// A card whose name is longer than a card may carry.
struct OversizedCard {};
void Write(net::WireWriter& w, const OversizedCard&) {
  const std::string nick(40, 'x');
  w.WriteInt32(static_cast<std::int32_t>(nick.size()));
  w.WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(nick.data()), nick.size()));
  for (const char* text : {"000000000000000", "US", "1200", "0"}) {
    const std::string_view v(text);
    w.WriteInt32(static_cast<std::int32_t>(v.size()));
    w.WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(v.data()), v.size()));
  }
  w.WriteInt32(0);
}

// One peer over the in-memory network: its root, its board and its match objects,
// either honest or hostile. The services are reached through statics, so each
// step first makes this peer's the current ones.
struct Peer {
  Peer(net::MemoryNetwork& network, bool hostile) : isHostile(hostile) {
    engine::World::Scope scope(world);
    world.System<engine::Prefs>();
    root = &world.CreateObject("GameSystem").AddComponent<RecordingRoot>();
    root->GameType = shell::GameType::Online;
    engine::GameObject& serviceObject = world.CreateObject("OnlineMainService");
    service = hostile ? &serviceObject.AddComponent<HostileService>()
                      : &serviceObject.AddComponent<OnlineMainService>();
    engine::GameObject& helperObject = world.CreateObject("OnlineHelper");
    helper =
        hostile ? &helperObject.AddComponent<HostileHelper>() : &helperObject.AddComponent<OnlineHelper>();
    board = &world.CreateObject("Board").AddComponent<board::MainService>();
    Enter();
    // Each world makes its own board pools.
    board::NodePool::Instance = nullptr;
    board::CenterPool::Instance = nullptr;
    board::GameRopePool::Instance = nullptr;
    board::ChessPool::Agent = nullptr;
    board->Init(true);
    layer().SetTransport(std::make_unique<net::MemoryTransport>(network, "room"));
    service->OnPeerFault.Subscribe([this](const std::string& why) { faults.push_back(why); });
  }
  void Enter() {
    shell::GameSystem::Agent = root;
    // The hostile peer's own checks stay out of its way.
    OnlineMainService::Instance = isHostile ? nullptr : service;
    OnlineHelper::Instance = helper;
  }
  void Do(const std::function<void()>& action) {
    engine::World::Scope scope(world);
    Enter();
    action();
  }
  net::NetworkLayer& layer() { return world.System<net::NetworkLayer>(); }
  HostileService& hostile() { return *dynamic_cast<HostileService*>(service); }
  // The board's first open line, and one it does not have.
  std::pair<board::Node*, board::Node*> OpenLine() const {
    const auto moves = board->allAvailableMoves();
    return moves.front();
  }

  bool isHostile = false;
  engine::World world;
  RecordingRoot* root = nullptr;
  OnlineMainService* service = nullptr;
  OnlineHelper* helper = nullptr;
  board::MainService* board = nullptr;
  std::vector<std::string> faults;
};

class HostilePeer : public ::testing::Test {
 protected:
  void TearDown() override {
    hostPeer.reset();
    joinerPeer.reset();
    shell::GameSystem::Agent = nullptr;
    OnlineMainService::Instance = nullptr;
    OnlineHelper::Instance = nullptr;
  }
  // An honest host and a hostile joiner, or the other way round, connected.
  void Connect(bool hostileHost) {
    hostPeer = std::make_unique<Peer>(network, hostileHost);
    joinerPeer = std::make_unique<Peer>(network, !hostileHost);
    hostPeer->Do([&] { ASSERT_TRUE(hostPeer->layer().StartHost().ok()); });
    joinerPeer->Do([&] { ASSERT_TRUE(joinerPeer->layer().StartClient().ok()); });
    Step(4);
    ASSERT_TRUE(joinerPeer->layer().IsConnectedClient());
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      for (Peer* peer : {hostPeer.get(), joinerPeer.get()}) {
        peer->Enter();
        peer->world.Step(1.0f / 60.0f);
      }
  }
  Peer& host() { return *hostPeer; }
  Peer& joiner() { return *joinerPeer; }

  net::MemoryNetwork network;
  std::unique_ptr<Peer> hostPeer;
  std::unique_ptr<Peer> joinerPeer;
};

TEST_F(HostilePeer, ACardTooLongForItsFieldsEndsTheConnectionAndIsNotKept) {
  Connect(false);
  joiner().Do(
      [&] { (void)joiner().hostile().CallHost(net::CallId::SendClientMetaServerRpc, OversizedCard{}); });
  Step(3);
  ASSERT_EQ(host().faults.size(), 1u);
  // The card the joiner sent at the start stays; the oversized one is not taken.
  ASSERT_EQ(host().service->metas.count(1), 1u);
  EXPECT_LE(host().service->metas.at(1).Nick.size(), 29u);
  EXPECT_FALSE(joiner().layer().IsListening());
}

TEST_F(HostilePeer, ALineOutOfTurnOrNotOnTheBoardIsNeverDrawnAndEndsTheMatch) {
  struct Case {
    const char* what;
    bool onTheBoard;
  };
  for (const Case c :
       {Case{"a line sent before the host's own", true}, Case{"a line the board has not", false}}) {
    SCOPED_TRACE(c.what);
    Connect(false);
    const auto line = host().OpenLine();
    const board::HexCoord from = line.first->HexCoordinate;
    const board::HexCoord to = c.onTheBoard ? line.second->HexCoordinate : board::HexCoord{40, 0, -40};
    joiner().Do([&] { (void)joiner().hostile().CallHost(net::CallId::SendMoveServerRpc, from, to); });
    Step(3);
    const std::size_t open = host().board->allAvailableMoves().size();
    if (c.onTheBoard) {
      // The host's own line while the joiner's waits: the joiner drew out of turn.
      host().Do([&] {
        auto own = host().board->allAvailableMoves().back();
        board::MainService::OnLineBuiltOnline.Raise(own.first, own.second);
      });
    } else {
      host().Do([&] { EXPECT_FALSE(host().service->ReplayNextLine()); });
    }
    Step(3);
    ASSERT_EQ(host().faults.size(), 1u);
    EXPECT_EQ(host().board->allAvailableMoves().size(), open);  // nothing drawn for anyone
    EXPECT_FALSE(host().service->HasRelayedLine());
    EXPECT_FALSE(joiner().layer().IsListening());
  }
}

TEST_F(HostilePeer, TooManyLinesFillNoQueue) {
  Connect(false);
  const auto line = host().OpenLine();
  joiner().Do([&] {
    for (int i = 0; i < 40; ++i)
      (void)joiner().hostile().CallHost(net::CallId::SendMoveServerRpc, line.first->HexCoordinate,
                                        line.second->HexCoordinate);
  });
  Step(4);
  EXPECT_EQ(host().faults.size(), 1u);
  EXPECT_FALSE(host().service->HasRelayedLine());
}

TEST_F(HostilePeer, OnlyTheDefenderAnswersAnOfferAndOnlyOnce) {
  Connect(false);
  // Offer 1: the host's player attacks, the joiner defends.
  host().Do([&] { EXPECT_EQ(host().service->OpenBlockOffer(true), 1); });
  joiner().Do([&] {
    (void)joiner().hostile().CallHost(net::CallId::SetBlockMoveServerRpc, true);
    (void)joiner().hostile().CallHost(net::CallId::SetBlockMoveServerRpc, false);  // a second answer
  });
  Step(3);
  EXPECT_EQ(host().service->BlockAnswer(1), true);
  EXPECT_TRUE(host().service->moveBlocked.Value());
  // Resets of one side alone leave the answer up, however many it sends.
  joiner().Do([&] {
    for (int i = 0; i < 3; ++i) (void)joiner().hostile().CallHost(net::CallId::ResetChooseBlockServerRpc);
  });
  Step(3);
  EXPECT_TRUE(host().service->opponentMakeChooseOnBlock.Value());
  host().Do([&] { host().service->ResetChooseBlockServerRpc(); });
  Step(3);
  EXPECT_FALSE(host().service->opponentMakeChooseOnBlock.Value());
  // Offer 2: the joiner attacks the host's player; the joiner may not answer for it.
  host().Do([&] { EXPECT_EQ(host().service->OpenBlockOffer(false), 2); });
  joiner().Do([&] { (void)joiner().hostile().CallHost(net::CallId::SetBlockMoveServerRpc, false); });
  Step(3);
  EXPECT_FALSE(host().service->BlockAnswer(2).has_value());
  EXPECT_TRUE(host().faults.empty());
}

TEST_F(HostilePeer, AHostThatForgesSendersOrTheLevelOrTheSignsMovesNothing) {
  Connect(true);
  joiner().Do([&] { EXPECT_EQ(joiner().service->GetLevel(), host().service->level.Value()); });
  const auto line = joiner().OpenLine();
  const std::size_t open = joiner().board->allAvailableMoves().size();
  // A relayed line from a client that does not exist, and one named as the joiner's own.
  host().Do([&] {
    for (std::uint64_t sender : {std::uint64_t{7}, std::uint64_t{1}})
      (void)host().hostile().CallClients(net::CallId::BroadcastMoveClientRpc, line.first->HexCoordinate,
                                         line.second->HexCoordinate, net::PackedU64{sender});
  });
  Step(3);
  joiner().Do([&] { EXPECT_FALSE(joiner().service->ReplayNextLine()); });
  EXPECT_EQ(joiner().board->allAvailableMoves().size(), open);
  EXPECT_TRUE(joiner().faults.empty());
  // A first-move result with a sign there is not.
  host().Do([&] {
    (void)host().helper->playerAMove.Set(7);
    (void)host().helper->playerBMove.Set(1);
    (void)host().helper->roundResolved.Set(true);
  });
  int results = 0;
  joiner().helper->OnBothPlayersSelected.Subscribe([&results](int, int) { ++results; });
  Step(3);
  EXPECT_EQ(results, 0);
  ASSERT_EQ(joiner().faults.size(), 1u);
}

TEST_F(HostilePeer, ALevelOutsideTheRangeEndsTheConnection) {
  Connect(true);
  host().Do([&] { (void)host().service->level.Set(5); });
  Step(3);
  EXPECT_EQ(joiner().service->GetLevel(), 0);
  ASSERT_EQ(joiner().faults.size(), 1u);
  EXPECT_FALSE(joiner().layer().IsListening());
}

TEST_F(HostilePeer, AClockThatCannotBeIsNeitherATimeOutNorAFault) {
  Connect(true);
  int timeOuts = 0;
  joiner().service->OnTimerEnd.Subscribe([&timeOuts] { ++timeOuts; });
  const float round = static_cast<float>(joiner().root->RoundTimeForPlayer);
  const int level = joiner().service->GetLevel();
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), -1.0f, round + 1.0f, 1.0e30f}) {
    host().Do([&] {
      (void)host().service->p0Time.Set(bad);
      (void)host().service->p1Time.Set(bad);
    });
    Step(3);
    EXPECT_EQ(timeOuts, 0) << bad;
    EXPECT_TRUE(joiner().faults.empty()) << bad;
    EXPECT_TRUE(joiner().layer().IsConnectedClient()) << bad;
    EXPECT_EQ(joiner().service->GetLevel(), level) << bad;
  }
}

// The opponent drops while its seat waits for its line: the bot takes the same turn
// over, draws one line and reports the turn's end once.
TEST_F(HostilePeer, AHandOverWhileTheSeatWaitsForTheLineEndsThatTurnOnce) {
  Connect(true);
  Peer& me = joiner();
  int completions = 0;
  OnlinePlayer* seat = nullptr;
  me.Do([&] {
    seat = &me.world.CreateObject("Opponent").AddComponent<OnlinePlayer>();
    seat->MainService = me.board;
    seat->fixedThinkTime = 0.1f;
    seat->StartRoutine(seat->MakeMove([&completions] { ++completions; }, {}));
  });
  const std::size_t open = me.board->allAvailableMoves().size();
  Step(120);
  EXPECT_EQ(completions, 0) << "no line came, so the turn must still wait";
  EXPECT_EQ(me.board->allAvailableMoves().size(), open);
  seat->UseBotLogic = true;
  Step(60 * 8);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(me.board->allAvailableMoves().size() + 1, open);
  Step(60 * 4);
  EXPECT_EQ(completions, 1);
}

// A host with nobody joined starts a first-move round only when the match service says
// the second seat is the host's own bot; that bot's sign is then one of the three and
// the host's pick resolves the round.
TEST_F(HostilePeer, ALoneHostPlaysTheFirstMoveGameOnlyAgainstItsOwnBot) {
  for (const bool botOpponent : {false, true}) {
    hostPeer = std::make_unique<Peer>(network, false);
    const auto step = [this] {
      for (int frame = 0; frame < 2; ++frame) {
        host().Enter();
        host().world.Step(1.0f / 60.0f);
      }
    };
    host().Do([&] { ASSERT_TRUE(host().layer().StartHost().ok()); });
    step();
    host().service->OpponentIsBot = botOpponent;
    host().Do([&] { host().helper->RequestStart(); });
    step();
    const RpsRound& round = host().helper->Round();
    EXPECT_EQ(round.Running(), botOpponent);
    if (botOpponent) {
      EXPECT_GE(round.B(), 0);
      EXPECT_LE(round.B(), 2);
    }
    host().Do([&] { host().helper->SubmitLocal(1); });
    step();
    EXPECT_EQ(host().helper->roundResolved.Value(), botOpponent) << botOpponent;
    EXPECT_TRUE(host().faults.empty());
    hostPeer.reset();
  }
}

TEST_F(HostilePeer, TheServerBotSwitchChangesNoPlay) {
  Connect(true);
  joiner().Do([&] {
    OnlinePlayer& seat = joiner().world.CreateObject("Opponent").AddComponent<OnlinePlayer>();
    seat.EnableServerBot();
    EXPECT_TRUE(seat.IsServerBot());
    EXPECT_FALSE(seat.UseBotLogic);
  });
}

// A defender who lets the offer run out has answered "no block": the attacker's wait
// ends on both boards without anyone pressing anything.
TEST_F(HostilePeer, AnOfferLeftToRunOutIsAnsweredNoBlock) {
  Connect(true);  // the joiner is the honest one and defends
  host().Do([&] { EXPECT_EQ(host().service->OpenBlockOffer(true), 1); });
  match::BlockMenu* menu = nullptr;
  joiner().Do([&] {
    EXPECT_EQ(joiner().service->OpenBlockOffer(false), 1);
    menu = &match::BlockMenu::Build(joiner().world, joiner().world.CreateUIObject("Canvas").transform());
    menu->Show(board::OperationType::Steal, 40);
  });
  const float longest = 8.0f;  // the first offer ever counts down twice as long
  Step(static_cast<int>((longest - 1.0f) * 60.0f));
  EXPECT_FALSE(host().service->BlockAnswer(1).has_value()) << "answered before it ran out";
  Step(static_cast<int>(2.0f * 60.0f));
  EXPECT_TRUE(menu->IsClosed());
  EXPECT_EQ(host().service->BlockAnswer(1), false);
  EXPECT_EQ(joiner().service->BlockAnswer(1), false);
  match::BlockMenu::Agent = nullptr;
}

}  // namespace
}  // namespace online::testing
