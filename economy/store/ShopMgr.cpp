/*
 * Runs one opening of the shop at a time. ShowShop marks the shop open, locks the board's touches,
 * stores the close action and slides the panel from HiddenX to 0. HideShop unlocks the board, runs
 * that action and slides the panel back out. Both directions share the _slide tween, so each kills
 * the running one before starting its own. Init has to run before the close button works.
 */
#include "economy/store/ShopMgr.h"

#include <algorithm>

#include "economy/CoinMgr.h"
#include "economy/store/ShopProducts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "shell/SceneServices.h"

namespace economy {

void ShopMgr::Init() {
  // A second instance destroys its own object and leaves Agent alone. The same instance may call
  // Init again: _closeClick then keeps it from adding a second listener.
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  if (shopPanel) {
    if (auto* products = shopPanel->GetComponent<ShopProducts>()) products->Init();
  }
  // Once for the shop's life: one press closes one opening.
  engine::Button* close = closeButton ? closeButton->GetComponent<engine::Button>() : nullptr;
  if (close && !_closeClick) {
    const engine::Ref<ShopMgr> self(this);
    _closeClick = close->onClick.AddListener([self] {
      // A press during the slide-out is ignored, as _isOpen is already false by then.
      if (self && self->_isOpen) self->HideShop(false);
    });
  }
}

void ShopMgr::OnDestroy() {
  if (_closeClick && closeButton) {
    if (auto* close = closeButton->GetComponent<engine::Button>()) close->onClick.RemoveListener(_closeClick);
  }
  if (Agent == this) Agent = nullptr;
}

void ShopMgr::ShowShop(std::function<void()> onClose, bool needToShowCloseBtn) {
  if (_isOpen) return;
  _isOpen = true;
  shell::SceneServices::TrackOpenShop();
  if (closeButton) closeButton->SetActive(needToShowCloseBtn);
  shell::SceneServices::LockBoardTouch(true);
  _onClose = std::move(onClose);
  // A slide-out still running would switch the panel off under the open
  // shop; it is dropped so the shop stays open and closable.
  _slide.Kill();
  DrawAboveScreens(needToShowCloseBtn);
  if (shopPanel) {
    shopPanel->gameObject().SetActive(true);
    // Each opening starts from HiddenX, even when a slide-out was cut off halfway; the height is
    // kept.
    shopPanel->SetAnchoredPosition({HiddenX, shopPanel->anchoredPosition().y});
    _slide = engine::DoAnchorPosX(*shopPanel, 0, SlideSeconds).SetEase(engine::Ease::InOutSine);
  }
  if (CoinMgr::Agent) CoinMgr::Agent->ShowCoinCounter(true);
}

void ShopMgr::DrawAboveScreens(bool above) {
  engine::Canvas* own = shopPanel ? shopPanel->GetComponent<engine::Canvas>() : nullptr;
  if (!own) return;
  // Cleared first, so an opening from the navigation bar drops the order left by an earlier one.
  own->overrideSorting = false;
  if (!above) return;
  int top = 0;
  for (const engine::Canvas* canvas : world().FindObjectsOfType<engine::Canvas>()) {
    if (canvas == own || !canvas->isActiveAndEnabled() || !canvas->IsSortingRoot()) continue;
    if (canvas->transform().IsChildOf(*shopPanel)) continue;
    // With other root canvases at 0, 5 and 900, top ends at 5 and the shop draws at 6; 900 counts
    // as an overlay and stays above.
    if (canvas->sortingOrder < OverlayOrder) top = std::max(top, canvas->sortingOrder);
  }
  own->overrideSorting = true;
  own->sortingOrder = top + 1;
}

void ShopMgr::HideShop(bool /*needToOpenMainMenu*/) {
  // Must be cleared before the close action runs, or a ShowShop call inside that action would
  // return at once.
  _isOpen = false;
  shell::SceneServices::LockBoardTouch(false);
  // The member is emptied before the call, so an action that reopens the shop can store a new
  // close action without losing it afterwards.
  if (auto onClose = std::exchange(_onClose, nullptr)) onClose();
  if (_isOpen) return;  // the close action opened it again
  _slide.Kill();
  if (!shopPanel) return;
  const engine::Ref<engine::RectTransform> panel = shopPanel;
  _slide = engine::DoAnchorPosX(*shopPanel, HiddenX, SlideSeconds)
               .SetEase(engine::Ease::InOutSine)
               .OnComplete([panel] {
                 if (panel) panel->gameObject().SetActive(false);
               });
}

}  // namespace economy
