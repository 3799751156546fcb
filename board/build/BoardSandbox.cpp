/*
 * Plays a board by itself: Start runs Play, which shows level 0, draws the preset lines and then
 * takes turns until no line is left or the bot finds none. A turn is a drawn line followed by
 * PlacePieces, which claims the centers that line made ready. These are coroutines, so the board,
 * a center or the explainer may be gone when one resumes, which is why they are tested again along
 * the way.
 */
#include "board/build/BoardSandbox.h"

#include "board/pieces/ChessPool.h"
#include "board/tutorial/Tutorial.h"
#include "engine/core/Log.h"

#include <utility>

namespace board {

void BoardSandbox::Start() { StartRoutine(Play()); }

bool BoardSandbox::LinesLeft() const {
  return board && board->BoardState() && !board->BoardState()->AvailableLines().Empty();
}

engine::Routine BoardSandbox::Play() {
  if (!board) co_return;
  board->Init(false);
  co_await board->ShowLevel(0);
  DrawPresetLines();
  while (board && LinesLeft()) {
    board->PlayerMove(User::Player);
    std::vector<Center*> ready;
    co_await board->DrawnLine(playerChips, 1, ready);
    co_await PlacePieces(User::Player, std::move(ready));
    if (!withBot || !LinesLeft()) continue;
    board->AIMove();
    const auto line = ChooseBotLine();
    if (!line) break;
    // The animation is started but not awaited; the fixed 1.1 seconds below stand in for its end,
    // so the two must be kept in step.
    board->StartRoutine(board->AnimateLine(line->first, line->second));
    co_await engine::Wait(1.1f);
    if (!board) break;
    co_await board->DrawnLine(botChips, 1, ready);
    co_await PlacePieces(User::AI, std::move(ready));
  }
  finished_ = true;
}

engine::Routine BoardSandbox::PlacePieces(User mover, std::vector<Center*> centers) {
  if (!board || !ChessPool::Agent) co_return;
  const bool isAI = mover != User::Player;
  int& chips = isAI ? botChips : playerChips;
  // Refs replace the raw pointers because a center can be destroyed during the waits below; such a
  // center is then skipped.
  const std::vector<engine::Ref<Center>> targets(centers.begin(), centers.end());
  for (const engine::Ref<Center>& target : targets) {
    Center* center = target.Get();
    if (!center) continue;
    auto piece = ChessPool::Agent->GetChess(0, isAI);
    if (!piece.ok()) {
      engine::Log::Error(piece.error().message);
      co_return;
    }
    Chess* chess = piece.value();
    chess->SetOwner(isAI ? 1 : 0);
    center->SetOwner(isAI, chess);
    center->SetState(CenterState::Activated, false);
    --chips;
    OnCenterClaimed.Raise(mover, center->operationType(), center->value(), chess);
    const OperationType type = center->operationType();
    const bool explained = type == OperationType::Add || type == OperationType::Multiply ||
                           type == OperationType::Divide || type == OperationType::Steal;
    if (!isAI && explainer && explained) {
      co_await explainer->ShowTutorial(type, center->value());
      // Holds the next claim until the popup has closed; a destroyed explainer also ends the wait,
      // or the routine would hang.
      co_await engine::WaitUntil([this] { return !explainer || !explainer->isShowing; });
    }
    co_await engine::Wait(0.3f);
    if (!board) co_return;
  }
}

void BoardSandbox::DrawPresetLines() {
  for (const auto& [from, to] : presetLines) {
    Node* start = nullptr;
    Node* end = nullptr;
    if (!board->TryGetNode(from, start) || !board->TryGetNode(to, end)) continue;
    board->PlayerMove(User::Player);
    board->CreateLineInternal(start, end);
    board->GetReadyCenters(0, 1);  // the set-up claims nothing
  }
}

std::optional<std::pair<Node*, Node*>> BoardSandbox::ChooseBotLine() const {
  // On a tutorial level the bot draws the step's line while the tutorial steers.
  if (const Tutorial* tutorial = board->TutorialPanel(); tutorial && tutorial->IsRunning) {
    Node* start = nullptr;
    Node* end = nullptr;
    // If the step's nodes are missing or its line can't be placed, the choice falls through to the
    // calculator's move.
    if (board->TryGetNode(tutorial->GetStartNode(), start) &&
        board->TryGetNode(tutorial->GetEndNode(), end) && board->CanPlaceLine(start, end))
      return std::pair{start, end};
  }
  std::vector<match::rules::Move> moves = board->GetAllPossibleMoves(User::AI);
  // Player 1 is the bot, as in SetOwner; when no move is found the empty result ends Play's loop.
  const auto best = board->Calculator().ChooseLegacyMoveForPlayer(moves, 1);
  if (!best) return std::nullopt;
  Node* start = board->NodeAt(best->StartNode);
  Node* end = board->NodeAt(best->EndNode);
  if (!start || !end) return std::nullopt;
  return std::pair{start, end};
}

}  // namespace board
