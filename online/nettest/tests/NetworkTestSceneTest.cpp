#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "online/net/NetworkLayer.h"
#include "online/net/wire/CallFrame.h"
#include "online/net/wire/Frame.h"
#include "online/net/wire/MemoryTransport.h"
#include "online/nettest/CubeList.h"
#include "online/nettest/NetworkTestScene.h"

namespace online {
namespace {

using ::testing::ElementsAre;

// One peer of the scene: its own world, scene and in-memory transport.
struct Peer {
  explicit Peer(net::MemoryNetwork& network)
      : scene(BuildNetworkTestScene(world)), layer(world.System<net::NetworkLayer>()) {
    auto made = std::make_unique<net::MemoryTransport>(network, "test-scene");
    transport = made.get();
    layer.SetTransport(std::move(made));
  }

  // Presses and releases the pointer over the cell, as a player's tap.
  void Tap(int x, int y) {
    const engine::Vector3 at = scene.camera.WorldToScreenPoint(scene.Cell(x, y).transform().position());
    auto& input = world.System<engine::Input>();
    input.PressPointer({at.x, at.y});
    input.ReleasePointer({at.x, at.y});
  }

  // The cubes on this peer, as "x,y colour".
  std::vector<std::string> Cubes() const { return CubeList(world); }

  engine::World world;
  NetworkTestScene scene;
  net::NetworkLayer& layer;
  net::MemoryTransport* transport = nullptr;
};

class NetworkTestSceneTest : public ::testing::Test {
 protected:
  NetworkTestSceneTest() {
    EXPECT_TRUE(host.layer.StartHost().ok());
    EXPECT_TRUE(joiner.layer.StartClient().ok());
    Play();
  }
  // Enough frames for a tap to go to the host, come back as a cube and be coloured.
  void Play(int frames = 8) {
    for (int i = 0; i < frames; ++i) {
      host.world.Step(1.0f / 60.0f);
      joiner.world.Step(1.0f / 60.0f);
    }
  }

  net::MemoryNetwork network;
  Peer host{network};
  Peer joiner{network};
};

TEST_F(NetworkTestSceneTest, TheHostPlaysRedAndTheJoinerGreen) {
  EXPECT_EQ(host.scene.manager.GetLocalPlayerType(), PlayerType::Red);
  EXPECT_EQ(joiner.scene.manager.GetLocalPlayerType(), PlayerType::Green);
  EXPECT_EQ(host.scene.manager.currentPlayerType, PlayerType::Red);
  const auto badge = [](Peer& peer, const char* name) {
    return peer.world.FindObjectByName(name)->GetComponent<engine::Image>()->color();
  };
  EXPECT_EQ(badge(host, "LocalSide"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(badge(joiner, "LocalSide"), (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(badge(joiner, "Connection"), (engine::Color{1, 1, 1, 1}));
}

TEST_F(NetworkTestSceneTest, TheSidesTakeTurnsAndBothPeersSeeTheSameCubes) {
  host.Tap(0, 0);
  Play();
  EXPECT_THAT(host.Cubes(), ElementsAre("0,0 red"));
  EXPECT_THAT(joiner.Cubes(), ElementsAre("0,0 red"));

  host.Tap(1, 0);  // Green is to move: ignored until the joiner has clicked
  Play();
  EXPECT_THAT(joiner.Cubes(), ElementsAre("0,0 red"));

  joiner.Tap(2, 2);
  Play();
  joiner.Tap(3, 3);  // Red is to move again
  Play();
  host.Tap(4, 1);
  Play();
  const auto all = ElementsAre("0,0 red", "2,2 green", "4,1 red");
  EXPECT_THAT(host.Cubes(), all);
  EXPECT_THAT(joiner.Cubes(), all);
  EXPECT_EQ(host.scene.manager.currentPlayerType, PlayerType::Green);
}

TEST_F(NetworkTestSceneTest, TheJoinerCannotMoveFirstNorClickForRed) {
  joiner.Tap(1, 1);
  Play();
  // A call that claims the host's side is still the joiner's own.
  engine::World::Scope scope(joiner.world);
  joiner.scene.manager.GridClickedRpc(1.0f, 1.0f, PlayerType::Red);
  Play();
  EXPECT_TRUE(host.Cubes().empty());
  EXPECT_TRUE(joiner.Cubes().empty());
  EXPECT_EQ(host.scene.manager.currentPlayerType, PlayerType::Red);
}

TEST_F(NetworkTestSceneTest, AColourForACubeNotSpawnedHereChangesNothing) {
  host.Tap(0, 0);
  Play();
  net::WireWriter arguments;
  arguments.WritePackedUInt64(99);
  arguments.WriteInt32(static_cast<std::int32_t>(PlayerType::Green));
  const net::CallFrame call{host.scene.visuals.NetworkObjectId(),
                            static_cast<std::uint32_t>(net::CallId::SetCubeColorClientRpc), arguments.Take()};
  joiner.transport->Inject(1, *net::EncodeFrame(net::FrameKind::CallToClients, net::EncodeCall(call)));
  Play();
  EXPECT_THAT(joiner.Cubes(), ElementsAre("0,0 red"));
  EXPECT_TRUE(joiner.layer.IsConnectedClient());
}

}  // namespace
}  // namespace online
