/*
 * Answers which lines may still be placed, from a Board of its own that is separate from the
 * center manager's. Both boards follow the same OnLineCreated event, and that is what keeps them
 * in step. The board is made anew at set-up, at each level start and when the long rope setting
 * changes, which forgets the lines placed so far.
 */
#include "board/managers/MoveValidator.h"

#include <string>

#include "board/lattice/Node.h"
#include "engine/core/Log.h"

namespace board::GamePlay::Managers {

void MoveValidator::Awake() { eventBus = GameEventBus::Instance(); }

void MoveValidator::OnEnable() {
  if (!eventBus) return;
  GameBusEvents& events = eventBus->Events();
  events.OnGameInitialized.Subscribe([this] { Initialize(); }, this);
  events.OnLevelStarted.Subscribe([this](int) { CalculateAllAvailableMoves(); }, this);
  events.OnLineCreated.Subscribe([this](Node* a, Node* b) { RemoveMove(a, b); }, this);
}

void MoveValidator::OnDisable() {
  if (eventBus) eventBus->Events().UnsubscribeOwner(this);
}

void MoveValidator::Initialize() {
  if (eventBus) gridProvider = eventBus->GetGridProvider();
  CalculateAllAvailableMoves();
  // Registered only once the grid and the moves are in place, so whoever fetches the validator
  // finds it ready.
  if (eventBus) eventBus->RegisterMoveValidator(this);
  engine::Log::Info("MoveValidator initialized with " +
                    std::to_string(allAvailableMoves.AvailableLines().Count()) + " moves");
}

void MoveValidator::CalculateAllAvailableMoves() { allAvailableMoves = Board(longRopeEnabled); }

// Best called before the first line of a level, since rebuilding the board also drops the lines
// already placed.
void MoveValidator::SetLongRope(bool enabled) {
  longRopeEnabled = enabled;
  CalculateAllAvailableMoves();
}

// Nodes are matched by HexCoordinate, not by pointer. The result is empty for a null node, a
// coordinate outside the lattice or a pair that no line joins.
std::optional<int> MoveValidator::LineOf(const Node* a, const Node* b) const {
  if (!a || !b) return std::nullopt;
  const Lattice& lattice = allAvailableMoves.GetLattice();
  const auto first = lattice.FindNode(a->HexCoordinate);
  const auto second = lattice.FindNode(b->HexCoordinate);
  if (!first || !second) return std::nullopt;
  return lattice.FindLine(*first, *second);
}

bool MoveValidator::CanPlaceLine(const Node* a, const Node* b) const {
  const auto line = LineOf(a, b);
  return line && allAvailableMoves.AvailableLines().Contains(*line);
}

void MoveValidator::RemoveMove(const Node* a, const Node* b) {
  const auto line = LineOf(a, b);
  // LineCreator calls this directly and OnLineCreated calls it again; the check makes a repeat for
  // a closed line do nothing.
  if (line && allAvailableMoves.AvailableLines().Contains(*line))
    allAvailableMoves.AddIntermediateLines(*line);
}

std::vector<NodePair> MoveValidator::GetAllAvailableMoves() const {
  std::vector<NodePair> moves;
  if (!gridProvider) return moves;
  const Lattice& lattice = allAvailableMoves.GetLattice();
  for (int line : allAvailableMoves.AvailableLines()) {
    Node* first = nullptr;
    Node* second = nullptr;
    // A line with an end node missing from the grid is left out, so the result can be shorter than
    // the list of open lines.
    if (gridProvider->TryGetNode(lattice.NodeCoord(lattice.LineAt(line).first), first) &&
        gridProvider->TryGetNode(lattice.NodeCoord(lattice.LineAt(line).second), second))
      moves.emplace_back(first, second);
  }
  return moves;
}

}  // namespace board::GamePlay::Managers
