/*
 * Runs the opening of a box, from the closed box through the flying cards to their collection.
 * Show prepares pooled cards but keeps them hidden, OpenAnimation reveals them in order, and Hide
 * sends them away and empties the list. collectedCards is the state the three share, so Show must
 * fill it before either routine has anything to move. The collect button does not call Hide
 * itself; it asks ChessUpgradeMgr to close the menu.
 */
#include "progression/cards/OpenBoxMenu.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/cards/CollectedCard.h"
#include "progression/cards/OpenBoxMoney.h"
#include "progression/rules/BoxPrice.h"
#include "progression/rules/CardLayout.h"
#include "shell/sound/Haptic.h"

namespace progression {
namespace {

// The cast is unchecked, so pass only components that sit on a RectTransform.
engine::RectTransform& Rect(engine::Component& component) {
  return static_cast<engine::RectTransform&>(component.transform());
}

// Builds the sprite name from the piece's picture and the cell number: cell 4 ends in _part4.
std::string PartSprite(const PuzzlePart& part) {
  return CollectedCard::Picture(part.chessType) + "_part" + std::to_string(part.cell);
}

}  // namespace

void OpenBoxMenu::Init(ChessUpgradeMgr& chessMgr) {
  const engine::Ref<OpenBoxMenu> self(this);
  if (openBoxBtn) {
    openBoxBtn->onClick.RemoveListeners(this);
    openBoxBtn->onClick.AddListener(
        [self] {
          // The routine is started only while this menu is active and enabled.
          if (self && self->isActiveAndEnabled()) self->StartRoutine(self->OpenAnimation());
        },
        this);
  }
  if (collectBtn) {
    collectBtn->onClick.RemoveListeners(this);
    const engine::Ref<ChessUpgradeMgr> mgr(&chessMgr);
    collectBtn->onClick.AddListener(
        [self, mgr] {
          // The button is switched off on the first click, so a second one during its shrink
          // cannot ask the manager to close again.
          if (!self || !self->collectBtn || !self->collectBtn->interactable()) return;
          self->collectBtn->SetInteractable(false);
          engine::DoScale(self->collectBtn->transform(), 0.0f, 0.3f).SetEase(engine::Ease::InBack);
          if (mgr) mgr->HideOpenBoxMenu();
        },
        this);
  }
  for (auto& card : cardPool) {
    if (card) card->gameObject().SetActive(false);
  }
  for (auto& money : moneyPool) {
    if (money) money->gameObject().SetActive(false);
  }
  gameObject().SetActive(false);
}

bool OpenBoxMenu::IsOpen() const { return gameObject().activeSelf(); }

void OpenBoxMenu::Show(const std::vector<PuzzlePart>& puzzleParts, std::int64_t price) {
  gameObject().SetActive(true);
  _cardsOut = false;
  _parts = puzzleParts;
  // Hide leaves the group faded to 0, so each showing has to restore it.
  if (canvasGroup) canvasGroup->SetAlpha(1.0f);
  if (collectBtn) collectBtn->gameObject().SetActive(false);
  if (openBoxBtn) {
    openBoxBtn->SetInteractable(true);
    openBoxBtn->gameObject().SetActive(true);
    openBoxBtn->transform().SetLocalScale(engine::Vector3::zero());
    engine::DoScale(openBoxBtn->transform(), 1.0f, 0.5f).SetDelay(0.5f);
  }
  if (giftBox) {
    giftBox->SetActive(true);
    giftBox->transform().SetLocalScale(engine::Vector3::zero());
    engine::DoScale(giftBox->transform(), 1.0f, 0.5f);
  }
  collectedCards.clear();
  // Parts beyond the pool get no card: with nine cards, a tenth part is not shown here.
  for (std::size_t i = 0; i < _parts.size() && i < cardPool.size(); ++i) {
    CollectedCard& card = *cardPool[i];
    card.Init(_parts[i].chessType, _parts[i].isNew, PartSprite(_parts[i]));
    // Filled in now but kept off until OpenAnimation reaches it.
    card.gameObject().SetActive(false);
    collectedCards.emplace_back(&card);
  }
  // Hide works out the duplicates' payout from this price, so it must belong to the same box as
  // the parts.
  boxPrice = price;
}

engine::Routine OpenBoxMenu::OpenAnimation() {
  if (!giftBox || !giftBox->activeSelf()) co_return;
  if (openBoxBtn) {
    // Blocks a second tap from starting another animation over the same cards.
    openBoxBtn->SetInteractable(false);
    co_await engine::DoScale(openBoxBtn->transform(), 0.0f, 0.3f);
    openBoxBtn->gameObject().SetActive(false);
  }
  // The box bursts open.
  co_await engine::DoPunchScale(giftBox->transform(), {0.3f, 0.3f, 0.3f}, 0.5f);
  co_await engine::Wait(1.0f);
  // The layout depends on the number of cards, and place k belongs to card k, so the list must not
  // change while the routine runs.
  const std::vector<CardLayout::Position> places =
      CardLayout::Positions(static_cast<int>(collectedCards.size()));
  const engine::Vector2 from = boxPivotPos ? boxPivotPos->anchoredPosition() : engine::Vector2{};
  for (std::size_t k = 0; k < collectedCards.size(); ++k) {
    // The first card leaves at once and later ones wait 0.2 s each, so card index 2 starts at 0.4
    // s.
    if (k > 0) {
      co_await engine::Wait(0.2f);
      shell::Haptic::Light();
    }
    if (!collectedCards[k]) continue;
    CollectedCard& card = *collectedCards[k];
    card.gameObject().SetActive(true);
    // Every card starts at the box and then flies to its own place.
    Rect(card).SetAnchoredPosition(from);
    if (card.trail) card.trail->SetActive(true);
    engine::DoScale(card.transform(), 1.0f, 0.5f);
    engine::DoAnchorPos(Rect(card), {places[k].x, places[k].y}, 0.5f);
  }
  // Covers the last card's 0.5 s flight, so CardsOut turns true only when the cards have arrived.
  co_await engine::Wait(0.5f);
  _cardsOut = true;
  if (collectBtn) {
    collectBtn->gameObject().SetActive(true);
    collectBtn->transform().SetLocalScale(engine::Vector3::zero());
    engine::DoScale(collectBtn->transform(), 1.0f, 0.3f);
    collectBtn->SetInteractable(true);
  }
}

// Sends the cards off, then fades the screen and resets the box and money labels for the next
// Show. It leaves this menu's own object active, and CardsOut stays true until Show clears it.
engine::Routine OpenBoxMenu::Hide() {
  const engine::Vector2 target = collectionButton ? collectionButton->anchoredPosition() : engine::Vector2{};
  std::size_t money = 0;
  engine::Tween last;
  for (std::size_t k = 0; k < collectedCards.size(); ++k) {
    if (!collectedCards[k]) continue;
    CollectedCard& card = *collectedCards[k];
    const engine::Ref<CollectedCard> ref(&card);
    if (card.IsNew) {
      // The delay follows the card's index in the whole list, duplicates included: index 3 starts
      // at 0.6 s and lands at 1.1 s.
      const float delay = 0.2f * static_cast<float>(k);
      engine::DoScale(card.transform(), 0.5f, 0.5f).SetDelay(delay).SetEase(engine::Ease::InSine);
      last = engine::DoAnchorPos(Rect(card), {target.x - 300, target.y}, 0.5f)
                 .SetDelay(delay)
                 .SetEase(engine::Ease::InSine);
      // Each landing pulses the collection button. The handles are captured by value, so the
      // listener does not depend on the list, which is emptied before the flights end.
      last.AddEndListener([ref, button = collectionButton] {
        if (button) engine::DoPunchScale(*button, {0.1f, 0.1f, 0.1f}, 0.2f, 1);
        shell::Haptic::Light();
        if (ref) ref->gameObject().SetActive(false);
      });
    } else {
      // The duplicate's money was paid when the part was drawn; here it is shown.
      last = engine::DoScale(card.transform(), 0.0f, 0.5f);
      last.AddEndListener([ref] {
        if (ref) ref->gameObject().SetActive(false);
      });
      // Labels are taken in order by their own counter, not the card's index. When they run out,
      // the duplicate still shrinks away, only without an amount.
      if (money < moneyPool.size() && moneyPool[money]) {
        OpenBoxMoney& label = *moneyPool[money++];
        label.gameObject().SetActive(true);
        // Places the label where the card lies, so the money appears to replace it.
        Rect(label).SetAnchoredPosition(Rect(card).anchoredPosition());
        label.SetAmount(BoxPrice::DuplicatePayout(boxPrice));
        label.transform().SetLocalScale(engine::Vector3::zero());
        engine::DoScale(label.transform(), 1.0f, 0.5f);
      }
    }
  }
  collectedCards.clear();
  co_await last;
  co_await engine::Wait(0.5f);
  if (canvasGroup) engine::DoFade(*canvasGroup, 0.0f, 0.5f);
  if (giftBox) engine::DoScale(giftBox->transform(), 0.0f, 0.3f).SetEase(engine::Ease::InBack);
  // Slightly longer than the 0.5 s fade, so the box and labels are switched off only once they can
  // no longer be seen.
  co_await engine::Wait(0.55f);
  if (giftBox) giftBox->SetActive(false);
  for (auto& label : moneyPool) {
    if (label) label->gameObject().SetActive(false);
  }
  co_await engine::NextFrame();
}

}  // namespace progression
