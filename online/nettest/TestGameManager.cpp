/*
 * Takes grid clicks in turns on the host and lets other components find the manager through a slot
 * kept per world. GridClickedRpc sends a click to the host, where the handler from DeclareCalls
 * passes it to TakeClick. That checks the side and the turn, raises OnGridClicked and hands the
 * turn over.
 */
#include "online/nettest/TestGameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

namespace online {

namespace {

// Where a world keeps its one manager.
struct ManagerSlot final : engine::WorldSystem {
  TestGameManager* manager = nullptr;
};

}  // namespace

// Gives null without a current world, before a manager has woken in it, and after that manager is
// destroyed.
TestGameManager* TestGameManager::Instance() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  const ManagerSlot* slot = world->FindSystem<ManagerSlot>();
  return slot != nullptr ? slot->manager : nullptr;
}

void TestGameManager::Awake() {
  ManagerSlot& slot = world().System<ManagerSlot>();
  // A second manager in the same world destroys its own object and leaves the first in place.
  if (slot.manager != nullptr && slot.manager != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot.manager = this;
}

void TestGameManager::OnDestroy() {
  Networked::OnDestroy();
  // The check keeps a destroyed duplicate from clearing the slot of the manager that holds it.
  if (ManagerSlot* slot = world().FindSystem<ManagerSlot>(); slot != nullptr && slot->manager == this) {
    slot->manager = nullptr;
  }
}

void TestGameManager::OnNetworkSpawn() {
  // There are just two sides, so a client other than the host is Green.
  localPlayerType = LocalClientId() == net::kHostClientId ? PlayerType::Red : PlayerType::Green;
  if (IsHost()) currentPlayerType = PlayerType::Red;
}

void TestGameManager::DeclareCalls(net::CallHandlers& calls) {
  calls.On<float, float, std::int32_t>(net::CallId::GridClickedRpc,
                                       [this](const net::CallContext& context, float x, float y,
                                              std::int32_t side) { TakeClick(context, x, y, side); });
}

void TestGameManager::GridClickedRpc(float x, float y, PlayerType side) {
  (void)CallHost(net::CallId::GridClickedRpc, x, y, static_cast<std::int32_t>(side));
}

void TestGameManager::TakeClick(const net::CallContext& context, float x, float y, std::int32_t side) {
  engine::Log::Info("GridClickedRpc currentPlayerType=" + std::string(PlayerTypeName(currentPlayerType)) +
                    " localPlayerType=" + std::string(PlayerTypeName(localPlayerType)));
  // A peer clicks for its own side only, whatever the call says.
  const PlayerType callersSide = context.sender == net::kHostClientId ? PlayerType::Red : PlayerType::Green;
  // The side arrives as a plain integer, so a value that names no side, such as 7, also ends here.
  if (side != static_cast<std::int32_t>(callersSide)) return;
  if (callersSide != currentPlayerType) return;  // not this side's turn
  // Listeners run before the turn changes, so they get the side that clicked. After a click by Red
  // the event carries Red and the turn becomes Green; another click by Red is then dropped.
  OnGridClicked.Raise(x, y, currentPlayerType);
  currentPlayerType = currentPlayerType == PlayerType::Red ? PlayerType::Green : PlayerType::Red;
}

}  // namespace online
