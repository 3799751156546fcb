#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "board/lattice/Node.h"
#include "board/pieces/Chess.h"
#include "board/rules/HexCoord.h"
#include "board/rules/OperationType.h"
#include "board/rules/User.h"
#include "board/service/MainService.h"
#include "board/tutorial/TutorialOperations.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace board {

// Plays a board opened on its own, standing in for the match: the player draws,
// the bot answers with an animated line, and each side's pawns land on the
// centers it completed (raising OnCenterClaimed, as the match would score
// them). The first pawn on an operation and band opens the explainer.
//
// Steps: Init and show the level -> player's turn -> pieces -> bot's turn (one
// second of rope) -> pieces -> ... until no line is left.
class BoardSandbox : public engine::Component {
 public:
  engine::Ref<MainService> board;
  engine::Ref<TutorialOperations> explainer;
  bool withBot = true;
  int playerChips = 30;
  int botChips = 30;
  // Drawn for the player as soon as the level shows.
  std::vector<std::pair<HexCoord, HexCoord>> presetLines;
  // A pawn has landed on a completed center: the mover, the center's deal, the pawn.
  engine::Event<User, OperationType, float, Chess*> OnCenterClaimed;

  void Start() override;
  bool IsFinished() const { return finished_; }

 private:
  engine::Routine Play();
  engine::Routine PlacePieces(User mover, std::vector<Center*> centers);
  std::optional<std::pair<Node*, Node*>> ChooseBotLine() const;
  bool LinesLeft() const;
  void DrawPresetLines();

  bool finished_ = false;
};

}  // namespace board
