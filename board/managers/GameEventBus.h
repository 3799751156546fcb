#pragma once

#include "board/managers/GameBusEvents.h"
#include "board/managers/ServiceInterfaces.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace board::GamePlay::Managers {

class IGameEventBus {
 public:
  virtual ~IGameEventBus() = default;
  virtual void RegisterGridProvider(IGridProvider* provider) = 0;
  virtual IGridProvider* GetGridProvider() const = 0;
  virtual void RegisterCenterProvider(ICenterProvider* provider) = 0;
  virtual ICenterProvider* GetCenterProvider() const = 0;
  virtual void RegisterMoveValidator(IMoveValidator* validator) = 0;
  virtual IMoveValidator* GetMoveValidator() const = 0;
  virtual GameBusEvents& Events() = 0;
};

// The one bus the managers talk through, with its small service registry.
// Nothing in the game starts the managers yet (nothing raises
// OnGameInitialized or OnLevelStarted): a scene that wants them registers a
// grid provider and raises the two.
class GameEventBus : public engine::Component, public IGameEventBus {
 public:
  // The stored bus, or the first one in the scene.
  static GameEventBus* Instance();

  void RegisterGridProvider(IGridProvider* provider) override;
  IGridProvider* GetGridProvider() const override;
  void RegisterCenterProvider(ICenterProvider* provider) override;
  ICenterProvider* GetCenterProvider() const override;
  void RegisterMoveValidator(IMoveValidator* validator) override;
  IMoveValidator* GetMoveValidator() const override;
  GameBusEvents& Events() override { return events_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<GameEventBus> instance_;
  IGridProvider* _gridProvider = nullptr;
  ICenterProvider* _centerProvider = nullptr;
  IMoveValidator* _moveValidator = nullptr;
  GameBusEvents events_;
};

}  // namespace board::GamePlay::Managers
