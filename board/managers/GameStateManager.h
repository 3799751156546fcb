#pragma once

#include "board/managers/GameEventBus.h"
#include "engine/scene/Component.h"

namespace board::GamePlay::Managers {

// Whose turn it is. States: idle -> player's turn (input on) -> line made
// (isRunning off) -> the other side's turn once every center is taken ->
// completed after CompleteGame.
class GameStateManager : public engine::Component, public IGameStateManager {
 public:
  IGameEventBus* eventBus = nullptr;
  IInputHandler* inputHandler = nullptr;
  ILineCreator* lineCreator = nullptr;
  User currentUser = User::None;
  bool isRunning = false;
  bool gameCompleted = false;
  int currentPlayerLevel = 1;

  User CurrentUser() const override { return currentUser; }
  bool IsRunning() const override { return isRunning; }
  bool IsGameCompleted() const override { return gameCompleted; }
  int CurrentPlayerLevel() const override { return currentPlayerLevel; }
  void StartPlayerTurn() override;
  void StartAITurn() override;
  void CompleteGame() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Initialize();
  void OnLevelStarted(int levelIndex);
  void OnAllCentersProcessed();
  void OnGameCompleted();
  void StartTurn(User user);
};

}  // namespace board::GamePlay::Managers
