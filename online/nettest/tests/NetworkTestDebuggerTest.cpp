#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "online/net/NetworkLayer.h"
#include "online/net/wire/MemoryTransport.h"
#include "online/nettest/NetworkTestDebugger.h"
#include "platform/DebugScreen.h"

namespace online {
namespace {

// The debug menu's buttons replace the running scene with the test scene, as host or
// joiner, on the transport the front end makes.
class NetworkTestDebuggerTest : public ::testing::Test {
 protected:
  NetworkTestDebuggerTest() {
    NetworkTestDebugger::MakeTransport = [this] {
      return std::make_unique<net::MemoryTransport>(network, "menu");
    };
  }
  ~NetworkTestDebuggerTest() override { NetworkTestDebugger::MakeTransport = nullptr; }

  // Presses the button of the screen as a tester would, in the world's frame.
  static void Press(engine::World& world, const char* label) {
    platform::debugger::Screen screen;
    NetworkTestDebugger().SetupScreen(screen);
    engine::World::Scope scope(world);
    ASSERT_TRUE(screen.Press(label));
  }

  net::MemoryNetwork network;
};

TEST_F(NetworkTestDebuggerTest, HostAndJoinOpenTheSceneAndMeet) {
  engine::World host;
  engine::World joiner;
  host.CreateObject("Money room");
  Press(host, "Host the network test");
  host.Step(1.0f / 60.0f);
  EXPECT_EQ(host.FindObjectByName("Money room"), nullptr) << "the running scene is replaced";
  EXPECT_TRUE(host.System<net::NetworkLayer>().IsHost());

  Press(joiner, "Join the network test");
  for (int i = 0; i < 8; ++i) {
    host.Step(1.0f / 60.0f);
    joiner.Step(1.0f / 60.0f);
  }
  EXPECT_TRUE(joiner.System<net::NetworkLayer>().IsConnectedClient());
  EXPECT_EQ(host.System<net::NetworkLayer>().ConnectedClientsIds().size(), 2u);
}

TEST_F(NetworkTestDebuggerTest, WithoutANetworkTheButtonsSaySo) {
  NetworkTestDebugger::MakeTransport = nullptr;
  engine::World world;
  engine::World::Scope scope(world);
  EXPECT_EQ(NetworkTestDebugger::Open(true), "This build has no network");
}

}  // namespace
}  // namespace online
