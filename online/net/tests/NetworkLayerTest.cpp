/*
 * Checks a host and its joiners as whole peers over an in-memory transport. A test usually
 * connects the sides, writes a value or makes a call, steps the worlds and then compares what each
 * side recorded. Messages that a layer would not send by itself are injected straight into a
 * transport, which gets them past the sender's own checks. Object ids are predictable: the probe
 * is spawned first and gets 1, so the first cube gets 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "online/net/tests/NetFixture.h"
#include "online/net/wire/CallFrame.h"
#include "online/net/wire/Frame.h"
#include "online/net/wire/WireWriter.h"

namespace online::net {
namespace {

using testing::Cube;
using ::testing::ElementsAre;
using testing::NetFixture;
using testing::Probe;

// A framed call to the probe (object 1), as a joiner's bytes would carry it.
std::vector<std::uint8_t> CallBytes(CallId id, const std::vector<std::uint8_t>& arguments,
                                    FrameKind kind = FrameKind::CallToHost) {
  // The result is dereferenced unchecked, so the arguments must fit into one frame.
  return *EncodeFrame(kind, EncodeCall({1, static_cast<std::uint32_t>(id), arguments}));
}

// The host's transport numbers its first joiner's connection 1.
constexpr ConnectionId kFirstJoiner = 1;

TEST_F(NetFixture, StateAndNoticesFollowTheConnectionFromStartToStop) {
  AddSide();
  AddSide();
  EXPECT_FALSE(host().layer.IsListening());
  EXPECT_FALSE(host().layer.IsClient());
  // The host counts as connected before any frame runs, with itself as client 0.
  ASSERT_TRUE(host().layer.StartHost().ok());
  EXPECT_TRUE(host().layer.IsHost() && host().layer.IsServer() && host().layer.IsClient());
  EXPECT_EQ(host().layer.LocalClientId(), 0u);
  EXPECT_THAT(host().layer.ConnectedClientsIds(), ElementsAre(0u));

  ASSERT_TRUE(joiner().layer.StartClient().ok());
  EXPECT_TRUE(joiner().layer.IsClient());
  EXPECT_FALSE(joiner().layer.IsHost() || joiner().layer.IsServer());
  // Started is not yet connected: a joiner is a client at once, but has to wait for its objects.
  EXPECT_FALSE(joiner().layer.IsConnectedClient());
  Step(3);
  EXPECT_TRUE(joiner().layer.IsConnectedClient());
  EXPECT_EQ(joiner().layer.LocalClientId(), 1u);
  EXPECT_THAT(host().layer.ConnectedClientsIds(), ElementsAre(0u, 1u));
  EXPECT_THAT(joiner().layer.ConnectedClientsIds(), ElementsAre(0u, 1u));
  EXPECT_THAT(host().events, ElementsAre("connected 0", "connected 1"));
  EXPECT_THAT(joiner().events, ElementsAre("connected 1"));

  // The shutdown finishes at the end of the frame: until then the host still hosts.
  host().layer.Shutdown();
  EXPECT_TRUE(host().layer.IsListening());
  // The host stops at the end of its own frame; the joiner learns of it from the transport and
  // stops in turn.
  Step(2);
  EXPECT_FALSE(host().layer.IsListening());
  EXPECT_FALSE(joiner().layer.IsListening());
  EXPECT_THAT(host().events, ElementsAre("connected 0", "connected 1", "stopped host"));
  // The joiner lost its host, so it reports the disconnection before the stop. The host ended the
  // connection itself and reports only the stop.
  EXPECT_THAT(joiner().events, ElementsAre("connected 1", "disconnected 1", "stopped client"));
  EXPECT_FALSE(host().probe.IsSpawned());
  EXPECT_FALSE(joiner().probe.IsSpawned());
}

TEST_F(NetFixture, AJoinerThatLeavesIsToldToTheHost) {
  Connect();
  joiner().layer.Shutdown();
  Step(2);
  EXPECT_THAT(host().events, ElementsAre("connected 0", "connected 1", "disconnected 1"));
  EXPECT_THAT(host().layer.ConnectedClientsIds(), ElementsAre(0u));
  // A joiner that leaves by its own Shutdown gets no disconnected event, unlike one whose host
  // goes away.
  EXPECT_THAT(joiner().events, ElementsAre("connected 1", "stopped client"));
  EXPECT_TRUE(host().layer.IsListening());
}

// Runs five endings and compares the cause on both sides. The side that acts sees Requested, the
// side whose link breaks sees ConnectionLost, and the one at the other end sees PeerLeft in either
// case.
TEST_F(NetFixture, EachSideTellsWhyItsConnectionEnded) {
  enum class End { JoinerLeaves, HostLeaves, JoinerLinkFails, HostLinkFails, HostSendsJoinerAway };
  struct Case {
    const char* what;
    End end;
    DisconnectCause host, joiner;
  };
  const std::vector<Case> cases = {
      {"the joiner left", End::JoinerLeaves, DisconnectCause::PeerLeft, DisconnectCause::Requested},
      {"the host left", End::HostLeaves, DisconnectCause::Requested, DisconnectCause::PeerLeft},
      {"the joiner's link failed", End::JoinerLinkFails, DisconnectCause::PeerLeft,
       DisconnectCause::ConnectionLost},
      {"the host's link failed", End::HostLinkFails, DisconnectCause::ConnectionLost,
       DisconnectCause::PeerLeft},
      {"the host sent the joiner away", End::HostSendsJoinerAway, DisconnectCause::Requested,
       DisconnectCause::PeerLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets new sides, because the last one left its layers stopped or without a joiner.
    // The network and the journal are shared by all five.
    sides.clear();
    Connect();
    switch (c.end) {
      case End::JoinerLeaves:
        joiner().layer.Shutdown();
        break;
      case End::HostLeaves:
        host().layer.Shutdown();
        break;
      case End::JoinerLinkFails:
        // Only this side's link is broken, so the two ends must come to different causes:
        // ConnectionLost here and PeerLeft on the host.
        joiner().transport->Fail();
        break;
      case End::HostLinkFails:
        host().transport->Fail();
        break;
      case End::HostSendsJoinerAway:
        // The host goes on hosting here, which is why the check after the switch asks only the
        // joiner whether it still listens.
        host().layer.DisconnectClient(1);
        break;
    }
    Step(3);
    EXPECT_EQ(host().layer.LastDisconnectCause(), c.host);
    EXPECT_EQ(joiner().layer.LastDisconnectCause(), c.joiner);
    EXPECT_FALSE(joiner().layer.IsListening());
  }
}

TEST_F(NetFixture, AJoinerWithNoHostStopsWithoutConnecting) {
  AddSide();
  AddSide();
  ASSERT_TRUE(joiner().layer.StartClient().ok());
  Step(2);
  EXPECT_FALSE(joiner().layer.IsListening());
  // The id is 0 because the joiner never got one of its own: its local id still has the starting
  // value, the host's.
  EXPECT_THAT(joiner().events, ElementsAre("disconnected 0", "stopped client"));
}

// The host has changed values and a spawned cube before anyone joins, so the joiner must get all
// of it from the snapshot rather than from later batches.
TEST_F(NetFixture, AJoinerHasEveryValueBeforeAnySpawnCallbackRuns) {
  AddSide();
  AddSide();
  ASSERT_TRUE(host().layer.StartHost().ok());
  ASSERT_TRUE(host().probe.level.Set(412).ok());
  ASSERT_TRUE(host().probe.nick.Set(FixedText("Zoë")).ok());
  Cube& cube = host().SpawnCube({2.0f, 3.0f, 0.0f});
  // Written after the spawn but in the same frame, so the joiner can see 2 only if the value is
  // sent as it stands later, not as it was when Spawn ran.
  ASSERT_TRUE(cube.side.Set(2).ok());
  Step();
  // Drops what the host's own probe and cube noted when they spawned; from here on the journal
  // holds the joiner's entries.
  journal.clear();
  // The joiner's probe, spawned first, already sees the cube's value spawned after it.
  joiner().probe.level.OnChanged.Subscribe([this](int, int) { journal.push_back("notice"); });
  ASSERT_TRUE(joiner().layer.StartClient().ok());
  Step(3);
  // The objects spawn in id order, probe 1 before cube 2. No notice stands between them, since
  // values taken with the snapshot do not raise OnChanged.
  EXPECT_THAT(journal, ElementsAre("Probe spawned with 412/false/240/Zoë", "cube 2 spawned"));
  auto* copy = dynamic_cast<Cube*>(joiner().layer.FindSpawned(2));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->side.Value(), 2);
  // The position given to SpawnCube travels with the spawn, so the copy does not start where the
  // template stands.
  EXPECT_EQ(copy->transform().position().y, 3.0f);
  // The joiner's template is inactive, so the copy must have been activated on its way in.
  EXPECT_TRUE(copy->gameObject().activeSelf());
  EXPECT_THAT(joiner().events, ElementsAre("connected 1"));  // after the spawn callbacks
}

// Each notice records all four probe values as it runs. If the joiner applied and told the changes
// one by one, the first notice would still see old values of the later ones.
TEST_F(NetFixture, ValuesOfOneFrameArriveTogetherAndAreToldInDeclarationOrder) {
  Connect();
  Cube& cube = host().SpawnCube({});
  // The cube has to exist on the joiner before its copy can be looked up and subscribed to.
  Step(2);
  Probe& probe = joiner().probe;
  auto* copy = dynamic_cast<Cube*>(joiner().layer.FindSpawned(2));
  ASSERT_NE(copy, nullptr);
  std::vector<std::string> seen;
  const auto record = [&](const std::string& what) { seen.push_back(what + " sees " + probe.Values()); };
  probe.level.OnChanged.Subscribe(
      [&](int from, int to) { record("level " + std::to_string(from) + "->" + std::to_string(to)); });
  probe.blocked.OnChanged.Subscribe([&](bool, bool) { record("blocked"); });
  probe.clock.OnChanged.Subscribe([&](float, float) { record("clock"); });
  probe.nick.OnChanged.Subscribe([&](const FixedText&, const FixedText&) { record("nick"); });
  copy->side.OnChanged.Subscribe([&](int, int to) { record("side " + std::to_string(to)); });

  // Written in the opposite order, in one frame of the host.
  ASSERT_TRUE(cube.side.Set(1).ok());
  ASSERT_TRUE(host().probe.nick.Set(FixedText("Ada")).ok());
  ASSERT_TRUE(host().probe.clock.Set(200.5f).ok());
  ASSERT_TRUE(host().probe.blocked.Set(true).ok());
  // Two writes in one frame reach the joiner as one change, told as 0->8; the 7 in between is
  // never seen there.
  ASSERT_TRUE(host().probe.level.Set(7).ok());
  ASSERT_TRUE(host().probe.level.Set(8).ok());
  Step(2);
  // The probe's values come first in declaration order, then the cube's, since its id 2 follows
  // the probe's 1.
  EXPECT_THAT(seen, ElementsAre("level 0->8 sees 8/true/200/Ada", "blocked sees 8/true/200/Ada",
                                "clock sees 8/true/200/Ada", "nick sees 8/true/200/Ada",
                                "side 1 sees 8/true/200/Ada"));

  // A value written back to what the joiner holds tells it nothing.
  seen.clear();
  // Both writes change the host's value and mark it. The joiner already holds 8, so ApplyStaged
  // finds the staged 8 equal, returns false and no notice follows.
  ASSERT_TRUE(host().probe.level.Set(9).ok());
  ASSERT_TRUE(host().probe.level.Set(8).ok());
  Step(2);
  EXPECT_TRUE(seen.empty());
}

// No frame runs between the write and the check, because Set raises OnChanged itself on the host.
TEST_F(NetFixture, TheHostIsToldOfItsOwnWriteAtOnce) {
  Connect();
  std::vector<std::string> seen;
  host().probe.level.OnChanged.Subscribe(
      [&](int from, int to) { seen.push_back(std::to_string(from) + "->" + std::to_string(to)); });
  ASSERT_TRUE(host().probe.level.Set(5).ok());
  EXPECT_THAT(seen, ElementsAre("0->5"));
  EXPECT_TRUE(host().probe.clock.Set(1.0f / 0.0f).ok() == false);  // never sent: a peer would refuse it
  // Set returns its error before it touches the value, so the clock keeps its starting 240.
  EXPECT_EQ(host().probe.clock.Value(), 240.0f);
}

// Two joiners are needed to show that the sender is the one who called and not simply the first or
// the only joiner.
TEST_F(NetFixture, CallsCarryTheSenderTheConnectionStamps) {
  Connect(2);
  ASSERT_TRUE(
      joiner(2).probe.CallHost(CallId::SendMoveServerRpc, board::HexCoord{1, -1, 0}, board::HexCoord{}).ok());
  ASSERT_TRUE(
      host().probe.CallHost(CallId::SendMoveServerRpc, board::HexCoord{2, -2, 0}, board::HexCoord{}).ok());
  // Not run where it was made: the host's own call waits for the next frame too.
  EXPECT_TRUE(host().probe.movesFrom.empty());
  Step(3);
  // The host's call comes first although it was made second: it runs in the host's next Input
  // phase, while the joiner's call is sent only at the end of the joiner's own frame.
  EXPECT_THAT(host().probe.movesFrom, ElementsAre(0u, 2u));
  const auto both = ElementsAre("(2, -2, 0) from 0", "(1, -1, 0) from 2");
  EXPECT_THAT(host().probe.relayed, both);  // calls to the clients run on the host as well
  EXPECT_THAT(joiner(1).probe.relayed, both);
  EXPECT_THAT(joiner(2).probe.relayed, both);

  // Bytes that arrive on the first joiner's connection are the first joiner's, whatever they say.
  host().transport->Inject(kFirstJoiner,
                           CallBytes(CallId::SendMoveServerRpc, std::vector<std::uint8_t>(24, 0)));
  Step();
  // The injected 24 bytes decode as two coordinates and name no sender. Client 1 comes from the
  // connection they arrived on.
  EXPECT_THAT(host().probe.movesFrom, ElementsAre(0u, 2u, 1u));
}

TEST_F(NetFixture, CallsArriveInTheOrderTheyWereMade) {
  Connect();
  // The value starts false and each call flips it, so all three writes raise a notice. Two equal
  // calls in a row would hide one of them, because Set ignores an equal value.
  for (const bool block : {true, false, true}) {
    ASSERT_TRUE(joiner().probe.CallHost(CallId::SetBlockMoveServerRpc, block).ok());
  }
  std::vector<bool> seen;
  host().probe.blocked.OnChanged.Subscribe([&](bool, bool to) { seen.push_back(to); });
  Step(2);
  EXPECT_THAT(seen, ElementsAre(true, false, true));
}

// Each attempt is refused on the joiner itself, where the caller gets the error; the checks after
// the step show that nothing reached the host either.
TEST_F(NetFixture, OnlyTheHostWritesSpawnsAndCallsTheClients) {
  Connect();
  engine::LogCapture log;
  EXPECT_FALSE(joiner().probe.level.Set(99).ok());
  // CheckWrite runs before the value is replaced, so a refused write leaves the joiner in step
  // with the host.
  EXPECT_EQ(joiner().probe.level.Value(), 0);
  EXPECT_FALSE(
      joiner()
          .probe
          .CallClients(CallId::BroadcastMoveClientRpc, board::HexCoord{}, board::HexCoord{}, PackedU64{1})
          .ok());
  // This call is refused although it goes to the host: a joiner may not make every call that runs
  // there.
  EXPECT_FALSE(joiner().probe.CallHost(CallId::SpawnCubeRpc, 0.0f, 0.0f, 1).ok());
  engine::GameObject& copy = joiner().world.Instantiate(joiner().cubeTemplate);
  EXPECT_FALSE(joiner().layer.Spawn(*copy.GetComponent<Cube>()).ok());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "only the host"));
  Step(2);
  EXPECT_TRUE(host().probe.relayed.empty());
  // A cube spawned by mistake would have got id 2, the next one after the probe.
  EXPECT_EQ(host().layer.FindSpawned(2), nullptr);
}

// Feeds a connected host five refused messages and checks the limit from both sides: after four
// the joiner is still there, after the fifth it is gone. Each test supplies its own five, so a
// message that is accepted by mistake leaves the count at four and fails the test.
class RefusalTest : public NetFixture {
 protected:
  // Every message of `messages` is refused; the last one is the one too many.
  void ExpectDroppedThenSentAway(const std::vector<std::vector<std::uint8_t>>& messages) {
    // The list length below is written for a limit of five; a changed kMaxRefused stops the build
    // here instead of giving a puzzling failure.
    static_assert(NetworkLayer::kMaxRefused == 5);
    ASSERT_EQ(messages.size(), 5u);
    Connect();
    engine::LogCapture log;
    // Sends all but the last message, i + 1 < 5, so i runs from 0 to 3 and four refusals are
    // counted.
    for (std::size_t i = 0; i + 1 < messages.size(); ++i) host().transport->Inject(kFirstJoiner, messages[i]);
    Step();
    EXPECT_TRUE(host().transport->IsConnected(kFirstJoiner));
    host().transport->Inject(kFirstJoiner, messages.back());
    Step(2);
    EXPECT_FALSE(host().transport->IsConnected(kFirstJoiner));
    std::size_t drops = 0;
    // The comparison adds 1 for a line that begins with the text and 0 for any other, so text
    // further along a line does not count.
    for (const engine::LogLine& line : log.Lines())
      drops += line.text.find("dropped a message from client 1") == 0;
    // The fifth message is dropped and logged like the others, before the joiner is sent away.
    EXPECT_EQ(drops, 5u);
    EXPECT_TRUE(log.Contains("keeps sending"));
    // Nothing of it ran.
    EXPECT_TRUE(host().probe.movesFrom.empty());
    EXPECT_TRUE(host().probe.relayed.empty());
    EXPECT_EQ(host().probe.level.Value(), 0);
    EXPECT_FALSE(host().probe.blocked.Value());
    EXPECT_THAT(host().events, ElementsAre("connected 0", "connected 1", "disconnected 1"));
    EXPECT_THAT(joiner().events, ElementsAre("connected 1", "disconnected 1", "stopped client"));
    // One misbehaving joiner costs only its own connection; the host keeps running.
    EXPECT_TRUE(host().layer.IsListening());
  }
};

TEST_F(RefusalTest, FramesOnlyTheHostSendsAndFramesThatDoNotDecode) {
  WireWriter values;  // the joiner writing the probe's level
  // The second number names the object, here the probe with id 1. It exists on the host, so the
  // message is not refused for want of an object.
  values.WritePackedUInt64(1);
  values.WritePackedUInt64(1);
  values.WritePackedUInt64(0);
  values.WriteInt32(99);
  // The first two messages miss the right length of 24 bytes by one on either side. The third and
  // fourth are of kinds that go from the host to its clients, so coming from a joiner they are
  // refused.
  ExpectDroppedThenSentAway({
      CallBytes(CallId::SendMoveServerRpc, std::vector<std::uint8_t>(23, 0)),  // a coordinate cut short
      CallBytes(CallId::SendMoveServerRpc, std::vector<std::uint8_t>(25, 0)),  // a byte left over
      CallBytes(CallId::BroadcastMoveClientRpc, std::vector<std::uint8_t>(25, 1), FrameKind::CallToClients),
      *EncodeFrame(FrameKind::Values, values.bytes()),
      *EncodeFrame(static_cast<FrameKind>(42), std::vector<std::uint8_t>{}),  // no such frame
  });
}

TEST_F(RefusalTest, CallsAJoinerMayNotMake) {
  // Injected frames skip the check a joiner's own layer makes before sending, so it is the host's
  // check that must stop them. Here all five arrive as calls to the host, and each has a different
  // reason to be refused.
  ExpectDroppedThenSentAway({
      CallBytes(CallId::BroadcastMoveClientRpc, std::vector<std::uint8_t>(25, 1)),  // runs on the clients
      CallBytes(CallId::SpawnCubeRpc, std::vector<std::uint8_t>(12, 0)),            // the host's to itself
      *EncodeFrame(FrameKind::CallToHost, EncodeCall({1, 12345, {}})),              // no such call
      *EncodeFrame(
          FrameKind::CallToHost,
          EncodeCall({77, static_cast<std::uint32_t>(CallId::SetBlockMoveServerRpc), {1}})),  // no object
      *EncodeFrame(FrameKind::CallToHost,
                   std::vector<std::uint8_t>{0x00, 1, 2, 3, 4}),  // a bad length nibble
  });
}

// A single message is enough here, with no count up to kMaxRefused. Only five bytes arrive, and
// the host closes the connection without waiting for the rest of the announced frame.
TEST_F(NetFixture, AStreamThatAnnouncesATooLongFrameIsCutAtOnce) {
  Connect();
  host().transport->Inject(kFirstJoiner, {0x01, 0x00, 0x01, 0x00, 0x06});
  Step(2);
  EXPECT_FALSE(host().transport->IsConnected(kFirstJoiner));
  EXPECT_THAT(joiner().events, ElementsAre("connected 1", "disconnected 1", "stopped client"));
}

// The limit works in the other direction too: a joiner counts what it refuses from its host and
// leaves by itself.
TEST_F(NetFixture, AJoinerLeavesAHostThatKeepsSendingWhatItRefuses) {
  Connect();
  WireWriter values;  // a value of an object the joiner does not have
  values.WritePackedUInt64(1);
  // Object 9 was never spawned; the connection holds only the probe, object 1.
  values.WritePackedUInt64(9);
  values.WritePackedUInt64(0);
  values.WriteInt32(1);
  const auto bad = *EncodeFrame(FrameKind::Values, values.bytes());
  // Four refusals stay one below the limit, so the joiner must still be listening after the step.
  for (int i = 0; i < 4; ++i) joiner().transport->Inject(1, bad);
  Step();
  EXPECT_TRUE(joiner().layer.IsListening());
  // The fifth is of another kind, a call meant for a host. It brings the joiner to the limit, so
  // refusals of different kinds share one count.
  joiner().transport->Inject(1, CallBytes(CallId::SendMoveServerRpc, std::vector<std::uint8_t>(24, 0)));
  Step(2);
  EXPECT_FALSE(joiner().layer.IsListening());
  // The host is not stopped by this; it sees an ordinary leave of client 1.
  EXPECT_THAT(host().events, ElementsAre("connected 0", "connected 1", "disconnected 1"));
}

TEST_F(NetFixture, DespawnedCopiesLeaveEveryPeer) {
  Connect();
  Cube& cube = host().SpawnCube({});
  Step(2);
  ASSERT_NE(joiner().layer.FindSpawned(2), nullptr);
  journal.clear();
  ASSERT_TRUE(host().layer.Despawn(cube).ok());
  Step(2);
  EXPECT_EQ(host().layer.FindSpawned(2), nullptr);
  EXPECT_EQ(joiner().layer.FindSpawned(2), nullptr);
  // The copy must be gone from the joiner's world as well, not just from the layer's list of
  // spawned objects.
  EXPECT_EQ(joiner().world.FindObjectOfType<Cube>(), nullptr);

  // A copy destroyed on the host leaves the joiner as well; the connection's copies
  // go when it stops, while the scene's own objects stay.
  Cube& second = host().SpawnCube({});
  Step(2);
  // No Despawn is called: destroying a spawned object makes OnDestroy tell the layer to forget it,
  // and the joiner has to hear of that too.
  engine::Destroy(second.gameObject());
  Step(2);
  EXPECT_EQ(joiner().world.FindObjectOfType<Cube>(), nullptr);
  // A third cube is left spawned, so that the shutdown itself has a copy to clean up on both
  // peers.
  host().SpawnCube({});
  Step(2);
  host().layer.Shutdown();
  Step(2);
  EXPECT_EQ(host().world.FindObjectOfType<Cube>(), nullptr);
  EXPECT_EQ(joiner().world.FindObjectOfType<Cube>(), nullptr);
  // The probe was placed in the scene and not copied from a template, so the stop only ends its
  // spawned state.
  EXPECT_NE(joiner().world.FindObjectOfType<Probe>(), nullptr);
}

// Covers both ways a host ends a connection, sending one joiner away and stopping altogether. In
// each the call is made first and must be delivered before the joiner is cut off.
TEST_F(NetFixture, WhatTheHostSaidBeforeSendingAJoinerAwayStillReachesIt) {
  Connect();
  std::vector<std::string> order;
  joiner().layer.OnClientDisconnected.Subscribe([&](ClientId) { order.push_back("disconnected"); });
  ASSERT_TRUE(host()
                  .probe
                  .CallClients(CallId::BroadcastMoveClientRpc, board::HexCoord{1, 0, -1}, board::HexCoord{},
                               PackedU64{0})
                  .ok());
  host().layer.DisconnectClient(1);
  // The client leaves the list at once, before any frame runs, although its last call has yet to
  // be delivered.
  EXPECT_THAT(host().layer.ConnectedClientsIds(), ElementsAre(0u));
  Step(2);
  EXPECT_THAT(joiner().probe.relayed, ElementsAre("(1, 0, -1) from 0"));
  // Exactly one entry: the joiner hears of its disconnection once, not a second time when the link
  // closes.
  EXPECT_THAT(order, ElementsAre("disconnected"));

  // The same when the host stops: the last call of its last frame still goes out.
  sides.pop_back();
  AddSide();
  ASSERT_TRUE(joiner().layer.StartClient().ok());
  Step(2);
  ASSERT_TRUE(host()
                  .probe
                  .CallClients(CallId::BroadcastMoveClientRpc, board::HexCoord{2, 0, -2}, board::HexCoord{},
                               PackedU64{0})
                  .ok());
  host().layer.Shutdown();
  Step(2);
  // Only the new call is listed: the one made before this side joined is not repeated to it.
  EXPECT_THAT(joiner().probe.relayed, ElementsAre("(2, 0, -2) from 0"));
  EXPECT_FALSE(joiner().layer.IsListening());
}

// The write falls into the very frame in which the host takes the joiner in, where the value could
// be missed by both the snapshot and the batch, or be sent in both.
TEST_F(NetFixture, AValueWrittenAsAJoinerComesInIsNeitherLostNorToldTwice) {
  AddSide();
  AddSide();
  ASSERT_TRUE(host().layer.StartHost().ok());
  Step();
  std::vector<std::string> seen;
  joiner().probe.level.OnChanged.Subscribe(
      [&](int from, int to) { seen.push_back(std::to_string(from) + "->" + std::to_string(to)); });
  ASSERT_TRUE(joiner().layer.StartClient().ok());
  ASSERT_TRUE(host().probe.level.Set(5).ok());  // in the frame the host takes the joiner in
  Step();
  // One step is enough, since the host's world runs before the joiner's within it.
  EXPECT_EQ(joiner().probe.level.Value(), 5);
  ASSERT_TRUE(host().probe.level.Set(6).ok());
  Step(2);
  EXPECT_EQ(joiner().probe.level.Value(), 6);
  // The 5 came in with the snapshot and raised no notice, so the first change told is the one to
  // 6, starting from 5.
  EXPECT_THAT(seen, ElementsAre("5->6"));
}

TEST_F(NetFixture, ACallWithoutAConnectionIsLoggedAndNotSent) {
  AddSide();
  engine::LogCapture log;
  // The side has a layer, but the probe is not spawned, so SendCall stops in Networked and never
  // reaches the layer.
  EXPECT_FALSE(host().probe.CallHost(CallId::SetBlockMoveServerRpc, true).ok());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no connection runs"));
  // Without a connection a value is the peer's own to change.
  EXPECT_TRUE(host().probe.level.Set(3).ok());
}

}  // namespace
}  // namespace online::net
