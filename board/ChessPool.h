#pragma once

#include "engine/scene/Component.h"

namespace board {

// The pools of pieces by kind. Seats, the upgrade board and the bonus-chip
// game take their pieces from here and give them back.
class ChessPool : public engine::Component {
 public:
  static inline ChessPool* Agent = nullptr;

  void Init();
  // Every piece back to its pool; detached from its parent when asked.
  void ReturnAll(bool detach);

  void OnDestroy() override;
};

}  // namespace board
