/*
 * Explains a piece's bonus in a popup and replays a short piece animation until it is dismissed.
 * Both entry points turn their input into texts through ChessPopupTexts and meet in Open, which
 * fills the labels, restarts the fades and starts the Repeat routine. Repeat loops without end and
 * calls AnimatePieces on each pass, so only stopping the routines ends it; Close does that before
 * it hides the object.
 */
#include "progression/cards/EnhancedTutorial.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "progression/rules/ChessPopupTexts.h"
#include "shell/localisation/Localization.h"

namespace progression {

void EnhancedTutorial::Show(int chessType) {
  const auto text = ChessPopupTexts::ForRevealed(chessType);
  Open(text.child, text.rightChessText, text.nameKey, text.percent);
}

void EnhancedTutorial::ShowForNewSystem(int newValue, int bonusPercent) {
  const auto text = ChessPopupTexts::ForMerged(newValue, bonusPercent);
  Open(text.child, text.rightChessText, text.nameKey, text.percent);
}

void EnhancedTutorial::Open(int child, const std::string& right, const std::string& nameKey, int percent) {
  if (rightChess) {
    // Exactly the child whose index matches stays on: with child 2, children 0, 1, 3 and up go
    // off. An index outside the range hides them all.
    for (int i = 0; i < rightChess->childCount(); ++i)
      rightChess->GetChild(i).gameObject().SetActive(i == child);
  }
  if (rightChessText) rightChessText->SetText(right);
  const std::string name = shell::Localization::GetTranslation(nameKey);
  if (chessText) chessText->SetText(name);
  // The translated template receives the piece's name as its first argument and the percent as its
  // second, so translations must keep that order.
  if (tutorialText)
    tutorialText->SetText(engine::TextFormat::Format(
        shell::Localization::GetTranslation(ChessPopupTexts::WillGiveYouKey), name, percent));
  gameObject().SetActive(true);
  _opened = true;
  // The two side groups stay invisible until the first AnimatePieces pass fades them in; only the
  // whole popup's group fades in right away.
  for (auto* group : {leftCanvasGroup.Get(), rightCanvasGroup.Get(), canvasGroup.Get()}) {
    if (group) group->SetAlpha(0.0f);
  }
  if (canvasGroup) engine::DoFade(*canvasGroup, 1.0f, 0.5f);
  if (closeBtn) {
    closeBtn->transform().SetLocalScale(engine::Vector3::zero());
    // The button starts growing after 1 s and is full size at 1.5 s.
    engine::DoScale(closeBtn->transform(), 1.0f, 0.5f).SetDelay(1.0f);
    // The listener is registered under this object, so opening again replaces the old one instead
    // of stacking a second.
    closeBtn->onClick.RemoveListeners(this);
    const engine::Ref<EnhancedTutorial> self(this);
    closeBtn->onClick.AddListener(
        [self] {
          if (self) self->Close();
        },
        this);
  }
  // Opening while already open would otherwise leave two Repeat loops driving the same pieces.
  StopAllRoutines();
  StartRoutine(Repeat());
}

engine::Routine EnhancedTutorial::Repeat() {
  co_await engine::Wait(0.5f);
  while (true) {
    AnimatePieces();
    co_await engine::Wait(3.0f);
  }
}

void EnhancedTutorial::AnimatePieces() {
  const struct {
    engine::RectTransform* piece;
    engine::CanvasGroup* group;
  } sides[] = {{leftChess.Get(), leftCanvasGroup.Get()}, {rightChess.Get(), rightCanvasGroup.Get()}};
  for (const auto& side : sides) {
    if (side.group) {
      side.group->SetAlpha(0.0f);
      engine::DoFade(*side.group, 1.0f, 0.5f).SetDelay(0.5f);
    }
    if (!side.piece) continue;
    // Each pass starts again from the start position, since the previous one left the piece at the
    // target.
    side.piece->SetAnchoredPosition(chessStartPos);
    engine::DoAnchorPos(*side.piece, chessTargetPos, 0.5f);
    // Two yoyo loops of 0.25 s grow the piece to 1.5 and bring it back, ending together with the
    // 0.5 s slide.
    engine::DoScale(*side.piece, 1.5f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
  }
  for (auto& vfx : uiVfxes) {
    if (vfx) vfx->SetActive(true);
  }
}

void EnhancedTutorial::Close() {
  StopAllRoutines();
  _opened = false;
  gameObject().SetActive(false);
}

}  // namespace progression
