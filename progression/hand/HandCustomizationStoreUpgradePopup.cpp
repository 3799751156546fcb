/*
 * Runs the closing of the ring-set offer. HandlePurchase grants the rings chosen by ringsSet and
 * HandleClose grants nothing, but both end in Close, which fades the shade and drops the container
 * over the same time. The `_closing` flag spans that whole animation, so a second request made
 * meanwhile is ignored.
 */
#include "progression/hand/HandCustomizationStoreUpgradePopup.h"

#include <utility>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/HandCustomizationMgr.h"

namespace progression {

void HandCustomizationStoreUpgradePopup::Awake() {
  const engine::Ref<HandCustomizationStoreUpgradePopup> self(this);
  if (BuyButton)
    BuyButton->onClick.AddListener([self] {
      if (self) self->HandleBuy();
    });
  if (CloseButton)
    CloseButton->onClick.AddListener([self] {
      if (self) self->HandleClose();
    });
}

void HandCustomizationStoreUpgradePopup::Init() {
  if (Background) Background->gameObject().SetActive(false);
  if (Container) Container->SetActive(false);
}

void HandCustomizationStoreUpgradePopup::TryShow(std::function<void()> onClose) {
  if (onClose) onClose();
}

void HandCustomizationStoreUpgradePopup::Update() {
  // Zero or less means no countdown is running. The close button is switched on just once, in the
  // frame that takes the value from above zero to zero or below.
  if (_closeTl <= 0) return;
  _closeTl -= engine::Time::deltaTime();
  if (_closeTl <= 0 && CloseButton) CloseButton->gameObject().SetActive(true);
}

void HandCustomizationStoreUpgradePopup::HandlePurchase() {
  if (HandCustomizationMgr* mgr = HandCustomizationMgr::Agent) {
    // A ringsSet other than 0 or 1 grants nothing, yet the popup still closes.
    if (ringsSet == 1) mgr->AddCheapRings();
    if (ringsSet == 0) mgr->AddAllRings();
  }
  Close();
}

void HandCustomizationStoreUpgradePopup::HandleClose() { Close(); }

void HandCustomizationStoreUpgradePopup::Close() {
  if (_closing) return;
  _closing = true;
  if (Background) Background->gameObject().SetActive(true);
  if (Container) Container->SetActive(true);
  for (const auto& button : {BuyButton, CloseButton})
    if (button) button->SetInteractable(false);
  const engine::Ref<HandCustomizationStoreUpgradePopup> self(this);
  // The tween can outlast this call, so the popup is held by a Ref that is tested before use.
  const auto done = [self] {
    if (!self) return;
    self->_closing = false;
    if (self->Background) self->Background->gameObject().SetActive(false);
    if (self->Container) self->Container->SetActive(false);
    // The callback is taken out of the member before it runs, and `_closing` is already false, so
    // it runs once and may itself start a new round.
    if (auto onClose = std::exchange(self->_onClose, nullptr)) onClose();
  };
  if (Background) {
    engine::Color c = Background->color();
    c.a = 1;
    Background->SetColor(c);
    engine::DoFade(*Background, 0, CloseSeconds).SetEase(engine::Ease::Linear);
  }
  // With no container there is no drop whose end could call `done`, so it is called at once.
  if (!Container) {
    done();
    return;
  }
  Container->transform().SetLocalPosition({0, RestY, 0});
  engine::DoLocalMove(Container->transform(), {0, GoneY, 0}, CloseSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(done);
}

void HandCustomizationStoreUpgradePopup::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Background);
  map.Remap(Container);
  map.Remap(BuyButton);
  map.Remap(CloseButton);
}

}  // namespace progression
