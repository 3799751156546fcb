#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace progression {

// The board's drag input, every frame while allowed and at most one finger is down:
//   press: a ray on the slots' layer picks the piece of the slot hit; it is
//     lifted by dragHeight (merge mode: equal pieces show the upgrade effect)
//   held: the highlight follows the slot under the pointer (DropResolution),
//     the piece follows the pointer on the plane it was lifted to
//   release: the drop resolves: a swap, a merge, or a jump back to where it
//     was picked; isAnimating until its jump ends
class ChessUpgradeInput : public engine::Component {
 public:
  engine::LayerMask chessLayer;
  engine::Ref<engine::Camera> cam;
  float dragHeight = 0.5f;
  bool isDragging = false;
  bool isAnimating = false;
  engine::Vector3 dragOffset;
  engine::Ref<engine::GameObject> movingChess;
  engine::Vector3 startPos;
  bool AllowInput = true;
  engine::Ref<engine::GameObject> highlight;
  bool isNewChessSystem = false;
  engine::Ref<engine::GameObject> lastHighlight;
  std::vector<engine::Ref<engine::ParticleSystem>> activeUpgradeVfx;

  static constexpr float JumpSeconds = 0.5f;

  void Start() override;
  void Update() override;

 private:
  std::optional<int> SlotUnderPointer() const;
  void Press();
  void Hold();
  void Release();
  void JumpBack();
  int _heldSlot = -1;
};

}  // namespace progression
