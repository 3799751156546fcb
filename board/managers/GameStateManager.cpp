/*
 * Runs the turn cycle between the player and the AI from bus events. A started level opens with
 * the player, a created line clears isRunning, and processed centers pass the turn to the other
 * side through StartTurn. Once gameCompleted is set, no turn starts until another level does.
 * Awake has to find the bus before OnEnable can subscribe.
 */
#include "board/managers/GameStateManager.h"

#include <string>

#include "board/managers/InputController.h"
#include "board/managers/LineCreator.h"
#include "engine/core/Log.h"

namespace board::GamePlay::Managers {

void GameStateManager::Awake() { eventBus = GameEventBus::Instance(); }

void GameStateManager::OnEnable() {
  if (!eventBus) {
    engine::Log::Error("EventBus not found!");
    return;
  }
  GameBusEvents& events = eventBus->Events();
  // The handlers capture this, and passing it as owner too lets OnDisable remove them together.
  events.OnGameInitialized.Subscribe([this] { Initialize(); }, this);
  events.OnLevelStarted.Subscribe([this](int level) { OnLevelStarted(level); }, this);
  events.OnLineCreated.Subscribe([this](Node*, Node*) { isRunning = false; }, this);
  events.OnAllCentersProcessed.Subscribe([this] { OnAllCentersProcessed(); }, this);
  events.OnGameCompleted.Subscribe([this] { OnGameCompleted(); }, this);
}

void GameStateManager::OnDisable() {
  if (eventBus) eventBus->Events().UnsubscribeOwner(this);
}

void GameStateManager::Initialize() {
  // Fetched only when the game is initialized; until then StartTurn skips the input switch.
  inputHandler = GetComponent<InputController>();
  lineCreator = GetComponent<LineCreator>();
  if (!inputHandler) engine::Log::Warning("InputController not found!");
  if (!lineCreator) engine::Log::Warning("LineCreator not found!");
  engine::Log::Info("GameStateManager initialized");
}

void GameStateManager::OnLevelStarted(int levelIndex) {
  currentPlayerLevel = levelIndex;
  isRunning = true;
  // Must be cleared before StartPlayerTurn, because StartTurn returns early on a completed game.
  gameCompleted = false;
  StartPlayerTurn();
  engine::Log::Info("Level " + std::to_string(levelIndex) + " started");
}

void GameStateManager::StartTurn(User user) {
  if (gameCompleted) return;
  // Set before the events are raised, so handlers already see the new user. They hear of the
  // player change first, then of the move.
  currentUser = user;
  isRunning = true;
  const bool player = user == User::Player;
  if (eventBus) {
    eventBus->Events().OnPlayerChanged.Raise(user);
    (player ? eventBus->Events().OnPlayerMoveStarted : eventBus->Events().OnAIMoveStarted).Raise();
  }
  if (inputHandler) {
    if (player) {
      inputHandler->EnableInput();
    } else {
      inputHandler->DisableInput();
    }
  }
  engine::Log::Info(player ? "Player turn started" : "AI turn started");
}

void GameStateManager::StartPlayerTurn() { StartTurn(User::Player); }
void GameStateManager::StartAITurn() { StartTurn(User::AI); }

void GameStateManager::OnAllCentersProcessed() {
  // After completion currentUser is None, so neither branch starts a turn.
  if (currentUser == User::AI) {
    StartPlayerTurn();
  } else if (currentUser == User::Player) {
    StartAITurn();
  }
}

void GameStateManager::CompleteGame() {
  isRunning = false;
  gameCompleted = true;
  // Raised after the flags are set, so a handler that asks for another turn is refused. This
  // manager's own handler then clears currentUser.
  if (eventBus) eventBus->Events().OnGameCompleted.Raise();
}

void GameStateManager::OnGameCompleted() {
  isRunning = false;
  gameCompleted = true;
  currentUser = User::None;
  engine::Log::Info("Game completed");
}

}  // namespace board::GamePlay::Managers
