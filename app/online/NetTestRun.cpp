/*
 * Plays one side of a two-player cube scene in a world of its own, driving it with pointer presses
 * as a player would. The network layer gets its TCP transport first and is then started as host or
 * client. After that one loop steps the world, reads the cube list and decides from it whether to
 * tap, finish or give up. The number of cubes seen so far tells each side whose turn it is.
 */
#include "app/online/NetTestRun.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "online/net/NetworkLayer.h"
#include "online/nettest/CubeList.h"
#include "online/nettest/NetworkTestScene.h"
#include "platform/TcpTransport.h"

namespace app {
namespace {

using Wall = std::chrono::steady_clock;

std::vector<std::string> Cubes(const engine::World& world) { return online::CubeList(world); }

// True for an empty list too, so the caller also checks that the four cubes are there.
bool AllColoured(const std::vector<std::string>& cubes) {
  return std::none_of(cubes.begin(), cubes.end(),
                      [](const std::string& c) { return c.ends_with("uncoloured"); });
}

void Tap(engine::World& world, const online::NetworkTestScene& scene, int x, int y) {
  const engine::Vector3 at = scene.camera.WorldToScreenPoint(scene.Cell(x, y).transform().position());
  auto& input = world.System<engine::Input>();
  input.PressPointer({at.x, at.y});
  input.ReleasePointer({at.x, at.y});
}

}  // namespace

int RunNetTest(bool host, const ServerAddress& server, std::ostream& out) {
  constexpr int kMoves = 4;
  engine::World world;
  engine::World::Scope scope(world);
  const online::NetworkTestScene scene = online::BuildNetworkTestScene(world);
  auto& layer = world.System<online::net::NetworkLayer>();
  platform::TcpTransportOptions options;
  options.host = server.host;
  options.port = server.port;
  auto transport = std::make_unique<platform::TcpTransport>(options);
  // Ownership moves to the layer on the next line; this reference stays behind to read the
  // disconnect reason.
  platform::TcpTransport& tcp = *transport;
  layer.SetTransport(std::move(transport));
  if (const base::Status started = host ? layer.StartHost() : layer.StartClient(); !started.ok()) {
    out << "nettest: " << started.error().message << "\n";
    return 1;
  }
  const char* side = host ? "host" : "join";
  const auto giveUp = Wall::now() + std::chrono::seconds(30);
  std::optional<Wall::time_point> doneAt;
  // A cube may take several steps to show up after its tap, and the flag keeps the loop from
  // tapping the same cell again meanwhile.
  bool tapped[kMoves] = {};
  bool wasConnected = false;
  while (Wall::now() < giveUp) {
    world.Step(1.0f / 60.0f);
    const std::vector<std::string> cubes = Cubes(world);
    // The count is also the index of the next move: with two cubes next is 2, which is even, so
    // the host taps cell (2,2).
    const int next = static_cast<int>(cubes.size());
    // Each side clicks its own cell once the cube before it is there.
    if (next < kMoves && (next % 2 == 0) == host && !tapped[next] && layer.IsConnectedClient() &&
        layer.ConnectedClientsIds().size() >= 2) {
      tapped[next] = true;
      Tap(world, scene, next, next);
    }
    const bool connected = layer.ConnectedClientsIds().size() >= 2;
    // Remembered so that a peer that has left can be told from one that has not come yet.
    wasConnected = wasConnected || connected;
    if (!doneAt && next == kMoves && AllColoured(cubes)) doneAt = Wall::now();
    // The joiner ends as soon as it has seen everything; the host waits for it to go
    // (or a moment), so its last cube is not cut off on the way.
    if (doneAt && (!host || !connected || Wall::now() - *doneAt > std::chrono::seconds(5))) {
      out << "nettest " << side << ":";
      for (const std::string& cube : cubes) out << " " << cube << ";";
      out << std::endl;
      return 0;
    }
    if (wasConnected && !connected && !doneAt) {
      out << "nettest " << side << ": the peer went before the end: " << tcp.disconnectReason() << std::endl;
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  out << "nettest " << side << ": not played through in 30 s (" << Cubes(world).size() << " cubes)"
      << (tcp.disconnectReason().empty() ? "" : ": " + tcp.disconnectReason()) << std::endl;
  return 1;
}

}  // namespace app
