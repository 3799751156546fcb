/*
 * Slides the collection menu in and out and presents its puzzles to other code as a single
 * PuzzleBook. Init registers the instance as Agent and wires the close button and the puzzles. The
 * cells stay with the puzzles: Book copies them out and SaveBook hands changed ones back, matching
 * the two by order.
 */
#include "progression/cards/CollectionMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/cards/CollectablePuzzle.h"

namespace progression {
namespace {

constexpr float Away = -3000;
constexpr float Shown = -200;

}  // namespace

void CollectionMgr::Init(ChessUpgradeMgr& chessUpgradeMgr) {
  // A second instance destroys its own object and leaves before touching any listener or puzzle,
  // so the first stays registered.
  if (Agent && Agent.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Agent = this;
  if (closeButton) {
    closeButton->onClick.RemoveListeners(this);
    const engine::Ref<ChessUpgradeMgr> mgr(&chessUpgradeMgr);
    closeButton->onClick.AddListener(
        [mgr] {
          if (mgr) mgr->HideCollectionMenu();
        },
        this);
  }
  for (auto& puzzle : CollectablePuzzles) {
    if (puzzle) puzzle->Init(*this);
  }
}

void CollectionMgr::OnDestroy() {
  if (Agent.Get() == this) Agent = {};
}

void CollectionMgr::Show() {
  gameObject().SetActive(true);
  if (collectionMenu) {
    // Both slides carry the menu as their target so that either can stop the other; a Hide left
    // running would switch the object off after Show.
    engine::Tweens::Kill(collectionMenu.Get());
    collectionMenu->SetAnchoredPosition({0, Away});
    engine::DoAnchorPosY(*collectionMenu, Shown, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(collectionMenu.Get());
  }
  if (closeButton) closeButton->gameObject().SetActive(!IsAnyIsReady());
}

void CollectionMgr::Hide() {
  if (!collectionMenu) {
    gameObject().SetActive(false);
    return;
  }
  engine::Tweens::Kill(collectionMenu.Get());
  const engine::Ref<CollectionMgr> self(this);
  // The object is switched off only when the slide ends, so IsOpen still returns true for that
  // half second.
  engine::DoAnchorPosY(*collectionMenu, Away, 0.5f)
      .SetEase(engine::Ease::InBack)
      .SetTarget(collectionMenu.Get())
      .AddEndListener([self] {
        if (self) self->gameObject().SetActive(false);
      });
}

bool CollectionMgr::IsOpen() const { return gameObject().activeSelf(); }

bool CollectionMgr::IsAnyIsReady() const {
  for (const auto& puzzle : CollectablePuzzles) {
    if (puzzle && puzzle->IsAllCollected()) return true;
  }
  return false;
}

void CollectionMgr::ResetAll() {
  for (auto& puzzle : CollectablePuzzles) {
    if (puzzle) puzzle->ResetPuzzle();
  }
}

std::vector<board::ChessType> CollectionMgr::GetIncompleteChips() const { return Book().Incomplete(); }

void CollectionMgr::LockButtons() {
  for (auto& puzzle : CollectablePuzzles) {
    if (puzzle && puzzle->collectButton && puzzle->IsAllCollected())
      puzzle->collectButton->gameObject().SetActive(false);
  }
}

PuzzleBook CollectionMgr::Book() const {
  PuzzleBook book;
  for (const auto& puzzle : CollectablePuzzles) {
    if (puzzle) book.puzzles.push_back({puzzle->ChessType, puzzle->GetCellsArray(), false});
  }
  return book;
}

void CollectionMgr::SaveBook(const PuzzleBook& book) {
  std::size_t at = 0;
  for (auto& puzzle : CollectablePuzzles) {
    if (!puzzle) continue;
    // Null puzzles take no entry in the book, so at counts only the others: with the second of
    // three missing, the third uses entry 1. The book must therefore come from Book with the list
    // unchanged since.
    const PuzzleBook::Puzzle& saved = book.puzzles[at++];
    if (saved.changed) puzzle->Save(saved.cells);
  }
}

void CollectionMgr::Update() {
  // SetReady works as a one-shot switch: it is cleared before use, and only the first puzzle is
  // filled.
  if (!SetReady) return;
  SetReady = false;
  if (!CollectablePuzzles.empty() && CollectablePuzzles.front()) CollectablePuzzles.front()->SetReady();
}

}  // namespace progression
