#pragma once

#include "board/managers/GameEventBus.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace board::GamePlay::Managers {

// Picks nodes by taps: tap a node, then the end node. Tapping the selection
// again drops it; a node that makes no legal line with the selection becomes
// the new selection. No rope follows the finger.
class InputController : public engine::Component, public IInputHandler {
 public:
  engine::Ref<engine::Camera> _camera;
  IGameEventBus* eventBus = nullptr;
  IGridProvider* gridProvider = nullptr;
  IMoveValidator* moveValidator = nullptr;
  engine::LayerMask nodeLayerMask;
  engine::LayerMask planeLayerMask;
  engine::Ref<Node> selectedNode;
  bool inputEnabled = false;
  bool inputLocked = false;

  void EnableInput() override { inputEnabled = true; }
  void DisableInput() override { inputEnabled = false; }
  void LockInput() override { inputLocked = true; }
  void UnlockInput() override { inputLocked = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Initialize();
  Node* NodeUnderFinger() const;
  void OnPress();
  void OnHold();
};

}  // namespace board::GamePlay::Managers
