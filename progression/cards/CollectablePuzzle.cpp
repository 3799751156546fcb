/*
 * Keeps a puzzle's images in step with its saved cells and trades a full puzzle for a chess piece.
 * Each question about progress rereads the store through GetCellsArray, and each change goes back
 * through Save, so there is no cached copy to keep current. Enabling the object starts
 * CheckCollected, which ends by offering the button if the puzzle is complete. Collect then
 * commits the piece, and RevealAfter presents it with the slot that the commit returned.
 */
#include "progression/cards/CollectablePuzzle.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/cards/CollectionMgr.h"
#include "shell/saved/Stores.h"
#include "shell/sound/Haptic.h"

namespace progression {

void CollectablePuzzle::Init(CollectionMgr& owner) {
  collectionMgr = &owner;
  UpdateCollectedItems();
  if (!collectButton) return;
  // Init may run again; dropping the old listener first keeps one click from calling Collect
  // twice.
  collectButton->onClick.RemoveListeners(this);
  const engine::Ref<CollectablePuzzle> self(this);
  collectButton->onClick.AddListener(
      [self] {
        if (self) self->Collect();
      },
      this);
}

PuzzleCells::Cells CollectablePuzzle::GetCellsArray() const {
  const std::string text = shell::Prefs().GetString(Key(), PuzzleCells::Empty);
  auto cells = PuzzleCells::Read(Key(), text);
  if (cells) return cells.value();
  engine::Log::Warning(cells.error().message + "; the puzzle reads as empty", "CollectablePuzzle");
  return {};
}

void CollectablePuzzle::Save(const PuzzleCells::Cells& cells) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetString(Key(), PuzzleCells::Write(cells)).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

void CollectablePuzzle::UpdateCollectedItems() {
  const PuzzleCells::Showing showing = PuzzleCells::Show(GetCellsArray());
  for (std::size_t i = 0; i < PuzzleParts.size(); ++i) {
    if (!PuzzleParts[i]) continue;
    engine::GameObject& part = PuzzleParts[i]->gameObject();
    part.SetActive(showing.visible[i]);
    if (showing.growsIn[i]) {
      part.transform().SetLocalScale(engine::Vector3::zero());
      engine::DoScale(part.transform(), 1.0f, 0.3f);
    }
  }
  // Show returns the cells as they stand after this showing, and they are written only if they
  // differ from the saved ones.
  if (showing.changed) Save(showing.after);
}

bool CollectablePuzzle::IsAllCollected() const { return PuzzleCells::IsAllCollected(GetCellsArray()); }

void CollectablePuzzle::SetReady() {
  PuzzleCells::Cells cells;
  cells.fill(PuzzleCells::Collected);
  Save(cells);
}

// Writes the same default cells that GetCellsArray returns for an unreadable text.
void CollectablePuzzle::ResetPuzzle() { Save({}); }

void CollectablePuzzle::OnEnable() { StartRoutine(CheckCollected()); }

// The button of a complete puzzle appears 2 s after enabling: waits of 0.5, 0.5 and 1 s. It is
// hidden first, so it cannot be pressed while the picture is still fading in.
engine::Routine CollectablePuzzle::CheckCollected() {
  if (collectButton) collectButton->gameObject().SetActive(false);
  co_await engine::Wait(0.5f);
  UpdateCollectedItems();
  if (!IsAllCollected()) co_return;
  co_await engine::Wait(0.5f);
  shell::Haptic::Medium();
  for (auto& part : PuzzleParts) {
    if (part) engine::DoFade(*part, 0.0f, 0.5f);
  }
  if (pictureBack) {
    pictureBack->SetSprite(puzzleSprite);
    engine::DoFade(*pictureBack, 1.0f, 0.5f);
  }
  co_await engine::Wait(1.0f);
  if (collectButton) collectButton->gameObject().SetActive(true);
}

void CollectablePuzzle::Collect() {
  if (!IsAllCollected()) return;
  // LockButtons finds its puzzles by their full cells, so it has to run before ResetPuzzle empties
  // this one.
  if (collectionMgr) collectionMgr->LockButtons();
  shell::Haptic::Light();
  // The puzzle empties and its piece joins the loadout in this one step.
  ResetPuzzle();
  std::optional<int> slot;
  if (ChessUpgradeMgr::Agent) slot = ChessUpgradeMgr::Agent->CommitReveal(ChessType);
  if (pictureBack) {
    pictureBack->SetSprite(defaultSprite);
    engine::DoFade(*pictureBack, 0.1f, 0.5f);
  }
  if (collectButton) collectButton->gameObject().SetActive(false);
  for (auto& part : PuzzleParts) {
    if (!part) continue;
    // CheckCollected faded the parts to alpha 0; without this, parts won in the next round would
    // be active but invisible.
    engine::Color color = part->color();
    color.a = 1.0f;
    part->SetColor(color);
    part->gameObject().SetActive(false);
  }
  tutorialIndex = 0;
  StartRoutine(RevealAfter(slot));
}

// Collect has already committed the piece, so this wait delays only its presentation.
engine::Routine CollectablePuzzle::RevealAfter(std::optional<int> slot) {
  co_await engine::Wait(0.5f);
  if (ChessUpgradeMgr::Agent) ChessUpgradeMgr::Agent->PresentReveal(ChessType, transform().position(), slot);
}

}  // namespace progression
