#pragma once

#include <array>
#include <string>

#include "board/rules/ChessKind.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progression/rules/PuzzleCells.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace progression {

class CollectionMgr;

// One picture puzzle of nine parts. Its cells live only in the preferences
// store (PuzzleCells); the object rereads them whenever it is shown or asked.
// Shown: 0.5 s, the new parts grow in; a complete puzzle then fades its parts
// into the finished picture and, 1 s later, offers its collect button.
class CollectablePuzzle : public engine::Component {
 public:
  std::string PuzzleName;
  board::ChessType ChessType = board::ChessType::Knight;
  std::array<engine::Ref<engine::Image>, PuzzleCells::Count> PuzzleParts;
  engine::Ref<engine::Button> collectButton;
  engine::Ref<engine::Image> pictureBack;
  std::string defaultSprite;
  std::string puzzleSprite;
  bool IsReadyOnStart = false;
  engine::Ref<CollectionMgr> collectionMgr;
  int tutorialIndex = 0;

  void Init(CollectionMgr& owner);
  std::string Key() const { return PuzzleCells::Key(PuzzleName); }
  // The saved cells; an unreadable text reads as empty, with a warning.
  PuzzleCells::Cells GetCellsArray() const;
  void Save(const PuzzleCells::Cells& cells);
  void UpdateCollectedItems();
  bool IsAllCollected() const;
  void SetReady();
  void ResetPuzzle();
  // The collect button: empties the puzzle and commits its piece in one step.
  void Collect();

  void OnEnable() override;

 private:
  engine::Routine CheckCollected();
  engine::Routine RevealAfter(std::optional<int> slot);
};

}  // namespace progression
