/*
 * Presents a revealed piece by flying it to the pivot while the screen scales up, and holds
 * navigation input from Show until Hide. The collect button's listener leads to Hide, which
 * releases the input at once but deactivates the object only after the shrink. The open flag lets
 * a Show during that shrink win.
 */
#include "progression/cards/NewItemScreen.h"

#include "board/pieces/Chess.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progression/rules/ChessPopupTexts.h"
#include "shell/NavBarEvents.h"
#include "shell/localisation/Localization.h"

namespace progression {

engine::Transform* NewItemScreen::GetPivot() const { return pivot.Get(); }

void NewItemScreen::Show(board::Chess* chess, int value) {
  // The block is keyed by the object's name and Hide releases it by the same key, so the name must
  // not change while the screen is open.
  shell::NavBarEvents::BlockInput(gameObject().name());
  isOpened = true;
  gameObject().SetActive(true);
  // Stops a shrink still running from an earlier Hide, which would fight the growth started below.
  engine::Tweens::Kill(&transform());
  transform().SetLocalScale(engine::Vector3::zero());
  engine::DoScale(transform(), 1.0f, 0.5f);
  if (chess && pivot) {
    engine::DoMove(chess->transform(), pivot->position(), 0.5f);
    engine::DoRotateQuaternion(chess->transform(), pivot->rotation(), 0.5f);
    engine::DoScale(chess->transform(), 1.0f, 0.5f);
  }
  if (chessBoost)
    chessBoost->SetText("+" + engine::TextFormat::Format(
                                  shell::Localization::GetTranslation(ChessPopupTexts::BoostPerMoveKey),
                                  ChessPopupTexts::BoostPerMove(value)));
  if (collectBtn) {
    collectBtn->onClick.RemoveAllListeners();
    const engine::Ref<NewItemScreen> self(this);
    collectBtn->onClick.AddListener([self] {
      if (self) self->Hide();
    });
    collectBtn->transform().SetLocalScale(engine::Vector3::zero());
    engine::DoScale(collectBtn->transform(), 1.0f, 0.5f).SetDelay(0.5f);
  }
  // A value without a name key leaves the label's previous text in place.
  if (const auto key = ChessPopupTexts::NewItemNameKey(value); key && chessName)
    chessName->SetText(shell::Localization::GetTranslation(*key));
}

void NewItemScreen::Hide() {
  shell::NavBarEvents::UnblockInput(gameObject().name());
  if (collectBtn) collectBtn->onClick.RemoveAllListeners();
  // IsOpened turns false here, while the screen is still visible for the 0.5 s shrink.
  isOpened = false;
  engine::Tweens::Kill(&transform());
  const engine::Ref<NewItemScreen> self(this);
  engine::DoScale(transform(), 0.0f, 0.5f).AddEndListener([self] {
    // If Show ran again before the shrink ended, the flag is true and the reopened screen must
    // stay active.
    if (self && !self->isOpened) self->gameObject().SetActive(false);
  });
}

}  // namespace progression
