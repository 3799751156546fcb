/*
 * Reads the manager and the network layer on each update and paints the two badges to match. It
 * keeps no state of its own, so a lost connection shows at the next update.
 */
#include "online/nettest/NetworkTestScreen.h"

#include "online/net/NetworkLayer.h"
#include "online/nettest/TestGameManager.h"

namespace online {

namespace {

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kIdle{0.45f, 0.45f, 0.5f, 1.0f};
constexpr engine::Color kLit{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void NetworkTestScreen::Update() {
  const TestGameManager* manager = TestGameManager::Instance();
  // The side is set when the manager spawns and is not reset afterwards, so it counts only while
  // the manager is spawned.
  const PlayerType side =
      manager != nullptr && manager->IsSpawned() ? manager->localPlayerType : PlayerType::None;
  if (localSide)
    localSide->SetColor(side == PlayerType::Red ? kRed : side == PlayerType::Green ? kGreen : kIdle);
  const auto* layer = world().FindSystem<net::NetworkLayer>();
  if (connection) connection->SetColor(layer != nullptr && layer->IsConnectedClient() ? kLit : kIdle);
}

}  // namespace online
