/*
 * Turns the pointer into drags of pieces between the board's slots. Update runs press, hold and
 * release in that order, and DropResolution decides what may be picked, lit or dropped, so the
 * code here carries out its answers. Press records movingChess, _heldSlot, startPos and
 * dragOffset, which Hold and Release rely on. Release ends the drag at once but sets isAnimating,
 * and no new press is accepted until the jump or merge that follows has cleared it.
 */
#include "progression/cards/ChessUpgradeInput.h"

#include <algorithm>

#include "board/pieces/Chess.h"
#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/rules/DropResolution.h"
#include "shell/GameSystem.h"
#include "shell/pools/VfxPool.h"
#include "shell/sound/Haptic.h"

namespace progression {
namespace {

ChessUpgradeMgr* Mgr() { return ChessUpgradeMgr::Agent; }

LoadoutMode Mode() { return Mgr() ? Mgr()->Mode() : LoadoutMode::Puzzle; }

// The values the drop rules read: a slot whose piece is missing holds none.
std::vector<int> Slots() {
  std::vector<int> slots;
  if (!Mgr()) return slots;
  for (std::size_t i = 0; i < Mgr()->Chess.size(); ++i) {
    const bool piece = i < Mgr()->ChessPieces.size() && Mgr()->ChessPieces[i];
    // Every entry of Chess gets an entry here, even without a piece, so an index into this list is
    // also a slot number.
    slots.push_back(piece ? Mgr()->Chess[i] : DropResolution::NoPiece);
  }
  return slots;
}

}  // namespace

void ChessUpgradeInput::Start() {
  // With the new system off, AllowInput keeps the value it had; it is not cleared here.
  isNewChessSystem = shell::GameSystem::Agent && shell::GameSystem::Agent->IsNewChessUpgradeSystemEnabled;
  if (isNewChessSystem) AllowInput = true;
}

// The slot is found through the hierarchy: the collider hit must hang under one of the pivots.
// Pieces that change slots therefore have to change parents too, as Release does. A ray that hits
// nothing on chessLayer within 100 units gives no slot.
std::optional<int> ChessUpgradeInput::SlotUnderPointer() const {
  if (!cam || !Mgr()) return std::nullopt;
  engine::RaycastHit hit;
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::Current().mousePosition());
  if (!engine::Physics::Raycast(ray, hit, 100.0f, chessLayer)) return std::nullopt;
  const auto& pivots = Mgr()->ChessPivots;
  for (std::size_t i = 0; i < pivots.size(); ++i) {
    if (pivots[i] && hit.collider->transform().IsChildOf(*pivots[i])) return static_cast<int>(i);
  }
  return std::nullopt;
}

void ChessUpgradeInput::Update() {
  const engine::Input& in = engine::Input::Current();
  // Press, Hold and Release use the manager without checking it again, so this test must come
  // first. While it fails, a drag in progress is neither moved nor released, and isDragging stays
  // set.
  if (!AllowInput || in.touchCount() > 1 || !Mgr() || !Mgr()->IsBoardOpen()) return;
  if (in.GetMouseButtonDown(0) && !isDragging && !isAnimating) Press();
  if (isDragging && in.GetMouseButton(0)) Hold();
  if (isDragging && in.GetMouseButtonUp(0)) Release();
}

void ChessUpgradeInput::Press() {
  const std::optional<int> slot = SlotUnderPointer();
  if (!slot) return;
  const auto index = static_cast<std::size_t>(*slot);
  const std::vector<int> slots = Slots();
  // The piece is dereferenced right after this without a null check, so CanPick has to refuse
  // NoPiece, the value Slots gives for a missing piece.
  if (index >= slots.size() || !DropResolution::CanPick(Mode(), slots[index])) return;
  board::Chess* piece = Mgr()->ChessPieces[index].Get();
  movingChess = &piece->gameObject();
  _heldSlot = *slot;
  startPos = piece->transform().position();
  // The offset keeps the piece from snapping its centre to the pointer. With the piece at x 200
  // and the pointer meeting the plane at x 200.3, dragOffset.x is -0.3, and a later pointer point
  // of 201 puts the piece at 200.7. Both points lie on the same level plane, so dragOffset.y is 0.
  // If the ray misses, the offset is zero.
  const engine::Plane plane = engine::Plane::FromNormalAndPoint(engine::Vector3::up(), startPos);
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::Current().mousePosition());
  float enter = 0;
  dragOffset = plane.Raycast(ray, enter) ? startPos - ray.GetPoint(enter) : engine::Vector3{};
  piece->transform().SetPosition(startPos + engine::Vector3{0, dragHeight, 0});
  isDragging = true;
  if (Mode() != LoadoutMode::Merge || !shell::VfxPool::Agent) return;
  // The effects are borrowed from the pool; activeUpgradeVfx remembers them so that Release can
  // return them. When the pool has none to give, that piece goes unmarked.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i == index || slots[i] != slots[index] || !Mgr()->ChessPieces[i]) continue;
    if (engine::ParticleSystem* vfx = shell::VfxPool::Agent->GetUpgradeVfx()) {
      vfx->transform().SetPosition(Mgr()->ChessPieces[i]->transform().position());
      vfx->transform().SetEulerAngles({-90, 0, 0});
      activeUpgradeVfx.emplace_back(vfx);
    }
  }
}

void ChessUpgradeInput::Hold() {
  const std::optional<int> slot = SlotUnderPointer();
  const auto& pivots = Mgr()->ChessPivots;
  // Turns the remembered pivot object back into its slot number for Hover; -1 means no slot is
  // remembered.
  int last = -1;
  for (std::size_t i = 0; i < pivots.size(); ++i) {
    if (lastHighlight && pivots[i] && &pivots[i]->gameObject() == lastHighlight.Get())
      last = static_cast<int>(i);
  }
  switch (DropResolution::Hover(Mode(), _heldSlot, slot, last, Slots())) {
    case DropResolution::Highlight::Keep:
      break;
    case DropResolution::Highlight::HideAndForget:
      lastHighlight.Reset();
      if (highlight) highlight->SetActive(false);
      break;
    // Unlike HideAndForget, lastHighlight is kept, so the next frame still passes that slot to
    // Hover as the last one.
    case DropResolution::Highlight::Hide:
      if (highlight) highlight->SetActive(false);
      break;
    case DropResolution::Highlight::Show: {
      // Show needs a slot under the pointer, since it is dereferenced here.
      engine::Transform& pivot = *pivots[static_cast<std::size_t>(*slot)];
      if (highlight) {
        highlight->SetActive(true);
        highlight->transform().SetPosition(pivot.position() + engine::Vector3{0, 0.1f, 0});
      }
      lastHighlight = &pivot.gameObject();
      shell::Haptic::Light();
      break;
    }
  }
  if (!movingChess || !cam) return;
  // The plane lies at the lifted height, so the piece slides level: picked at y 0 with a
  // dragHeight of 0.5, it stays at 0.5. When the ray misses the plane, the piece keeps its last
  // position.
  const float height = startPos.y + dragHeight;
  const engine::Plane plane = engine::Plane::FromNormalAndPoint(engine::Vector3::up(), {0, height, 0});
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::Current().mousePosition());
  float enter = 0;
  if (!plane.Raycast(ray, enter)) return;
  const engine::Vector3 point = ray.GetPoint(enter);
  movingChess->transform().SetPosition(
      {point.x + dragOffset.x, height + dragOffset.y, point.z + dragOffset.z});
}

void ChessUpgradeInput::Release() {
  // The highlight and the effects are cleared before the drop is resolved, so no outcome below,
  // the early returns included, can leave them on the board.
  if (highlight) highlight->SetActive(false);
  lastHighlight.Reset();
  isDragging = false;
  for (auto& vfx : activeUpgradeVfx) {
    if (vfx && shell::VfxPool::Agent) shell::VfxPool::Agent->ReturnUpgradeVfx(vfx.Get());
  }
  activeUpgradeVfx.clear();
  const std::optional<int> hit = SlotUnderPointer();
  const std::vector<int> slots = Slots();
  const DropResolution::Drop drop = DropResolution::Resolve(Mode(), _heldSlot, hit, slots);
  if (drop.action == DropResolution::Action::JumpBack || !movingChess) {
    JumpBack();
    return;
  }
  ChessUpgradeMgr& mgr = *Mgr();
  const auto held = static_cast<std::size_t>(_heldSlot);
  const auto target = static_cast<std::size_t>(drop.target);
  isAnimating = true;
  const engine::Ref<ChessUpgradeInput> self(this);
  if (drop.action == DropResolution::Action::Merge) {
    // Presses stay blocked until MergeChess calls this back; nothing else on this path clears
    // isAnimating.
    mgr.MergeChess(_heldSlot, drop.target, [self] {
      if (self) self->isAnimating = false;
    });
    movingChess.Reset();
    return;
  }
  mgr.RearrangeChess(drop.target, _heldSlot);
  // The pieces trade slots on the board as they did in the loadout.
  engine::Ref<board::Chess> moving = mgr.ChessPieces[held];
  // Both references are taken before the swap, so moving is the dragged piece and other the one it
  // displaces, null when the target slot is empty.
  engine::Ref<board::Chess> other = mgr.ChessPieces[target];
  std::swap(mgr.ChessPieces[held], mgr.ChessPieces[target]);
  engine::Transform& heldPivot = *mgr.ChessPivots[held];
  engine::Transform& targetPivot = *mgr.ChessPivots[target];
  if (other) {
    other->transform().SetParent(&heldPivot, true);
    engine::DoJump(other->transform(), startPos, 2.0f, 1, JumpSeconds);
  }
  if (moving) {
    moving->transform().SetParent(&targetPivot, true);
    // Both jumps last JumpSeconds, so the end of the dragged piece's jump alone is enough to let
    // input in again.
    engine::DoJump(moving->transform(), targetPivot.position(), 2.0f, 1, JumpSeconds).AddEndListener([self] {
      if (self) self->isAnimating = false;
    });
  } else {
    isAnimating = false;
  }
  movingChess.Reset();
}

// startPos was taken before the lift, so the jump also undoes dragHeight. If the piece is gone
// there is no jump to wait for, and input is free again at once.
void ChessUpgradeInput::JumpBack() {
  isAnimating = true;
  const engine::Ref<ChessUpgradeInput> self(this);
  if (movingChess) {
    engine::DoJump(movingChess->transform(), startPos, 2.0f, 1, JumpSeconds).AddEndListener([self] {
      if (self) self->isAnimating = false;
    });
  } else {
    isAnimating = false;
  }
  movingChess.Reset();
}

}  // namespace progression
