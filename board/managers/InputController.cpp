/*
 * Turns taps into node selections and line requests. Awake takes the bus, OnEnable subscribes to
 * it, and the game-initialized event fetches the grid and the move validator. Each frame a press
 * is handled before a hold, both only while input is enabled and not locked. The tap that
 * completes a legal pair sends OnLineStarted and switches input off until the next player move
 * turns it on again.
 */
#include "board/managers/InputController.h"

#include "board/lattice/Node.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "shell/sound/Haptic.h"

namespace board::GamePlay::Managers {

void InputController::Awake() {
  _camera = engine::Camera::main();
  eventBus = GameEventBus::Instance();
}

void InputController::OnEnable() {
  if (!eventBus) return;
  GameBusEvents& events = eventBus->Events();
  events.OnGameInitialized.Subscribe([this] { Initialize(); }, this);
  events.OnPlayerMoveStarted.Subscribe([this] { EnableInput(); }, this);
  events.OnAIMoveStarted.Subscribe([this] { DisableInput(); }, this);
}

void InputController::OnDisable() {
  if (eventBus) eventBus->Events().UnsubscribeOwner(this);
}

void InputController::Initialize() {
  if (eventBus) {
    gridProvider = eventBus->GetGridProvider();
    moveValidator = eventBus->GetMoveValidator();
  }
  engine::Log::Info("InputController initialized");
}

void InputController::Update() {
  // The two flags are independent: a turn event during a lock still sets inputEnabled, but taps
  // stay ignored until UnlockInput.
  if (!inputEnabled || inputLocked) return;
  const engine::Input& input = engine::Input::Current();
  if (input.GetMouseButtonDown(0)) OnPress();
  if (input.GetMouseButton(0)) OnHold();
}

Node* InputController::NodeUnderFinger() const {
  if (!_camera) return nullptr;
  engine::RaycastHit hit;
  const engine::Ray ray = _camera->ScreenPointToRay(engine::Input::Current().mousePosition());
  if (!engine::Physics::Raycast(ray, hit, 100.0f, nodeLayerMask)) return nullptr;
  // The collider may sit on a child of the node, hence the search through its parents.
  return hit.collider->GetComponentInParent<Node>();
}

void InputController::OnPress() {
  Node* node = NodeUnderFinger();
  if (!node) return;
  if (selectedNode.Get() == node) {
    if (eventBus) eventBus->Events().OnNodeDeselected.Raise(node);
    selectedNode.Reset();
    return;
  }
  if (!selectedNode) {
    node->Select(User::Player);
    selectedNode = node;
    if (eventBus) eventBus->Events().OnNodeSelected.Raise(node);
    shell::Haptic::Light();
    return;
  }
  Node* selected = selectedNode.Get();
  // Without a validator no pair counts as legal, so the second tap just moves the selection.
  if (!moveValidator || !moveValidator->CanPlaceLine(selected, node)) {
    selected->Deselect();
    node->Select(User::Player);
    selectedNode = node;
    if (eventBus) eventBus->Events().OnNodeSelected.Raise(node);
    return;
  }
  if (eventBus) eventBus->Events().OnLineStarted.Raise(selected, node);
  selected->Deselect();
  selectedNode.Reset();
  // Keeps further taps from starting another line while this one is being made.
  inputEnabled = false;
  shell::Haptic::Light();
}

void InputController::OnHold() {
  if (!selectedNode || !moveValidator) return;
  Node* node = NodeUnderFinger();
  if (node && moveValidator->CanPlaceLine(selectedNode.Get(), node)) shell::Haptic::Medium();
}

}  // namespace board::GamePlay::Managers
