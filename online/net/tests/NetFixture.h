/*
 * Runs several peers in one process for the tests. A fixture owns one in-memory network and a list
 * of sides, each a world with its own layer and transport, and moves them forward frame by frame,
 * host first. Each side builds the same probe and cube template, so ids and keys match across
 * peers, and what happens is collected in the side's events and the shared journal. Sides must be
 * added before they are used: index 0 is the host and the joiners follow.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "online/net/NetworkLayer.h"
#include "online/net/Networked.h"
#include "online/net/wire/MemoryTransport.h"

namespace online::net::testing {

// A networked object with one value of every kind and a move relay, which writes
// what happens to it into a journal shared by every peer of a test.
class Probe : public Networked {
 public:
  Replicated<std::int32_t> level{0};
  Replicated<bool> blocked{false};
  Replicated<float> clock{240.0f};
  Replicated<FixedText> nick{FixedText("Player")};

  std::vector<std::string>* journal = nullptr;
  std::vector<ClientId> movesFrom;   // host: senders of moves
  std::vector<std::string> relayed;  // every peer: relayed moves, "q,r,s sender"
  std::vector<std::string> notices;  // "<value> old->new" as the notices run

  using Networked::CallClients;
  using Networked::CallHost;

  void Note(const std::string& line) {
    if (journal != nullptr) journal->push_back(line);
  }
  std::string Values() const {
    // The clock is cut to a whole number: 200.5 reads as 200. A fresh probe gives
    // 0/false/240/Player.
    return std::to_string(level.Value()) + "/" + (blocked.Value() ? "true" : "false") + "/" +
           std::to_string(static_cast<int>(clock.Value())) + "/" + nick.Value().str();
  }

 protected:
  void DeclareReplicated(std::vector<ReplicatedBase*>& values) override {
    // Clients tell changes in this order, whatever order the host wrote them in.
    values = {&level, &blocked, &clock, &nick};
  }
  void DeclareCalls(CallHandlers& calls) override {
    calls.On<board::HexCoord, board::HexCoord>(
        CallId::SendMoveServerRpc, [this](const CallContext& context, board::HexCoord a, board::HexCoord b) {
          // The host notes the sender the connection reports, then passes it on as an argument,
          // since the relayed call itself is sent by the host.
          movesFrom.push_back(context.sender);
          (void)CallClients(CallId::BroadcastMoveClientRpc, a, b, PackedU64{context.sender});
        });
    calls.On<board::HexCoord, board::HexCoord, PackedU64>(
        CallId::BroadcastMoveClientRpc,
        [this](const CallContext&, board::HexCoord a, board::HexCoord, PackedU64 sender) {
          relayed.push_back(a.ToString() + " from " + std::to_string(sender.value));
        });
    calls.On<bool>(CallId::SetBlockMoveServerRpc,
                   [this](const CallContext&, bool block) { (void)blocked.Set(block); });
  }
  void OnNetworkSpawn() override { Note(name() + " spawned with " + Values()); }
  void OnNetworkDespawn() override { Note(name() + " despawned"); }
};

// A template copy the host spawns at run time: a cube with a colour value.
class Cube : public Networked {
 public:
  Replicated<std::int32_t> side{0};
  std::vector<std::string>* journal = nullptr;

 protected:
  void DeclareReplicated(std::vector<ReplicatedBase*>& values) override { values = {&side}; }
  void OnNetworkSpawn() override {
    if (journal != nullptr) journal->push_back("cube " + std::to_string(NetworkObjectId()) + " spawned");
  }
};

// One peer: a world with a probe, a cube template, its layer and its transport.
struct Side {
  Side(MemoryNetwork& network, std::vector<std::string>& journal)
      : probe(world.CreateObject("Probe").AddComponent<Probe>()),
        cubeTemplate(world.CreateObject("CubeTemplate")),
        layer(world.System<NetworkLayer>()) {
    probe.journal = &journal;
    cubeTemplate.AddComponent<Cube>().journal = &journal;
    // The original stays inactive, so SpawnCube has to activate each copy itself.
    cubeTemplate.SetActive(false);
    auto made = std::make_unique<MemoryTransport>(network, "room");
    // Kept before the layer takes ownership, so that tests can still inject bytes or fail the
    // link.
    transport = made.get();
    layer.SetTransport(std::move(made));
    layer.RegisterTemplate("Cube", cubeTemplate);
    layer.OnClientConnected.Subscribe(
        [this](ClientId id) { events.push_back("connected " + std::to_string(id)); });
    layer.OnClientDisconnected.Subscribe(
        [this](ClientId id) { events.push_back("disconnected " + std::to_string(id)); });
    layer.OnStopped.Subscribe(
        [this](bool wasHost) { events.push_back(wasHost ? "stopped host" : "stopped client"); });
  }

  Cube& SpawnCube(engine::Vector3 at) {
    engine::GameObject& copy = world.Instantiate(cubeTemplate, at, engine::Quaternion{});
    copy.SetActive(true);
    Cube& cube = *copy.GetComponent<Cube>();
    EXPECT_TRUE(layer.Spawn(cube).ok());
    return cube;
  }
  Probe* ProbeAt(NetworkLayer& where, std::uint64_t id) {
    // Null when the id is unknown or belongs to an object of another type, such as a cube.
    return dynamic_cast<Probe*>(where.FindSpawned(id));
  }

  // Declared before the references below, which are bound to its objects; members are initialised
  // in declaration order.
  engine::World world;
  Probe& probe;
  engine::GameObject& cubeTemplate;
  NetworkLayer& layer;
  MemoryTransport* transport = nullptr;
  std::vector<std::string> events;
};

class NetFixture : public ::testing::Test {
 protected:
  Side& AddSide() { return *sides.emplace_back(std::make_unique<Side>(network, journal)); }
  // One frame of every world, host first.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      for (auto& side : sides) side->world.Step(1.0f / 60.0f);
    }
  }
  // A host and `joiners` clients, all connected.
  void Connect(int joiners = 1) {
    while (static_cast<int>(sides.size()) < joiners + 1) AddSide();
    ASSERT_TRUE(host().layer.StartHost().ok());
    for (int i = 1; i <= joiners; ++i)
      ASSERT_TRUE(sides[static_cast<std::size_t>(i)]->layer.StartClient().ok());
    // Joining happens only inside frames, so the check below needs a few of them first.
    Step(3);
    for (int i = 1; i <= joiners; ++i)
      ASSERT_TRUE(sides[static_cast<std::size_t>(i)]->layer.IsConnectedClient());
  }
  Side& host() { return *sides[0]; }
  Side& joiner(std::size_t i = 1) { return *sides[i]; }

  // The network and the journal are declared before the sides, so both outlive them: the sides
  // hold pointers to the journal, and their transports were made on this network.
  MemoryNetwork network;
  std::vector<std::string> journal;
  std::vector<std::unique_ptr<Side>> sides;
};

}  // namespace online::net::testing
