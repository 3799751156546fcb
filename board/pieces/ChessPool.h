#pragma once

#include <memory>

#include "base/Result.h"
#include "board/pieces/BonusChess.h"
#include "board/pieces/Chess.h"
#include "board/pieces/PregameChess.h"
#include "board/rules/ChessKind.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shell/pools/SimplePool.h"

namespace board {

// The pools of pieces by kind: pawn, knight, rook, bishop, queen, king, empty
// and pre-game. Seats, the upgrade board and the bonus-chip game take their
// pieces from here and give them back. The numbering of kinds (default or
// merge mode) is read once, in Init.
class ChessPool : public engine::Component {
 public:
  static inline ChessPool* Agent = nullptr;

  engine::Ref<BonusChess> knightPrefab;
  engine::Ref<BonusChess> rookPrefab;
  engine::Ref<BonusChess> bishopPrefab;
  engine::Ref<BonusChess> queenPrefab;
  engine::Ref<BonusChess> kingPrefab;
  engine::Ref<Chess> emptyChess;
  engine::Ref<Chess> pawnPrefab;
  engine::Ref<PregameChess> pregamePrefab;

  // Builds the pools (and the piece templates, when the scene gave none) and
  // registers the first pool as Agent; a second one removes itself.
  void Init();
  // A piece of the kind number, active, at the origin with its template's
  // rotation; an error naming "value" for a number the mode does not list.
  base::Result<Chess*> GetChess(int value, bool isAI);
  PregameChess* GetPregameChess();
  Chess* GetEmptyChess();
  // Back to the pool its Value names, its tweens completed first; a Value with
  // no pool, or a piece of the wrong class for it, stays where it is.
  void ReturnChess(Chess* chess);
  // Every piece any pool handed out, back to that pool.
  void ReturnAll(bool setNoParent);

  bool isNewChessSystem() const { return _isNewChessSystem; }
  // Pieces handed out and not back, over all pools or one.
  int HandedOut() const;
  int HandedOut(ChessKind kind) const;
  int FreeCount(ChessKind kind) const;

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  template <class Visit>
  void ForEachPool(Visit visit) const;

  std::unique_ptr<shell::SimplePool<BonusChess>> _knightPool;
  std::unique_ptr<shell::SimplePool<BonusChess>> _rookPool;
  std::unique_ptr<shell::SimplePool<BonusChess>> _bishopPool;
  std::unique_ptr<shell::SimplePool<BonusChess>> _queenPool;
  std::unique_ptr<shell::SimplePool<BonusChess>> _kingPool;
  std::unique_ptr<shell::SimplePool<Chess>> _pawnPool;
  std::unique_ptr<shell::SimplePool<PregameChess>> _pregamePool;
  std::unique_ptr<shell::SimplePool<Chess>> _emptyPool;
  bool _isNewChessSystem = false;
};

}  // namespace board
