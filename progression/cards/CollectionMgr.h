#pragma once

#include <vector>

#include "board/rules/ChessKind.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/ChipGenerator.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace progression {

class ChessUpgradeMgr;
class CollectablePuzzle;

// The collection screen with every puzzle, opened from the board's collection
// button. A complete puzzle hides the close button until it is collected.
class CollectionMgr : public engine::Component {
 public:
  // A handle: a screen that never woke up is destroyed without telling.
  static inline engine::Ref<CollectionMgr> Agent;

  std::vector<engine::Ref<CollectablePuzzle>> CollectablePuzzles;
  engine::Ref<engine::RectTransform> collectionMenu;
  engine::Ref<engine::Button> closeButton;
  bool SetReady = false;  // development switch: completes the first puzzle

  void Init(ChessUpgradeMgr& chessUpgradeMgr);
  void Show();
  void Hide();
  bool IsOpen() const;
  bool IsAnyIsReady() const;
  void ResetAll();
  std::vector<board::ChessType> GetIncompleteChips() const;
  void LockButtons();

  // The saved cells of every puzzle, for the box parts, and their saving.
  PuzzleBook Book() const;
  void SaveBook(const PuzzleBook& book);

  void Update() override;
  void OnDestroy() override;
};

}  // namespace progression
