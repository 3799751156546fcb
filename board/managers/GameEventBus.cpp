/*
 * Gives managers a shared bus, found on demand, and a registry of three services held as plain
 * pointers. Providers register themselves, and a getter logs an error when its service is absent.
 */
#include "board/managers/GameEventBus.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace board::GamePlay::Managers {

GameEventBus* GameEventBus::Instance() {
  if (!instance_) {
    // Searching the scene lets callers get the bus before its own Awake has run.
    if (engine::World* world = engine::World::Current()) instance_ = world->FindObjectOfType<GameEventBus>();
  }
  return instance_.Get();
}

void GameEventBus::Awake() {
  // The first bus keeps the place; a later one is not destroyed.
  if (!instance_) instance_ = this;
}

void GameEventBus::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

void GameEventBus::RegisterGridProvider(IGridProvider* provider) {
  // The latest registration replaces the earlier one. The bus does not own the provider.
  _gridProvider = provider;
  engine::Log::Info("GridProvider registered");
}

IGridProvider* GameEventBus::GetGridProvider() const {
  // The error does not stop the call: null is still returned, so callers must check.
  if (!_gridProvider) engine::Log::Error("GridProvider not registered!");
  return _gridProvider;
}

void GameEventBus::RegisterCenterProvider(ICenterProvider* provider) {
  _centerProvider = provider;
  engine::Log::Info("CenterProvider registered");
}

ICenterProvider* GameEventBus::GetCenterProvider() const {
  if (!_centerProvider) engine::Log::Error("CenterProvider not registered!");
  return _centerProvider;
}

void GameEventBus::RegisterMoveValidator(IMoveValidator* validator) {
  _moveValidator = validator;
  engine::Log::Info("MoveValidator registered");
}

IMoveValidator* GameEventBus::GetMoveValidator() const {
  if (!_moveValidator) engine::Log::Error("MoveValidator not registered!");
  return _moveValidator;
}

}  // namespace board::GamePlay::Managers
