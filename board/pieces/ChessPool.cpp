/*
 * Keeps a pool of pieces for each kind and lends them out by number. Init builds the pools and
 * makes this object the shared Agent; GetChess then picks a pool from a number, and ReturnChess
 * picks one from the piece's own Value. Both mappings depend on the flag read at the end of Init,
 * so it must stay the same between lending and return. Work on all pools goes through ForEachPool,
 * which fixes their order in one place.
 */
#include "board/pieces/ChessPool.h"

#include <string>

#include "board/build/PieceTemplates.h"
#include "board/lattice/SceneRootFlags.h"
#include "board/lattice/TreeTweens.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"

namespace board {

namespace {

// The pool's own all-zero rotation: the piece keeps its template's.
constexpr engine::Quaternion kTemplateRotation{0.0f, 0.0f, 0.0f, 0.0f};

// A missing prefab gives no pool; the helpers below take that null as nothing to lend, finish or
// count.
template <class T>
std::unique_ptr<shell::SimplePool<T>> MakePool(const engine::Ref<T>& prefab, int size) {
  if (!prefab) return nullptr;
  return std::make_unique<shell::SimplePool<T>>(*prefab, size, nullptr);
}

template <class T>
T* Take(const std::unique_ptr<shell::SimplePool<T>>& pool) {
  // Pieces are requested at position zero, so the caller has to place them.
  return pool ? pool->Get(engine::Vector3::zero(), kTemplateRotation) : nullptr;
}

// Finishes running tweens so that none goes on moving a piece that is back in its pool.
template <class T>
void CompleteHandedOut(const std::unique_ptr<shell::SimplePool<T>>& pool) {
  if (!pool) return;
  for (const auto& piece : pool->ActiveObjects())
    if (piece) TreeTweens::Complete(piece->gameObject());
}

// Destroyed pieces are skipped, so the count can be lower than the length of ActiveObjects.
template <class T>
int ActiveCount(const std::unique_ptr<shell::SimplePool<T>>& pool) {
  if (!pool) return 0;
  int count = 0;
  for (const auto& piece : pool->ActiveObjects()) count += piece ? 1 : 0;
  return count;
}

}  // namespace

void ChessPool::Init() {
  // The pawn prefab stands for the whole set. Building has to come before the pools, since
  // MakePool makes none for a prefab that is still missing.
  if (!pawnPrefab) PieceTemplates::Build(*this);
  _knightPool = MakePool(knightPrefab, 5);
  _rookPool = MakePool(rookPrefab, 5);
  _bishopPool = MakePool(bishopPrefab, 5);
  _queenPool = MakePool(queenPrefab, 5);
  _kingPool = MakePool(kingPrefab, 5);
  _pawnPool = MakePool(pawnPrefab, 30);
  _pregamePool = MakePool(pregamePrefab, 3);
  _emptyPool = MakePool(emptyChess, 15);
  // There is one Agent at a time: a later pool destroys itself and leaves the first in charge.
  if (Agent && Agent != this) {
    engine::Destroy(this);
    return;
  }
  Agent = this;
  _isNewChessSystem = SceneRootFlags::IsNewChessUpgradeSystemEnabled();
}

void ChessPool::OnDestroy() {
  // A pool that gave way to an earlier Agent must not clear the pointer when it goes.
  if (Agent == this) Agent = nullptr;
}

// Gives an Error for a number that maps to no kind and for a kind whose pool is missing or yields
// nothing, so a successful result is never null.
base::Result<Chess*> ChessPool::GetChess(int value, bool /*isAI*/) {
  const auto kind = KindForNumber(value, _isNewChessSystem);
  if (!kind) {
    return base::Error{
        "Specified argument was out of the range of valid values. (Parameter 'value', actual " +
        std::to_string(value) + ")"};
  }
  Chess* piece = nullptr;
  switch (*kind) {
    case ChessKind::Pawn:
      piece = Take(_pawnPool);
      break;
    case ChessKind::Knight:
      piece = Take(_knightPool);
      break;
    case ChessKind::Rook:
      piece = Take(_rookPool);
      break;
    case ChessKind::Bishop:
      piece = Take(_bishopPool);
      break;
    case ChessKind::Queen:
      piece = Take(_queenPool);
      break;
    case ChessKind::King:
      piece = Take(_kingPool);
      break;
    case ChessKind::Empty:
      piece = Take(_emptyPool);
      break;
    case ChessKind::Pregame:
      piece = Take(_pregamePool);
      break;
  }
  if (piece == nullptr) return base::Error{"ChessPool has no pieces of kind " + std::to_string(value)};
  return piece;
}

// Unlike GetChess, this and GetEmptyChess report a missing pool as plain null, which the caller
// must check.
PregameChess* ChessPool::GetPregameChess() { return Take(_pregamePool); }
Chess* ChessPool::GetEmptyChess() { return Take(_emptyPool); }

// The pool is chosen by Value, so Value must not change while the piece is out. Null, or a Value
// that maps to no kind, is ignored.
void ChessPool::ReturnChess(Chess* chess) {
  if (chess == nullptr) return;
  const auto kind = KindForValue(chess->Value, _isNewChessSystem);
  if (!kind) return;
  const auto give = [chess](const auto& pool, auto* typed) {
    // typed is null when a cast below fails; the piece is then left alone rather than put into a
    // pool of another type.
    if (!pool || typed == nullptr) return;
    TreeTweens::Complete(chess->gameObject());
    pool->Return(typed);
  };
  switch (*kind) {
    case ChessKind::Pawn:
      return give(_pawnPool, chess);
    case ChessKind::Empty:
      return give(_emptyPool, chess);
    case ChessKind::Knight:
      return give(_knightPool, dynamic_cast<BonusChess*>(chess));
    case ChessKind::Rook:
      return give(_rookPool, dynamic_cast<BonusChess*>(chess));
    case ChessKind::Bishop:
      return give(_bishopPool, dynamic_cast<BonusChess*>(chess));
    case ChessKind::Queen:
      return give(_queenPool, dynamic_cast<BonusChess*>(chess));
    case ChessKind::King:
      return give(_kingPool, dynamic_cast<BonusChess*>(chess));
    case ChessKind::Pregame:
      return give(_pregamePool, dynamic_cast<PregameChess*>(chess));
  }
}

// The pools differ in element type, so visit has to be generic. It is handed null pools too and
// must test for them itself.
template <class Visit>
void ChessPool::ForEachPool(Visit visit) const {
  // The order ReturnAll gives pieces back in.
  visit(ChessKind::Empty, _emptyPool);
  visit(ChessKind::Pawn, _pawnPool);
  visit(ChessKind::Knight, _knightPool);
  visit(ChessKind::Rook, _rookPool);
  visit(ChessKind::Bishop, _bishopPool);
  visit(ChessKind::Queen, _queenPool);
  visit(ChessKind::King, _kingPool);
  visit(ChessKind::Pregame, _pregamePool);
}

void ChessPool::ReturnAll(bool setNoParent) {
  ForEachPool([setNoParent](ChessKind, const auto& pool) {
    if (!pool) return;
    // Has to come first, while ActiveObjects still lists the pieces that are out.
    CompleteHandedOut(pool);
    pool->ReturnAll(setNoParent);
  });
}

int ChessPool::HandedOut() const {
  int count = 0;
  ForEachPool([&count](ChessKind, const auto& pool) { count += ActiveCount(pool); });
  return count;
}

int ChessPool::HandedOut(ChessKind kind) const {
  int count = 0;
  ForEachPool([&](ChessKind k, const auto& pool) {
    // Assigned, not added, because ForEachPool visits each kind once. A kind without a pool gives
    // 0.
    if (k == kind) count = ActiveCount(pool);
  });
  return count;
}

int ChessPool::FreeCount(ChessKind kind) const {
  int count = 0;
  ForEachPool([&](ChessKind k, const auto& pool) {
    if (k == kind && pool) count = static_cast<int>(pool->FreeCount());
  });
  return count;
}

// Redirects the prefab references only, not the pools, so it belongs before Init, which builds the
// pools from these prefabs.
void ChessPool::RemapReferences(const engine::CloneMap& map) {
  for (auto* prefab : {&knightPrefab, &rookPrefab, &bishopPrefab, &queenPrefab, &kingPrefab})
    map.Remap(*prefab);
  map.Remap(emptyChess);
  map.Remap(pawnPrefab);
  map.Remap(pregamePrefab);
}

}  // namespace board
