/*
 * Loads the test scene from either of two debug buttons and starts its network layer as host or
 * client. Open returns a reason when it cannot begin; later failures happen inside the load
 * callback and do not reach its return value.
 */
#include "online/nettest/NetworkTestDebugger.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "online/net/NetworkLayer.h"
#include "online/nettest/NetworkTestScene.h"
#include "platform/DebugScreen.h"

namespace online {

void NetworkTestDebugger::SetupScreen(platform::debugger::Screen& screen) {
  screen.Label("Two games meet through the online services: one hosts, the other joins.");
  screen.Button("Host the network test", [] { Open(true); });
  screen.Button("Join the network test", [] { Open(false); });
}

std::string NetworkTestDebugger::Open(bool host) {
  if (!MakeTransport) return "This build has no network";
  engine::World* world = engine::World::Current();
  if (!world) return "No scene is running";
  world->LoadScene([host](engine::World& w) {
    // Building registers the cube template with the layer, so it comes before the layer is
    // started.
    BuildNetworkTestScene(w);
    auto& layer = w.System<net::NetworkLayer>();
    std::unique_ptr<net::Transport> transport = MakeTransport();
    // The maker may also return null; the scene then stays up without a connection.
    if (!transport) return;
    layer.SetTransport(std::move(transport));
    const base::Status started = host ? layer.StartHost() : layer.StartClient();
    if (!started.ok()) engine::Log::Error("The network test did not start: " + started.error().message);
  });
  return {};
}

}  // namespace online
