// MainService: the touch input that turns a press, a drag and a release into a line.
#include "board/service/MainService.h"
#include "board/tutorial/Tutorial.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"

namespace board {

namespace {

constexpr engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kRayLength = 100.0f;
constexpr engine::Color kPlayerMarker{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kOpponentMarker{1.0f, 0.0f, 0.0f, 1.0f};

engine::Ray PointerRay(const engine::Camera& camera) {
  return camera.ScreenPointToRay(engine::Input::Current().mousePosition());
}

// A marker is a sprite with a disc under it for the mesh-drawing front end; both
// take the colour.
void PaintMarker(engine::SpriteRenderer& marker, engine::Color color) {
  marker.SetColor(color);
  for (auto* disc : marker.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    if (disc->material().color() != color) disc->material().SetColor(color);
}

void EndLineSound() {
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->EndLineSound();
}

// A screen by distance only: 3 passes, 4 passes with the long rope, anything else fails. Whether
// the two nodes share a straight line and the line is still open is left to CreateLineInternal.
// (-3, 0, 3) and (-2, 2, 0) are 3 apart and pass here, yet no line joins them.
bool LegalDistance(int distance, bool longRope) { return distance == 3 || (longRope && distance == 4); }

}  // namespace

void MainService::Update() {
  // Comes before the lock check because an armed hammer keeps TouchLocked set; behind that check,
  // the touch that ends the hammer would go unnoticed.
  if (EndHammerTurn()) return;
  if (!allowToMakeRope || TouchLocked) return;
  const engine::Input& input = engine::Input::Current();
  if (input.GetMouseButtonDown(0)) HandleMouseClick();
  if (input.GetMouseButton(0)) HandleDrag();
  if (input.GetMouseButtonUp(0)) TryPlaceLine();
}

bool MainService::RaycastNode(Node*& node) const {
  node = nullptr;
  if (!_camera) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(PointerRay(*_camera), hit, kRayLength, nodeLayerMask)) return false;
  node = hit.collider->GetComponentInParent<Node>();
  return node != nullptr;
}

void MainService::HandleMouseClick() {
  currentHighlightNodes.clear();
  Node* node = nullptr;
  if (!RaycastNode(node) || !allowToMakeRope) return;
  // Runs ahead of the tutorial and selection checks, so the neighbours tip even when the press
  // starts no line.
  NudgeNeighbours(*node);
  if (hitRoutine.running()) StopRoutine(hitRoutine);
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->StartLineSound();
  ActivateBoosters(false);
  if (IsTutorialRunning()) {
    // A node is still selected when its release never reached TryPlaceLine, for instance because
    // touch was locked in mid-drag. This press then only drops it; the next one can start a line.
    if (!selectedNodes.empty()) return CancelSelection();
    if (node->HexCoordinate != tutorialPanel->GetStartNode()) return;
    return StartLine(*node, true);
  }
  if (hintTarget && (hintActivated || hintTarget->IsShown())) {
    hintTarget->gameObject().SetActive(false);
    hintActivated = false;
  }
  if (!selectedNodes.empty()) return CancelSelection();
  StartLine(*node, false);
}

void MainService::NudgeNeighbours(const Node& pressed) {
  for (const auto& ref : nodes_) {
    Node* n = ref.Get();
    if (!n || GetHexDistance(pressed.HexCoordinate, n->HexCoordinate) != 1) continue;
    engine::Transform& t = n->transform();
    // A tween left from an earlier press is stopped and the resting angles restored before the new
    // tilt is worked out; otherwise quick presses would add up.
    engine::Tweens::Kill(&t);
    t.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    const engine::Vector3 towards = pressed.transform().position() - t.position();
    const engine::Vector3 dir =
        towards.magnitude() < 0.00001f ? engine::Vector3::zero() : towards.normalized();
    // The cross product with up gives a level axis at right angles to the direction of the pressed
    // node: for dir (1, 0, 0) it is (0, 0, -1). The length checks keep a zero vector from being
    // normalised.
    const engine::Vector3 side = engine::Vector3::Cross(kUp, dir);
    const engine::Vector3 axis = side.magnitude() < 0.00001f ? engine::Vector3::zero() : side.normalized();
    const engine::Quaternion tipped = engine::Quaternion::AngleAxis(5.0f, axis) * t.rotation();
    // Two yoyo loops of 0.1 s: out to 5 degrees and back to rest, 0.2 s in all.
    engine::DoRotateQuaternion(t, tipped, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
  }
}

void MainService::StartLine(Node& node, bool tutorial) {
  shell::Haptic::Light();
  const engine::Vector3 start = node.transform().position() + Lift();
  if (_ropePool) {
    if (GameRope* rope = _ropePool->Get(start, lineParent.Get())) {
      currentlyUsingRope = rope;
      // Both ends begin on the pressed node, so the rope has no length until HandleDrag moves the
      // second.
      if (rope->FirstPivot()) rope->FirstPivot()->SetPosition(start);
      if (rope->SecondPivot()) rope->SecondPivot()->SetPosition(start);
      if (!tutorial && currentUser != User::Player) rope->SetColor(true);
      StartRoutine(ActivateRope(rope));
    }
  }
  node.Select(currentUser);
  selectedNodes = {engine::Ref<Node>(&node)};
  const engine::Color color = currentUser == User::Player ? kPlayerMarker : kOpponentMarker;
  for (const auto& ref : nodes_) {
    Node* n = ref.Get();
    // Distance alone picks the end nodes, so one whose line is already taken is marked too. The
    // pressed node, at distance 0, is not.
    if (!n || !LegalDistance(GetHexDistance(node.HexCoordinate, n->HexCoordinate), LongRope)) continue;
    engine::SpriteRenderer* marker =
        nodeHighlightPool ? nodeHighlightPool->Get(n->transform().position() + 0.2f * kUp, {0, 0, 0, 0})
                          : nullptr;
    // Listed before the marker check: the collider is widened even when no marker could be had.
    currentHighlightNodes.emplace_back(n);
    if (!marker) continue;
    if (tutorial) marker->transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    const bool templateColor = tutorial && LongRope;
    PaintMarker(*marker, templateColor && highlighTransform
                             ? highlighTransform->GetComponent<engine::SpriteRenderer>()->color()
                             : color);
  }
  for (const auto& n : currentHighlightNodes)
    if (n) n->IncreaseCollider(true);
}

void MainService::CancelSelection() {
  if (selectedNodes.size() != 1) return;
  if (selectedNodes.front()) selectedNodes.front()->Deselect();
  selectedNodes.clear();
}

void MainService::HandleDrag() {
  if (!_camera) return;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(PointerRay(*_camera), hit, kRayLength, planeLayerMask) && currentlyUsingRope)
    currentlyUsingRope->UpdateSecondPivot(hit.point + Lift());
  Node* node = nullptr;
  if (RaycastNode(node)) {
    if (selectedNodes.empty() || !selectedNodes.front()) return;
    if (GetHexDistance(selectedNodes.front()->HexCoordinate, node->HexCoordinate) == 3) {
      // One pulse for each arrival on an end node; staying there gives no second, while leaving
      // resets lastHiglightedNode so that coming back pulses again.
      if (lastHiglightedNode.Get() != node) {
        lastHiglightedNode = node;
        shell::Haptic::Medium();
      }
      return;
    }
  }
  lastHiglightedNode.Reset();
}

void MainService::ReturnMarkers() {
  if (nodeHighlightPool) nodeHighlightPool->ReturnAll(false);
}

void MainService::NarrowHighlights() {
  for (const auto& n : currentHighlightNodes)
    if (n) n->IncreaseCollider(false);
}

void MainService::FinishRelease(Node* start) {
  if (start) start->Deselect();
  selectedNodes.clear();
  EndLineSound();
  NarrowHighlights();
}

void MainService::TryPlaceLine() {
  // The drag rope is given up first, whatever the outcome: the finished line takes its own rope
  // from the pool, and AnimateLine holds a waiting line back as long as currentlyUsingRope is set.
  if (currentlyUsingRope) {
    if (_ropePool) _ropePool->Return(currentlyUsingRope.Get());
    currentlyUsingRope.Reset();
  }
  if (dragLine) dragLine->gameObject().SetActive(false);
  ReturnMarkers();
  Node* end = nullptr;
  if (!RaycastNode(end)) {
    if (!selectedNodes.empty()) {
      RestartIdleHint();
      ActivateBoosters(true);
      return FinishRelease(selectedNodes.front().Get());
    }
    EndLineSound();
    return NarrowHighlights();
  }
  if (selectedNodes.empty() || !selectedNodes.front()) return;
  Node* start = selectedNodes.front().Get();
  if (end == start || !LegalDistance(GetHexDistance(start->HexCoordinate, end->HexCoordinate), LongRope)) {
    RestartIdleHint();
    ActivateBoosters(true);
    return FinishRelease(start);
  }
  if (IsTutorialRunning()) {
    if (end->HexCoordinate != tutorialPanel->GetEndNode()) {
      // Only the step's line counts; a wrong one clears the selection without a word.
      start->Deselect();
      selectedNodes.clear();
      return NarrowHighlights();
    }
    // Must come before CreateLineInternal, which sets the flag to true again when it refuses the
    // line; cleared afterwards, touch would stay shut on an open turn.
    allowToMakeRope = false;
    shell::Haptic::Light();
    CreateLineInternal(start, end);
    start->Deselect();
    selectedNodes.clear();
    lastBestMove.reset();
    EndLineSound();
    return NarrowHighlights();
  }
  // The stored hint was chosen for the board as it stood before this line.
  lastBestMove.reset();
  allowToMakeRope = false;
  shell::Haptic::Light();
  CreateLineInternal(start, end);
  FinishRelease(start);
}

}  // namespace board
