/*
 * Places lines between two nodes, either at once or after showing a rope that stretches from one
 * to the other. Both ways end in CreateLine, which checks the move, closes it in the validator,
 * takes a rope from the pool, counts the line and announces it on the bus. The pool and the
 * validator are set up by the game-initialized event, and without a validator CreateLine refuses
 * every pair.
 */
#include "board/managers/LineCreator.h"

#include "board/lattice/Node.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "shell/sound/SoundsMgr.h"

namespace board::GamePlay::Managers {

void LineCreator::Awake() { eventBus = GameEventBus::Instance(); }

void LineCreator::OnEnable() {
  if (!eventBus) return;
  GameBusEvents& events = eventBus->Events();
  events.OnGameInitialized.Subscribe([this] { Initialize(); }, this);
  events.OnPlayerMoveStarted.Subscribe([] {}, this);
  events.OnAIMoveStarted.Subscribe([] {}, this);
}

void LineCreator::OnDisable() {
  // Only the set-up handler leaves; the turn handlers do nothing anyway.
  if (eventBus) eventBus->Events().OnGameInitialized.UnsubscribeOwner(this);
}

void LineCreator::Initialize() {
  if (eventBus) {
    gridProvider = eventBus->GetGridProvider();
    moveValidator = eventBus->GetMoveValidator();
  }
  if (dragLine) _poolService = std::make_unique<shell::SimplePool<GameRope>>(*dragLine, 40, lineParent.Get());
  engine::Log::Info("LineCreator initialized");
}

// Each new line lies a little higher than the one before: with heightDiff 0.02 and 5 lines made,
// the lift is 0.1.
engine::Vector3 LineCreator::Lift() const {
  return engine::Vector3{0.0f, heightDiff * static_cast<float>(totalMatches), 0.0f};
}

void LineCreator::CreateLine(Node* node1, Node* node2) {
  if (!node1 || !node2 || !moveValidator || !moveValidator->CanPlaceLine(node1, node2)) {
    engine::Log::Warning("Invalid line placement!");
    return;
  }
  moveValidator->RemoveMove(node1, node2);
  const engine::Vector3 p1 = node1->transform().position();
  const engine::Vector3 p2 = node2->transform().position();
  // A missing pool costs only the rope; the line is still counted and announced.
  if (GameRope* rope = _poolService ? _poolService->Get((p1 + p2) * 0.5f, {0, 0, 0, 0}) : nullptr) {
    rope->gameObject().SetName("Line_" + node1->HexCoordinate.ToString() + "_" +
                               node2->HexCoordinate.ToString());
    rope->Initialize(p1 + Lift(), p2 + Lift(), User::Player);
  }
  totalMatches += 1;
  if (!eventBus) return;
  eventBus->Events().OnLineCreated.Raise(node1, node2);
  eventBus->Events().OnMatchCountChanged.Raise(totalMatches);
}

engine::Routine LineCreator::CreateLineAsync(Node* node1, Node* node2) {
  // Objects may be destroyed while the routine waits; the Refs let it notice this and stop before
  // touching them.
  const engine::Ref<LineCreator> self(this);
  const engine::Ref<Node> from(node1);
  const engine::Ref<Node> to(node2);
  if (!dragLine || !from || !to) co_return;
  // Taken once, so both ends keep the same height even if another line is counted meanwhile.
  const engine::Vector3 lift = Lift();
  engine::GameObject& copy = world().Instantiate(dragLine->gameObject(), from->transform().position(),
                                                 engine::Quaternion::identity(), lineParent.Get());
  GameRope& made = *copy.GetComponent<GameRope>();
  const engine::Ref<GameRope> rope(&made);
  made.gameObject().SetActive(true);
  made.SetColor(true);
  // Both ends start at the first node, so the tween draws the rope out from nothing.
  if (made.FirstPivot()) made.FirstPivot()->SetPosition(from->transform().position() + lift);
  if (made.SecondPivot()) made.SecondPivot()->SetPosition(from->transform().position() + lift);
  co_await engine::EndOfFrame();
  if (!self || !from || !to || !rope) co_return;
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->StartLineSound();
  rope->TweenPivot(to->transform().position() + lift, 1.0f);
  // Slightly longer than the one-second tween, so the line is placed after the rope has arrived.
  co_await engine::Wait(1.01f);
  if (!self || !from || !to) co_return;
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->EndLineSound();
  // The move is checked again in here, as the board may have changed during the wait.
  CreateLine(from.Get(), to.Get());
}

}  // namespace board::GamePlay::Managers
