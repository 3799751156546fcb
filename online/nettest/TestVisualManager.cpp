/*
 * Turns each click the game manager takes into a coloured cube. The click event leads to a
 * SpawnCubeRpc call, whose handler copies the template, spawns the copy through the network layer
 * and places it. A second call, SetCubeColorClientRpc, then tells the clients which colour to give
 * the cube, naming it by its network id.
 */
#include "online/nettest/TestVisualManager.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "online/net/NetworkLayer.h"
#include "online/nettest/TestGameManager.h"

namespace online {

void TestVisualManager::Start() {
  if (TestGameManager* manager = TestGameManager::Instance()) {
    // Kept so that OnDestroy can unsubscribe from the manager that issued this subscription,
    // whichever one is current by then.
    clicksFrom_ = manager;
    clicks_ = manager->OnGridClicked.Subscribe(
        [this](float x, float y, PlayerType side) { OnGridClicked(x, y, side); });
  }
}

// The subscribed callback captures this object, so it must be removed here, or a later click would
// call into a destroyed component.
void TestVisualManager::OnDestroy() {
  Networked::OnDestroy();
  if (auto* manager = dynamic_cast<TestGameManager*>(clicksFrom_.Get()))
    manager->OnGridClicked.Unsubscribe(clicks_);
}

void TestVisualManager::OnGridClicked(float x, float y, PlayerType side) {
  (void)CallHost(net::CallId::SpawnCubeRpc, x, y, static_cast<std::int32_t>(side));
}

void TestVisualManager::DeclareCalls(net::CallHandlers& calls) {
  // The argument types and their order must match what CallHost and CallClients are given for the
  // same call id.
  calls.On<float, float, std::int32_t>(
      net::CallId::SpawnCubeRpc,
      [this](const net::CallContext&, float x, float y, std::int32_t side) { SpawnCube(x, y, side); });
  calls.On<net::PackedU64, std::int32_t>(net::CallId::SetCubeColorClientRpc,
                                         [this](const net::CallContext&, net::PackedU64 id,
                                                std::int32_t side) { SetCubeColor(id.value, side); });
}

void TestVisualManager::SpawnCube(float x, float y, std::int32_t side) {
  net::NetworkLayer* layer = Layer();
  if (!cube || layer == nullptr) return;
  engine::GameObject& copy = world().Instantiate(*cube);
  // The copy is made from an inactive template, so it has to be switched on.
  copy.SetActive(true);
  auto* networked = copy.GetComponent<net::Networked>();
  // Spawning comes before the colour call, which needs the network id. If it fails the copy is
  // destroyed, so no cube is left that the network layer does not know.
  if (networked == nullptr || !layer->Spawn(*networked).ok()) {
    engine::Destroy(copy);
    return;
  }
  // At z = 0 the cube stands in front of its cell, in the plane that CubeList counts as the
  // grid's.
  copy.transform().SetPosition({x, y, 0.0f});
  (void)CallClients(net::CallId::SetCubeColorClientRpc, net::PackedU64{networked->NetworkObjectId()}, side);
}

// Does nothing when this peer has no spawned object with that id. A side other than Green or Red
// leaves the cube's colour as it is.
void TestVisualManager::SetCubeColor(std::uint64_t id, std::int32_t side) {
  net::NetworkLayer* layer = Layer();
  net::Networked* target = layer != nullptr ? layer->FindSpawned(id) : nullptr;
  if (target == nullptr) return;
  auto* renderer = target->GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  if (side == static_cast<std::int32_t>(PlayerType::Green)) {
    renderer->material().SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  } else if (side == static_cast<std::int32_t>(PlayerType::Red)) {
    renderer->material().SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  }
}

}  // namespace online
