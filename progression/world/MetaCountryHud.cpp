/*
 * Shows the world map's texts, picture and price, and turns button clicks into the panel's own
 * events. OnEnable connects the buttons once through Wire and OnDestroy undoes that, while the
 * setters only push values into the widgets. A widget that is not set is skipped, so a partly
 * filled panel still works.
 */
#include "progression/world/MetaCountryHud.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/rules/WorldMapRules.h"
#include "shell/localisation/Localization.h"

namespace progression::MetaWorld {

void MetaCountryHud::OnEnable() {
  // Without this guard each further enable would add the listeners again, and one click would
  // raise its event twice.
  if (_wired) return;
  _wired = true;
  Wire(leftBtn, OnScrollLeftContinentBtnClick);
  Wire(rightBtn, OnScrollRightContinentBtnClick);
  Wire(nextCountryBtn, OnNextCountryBtnClick);
  Wire(prevCountryBtn, OnPrevCountryBtnClick);
  Wire(buyBtn, OnBuyBtnClick);
  Wire(discountsBtn, OnDiscountsBtnClick);
}

void MetaCountryHud::Wire(const engine::Ref<engine::Button>& button, engine::Event<>& event) {
  // The lambda holds a reference to an event inside this component; passing this as the owner lets
  // OnDestroy remove the listener before that event is gone.
  if (button) button->onClick.AddListener([&event] { event.Raise(); }, this);
}

void MetaCountryHud::OnDestroy() {
  for (const auto* button : {&leftBtn, &rightBtn, &nextCountryBtn, &prevCountryBtn, &buyBtn, &discountsBtn})
    if (*button) (*button)->onClick.RemoveListeners(this);
}

void MetaCountryHud::SetContinentName(const std::string& text) {
  if (continentName) continentName->SetText(text);
}

void MetaCountryHud::SetCountryName(const std::string& text) {
  if (countryName) countryName->SetText(text);
}

void MetaCountryHud::SetPurchaseValues(std::int64_t price, const std::string& picture) {
  if (priceText) priceText->SetText("$" + std::to_string(price));
  if (placeToBuyImg) placeToBuyImg->SetSprite(picture);
}

void MetaCountryHud::SetPlaceType(const std::string& /*countryName*/, int step) {
  if (!placeTypeText) return;
  // An empty key clears the label instead of being looked up.
  const std::string key = WorldMapRules::PlaceTypeKey(step);
  placeTypeText->SetText(key.empty() ? std::string() : shell::Localization::GetTranslation(key));
}

void MetaCountryHud::ShowPrice(bool show) {
  for (const auto* button : {&buyBtn, &discountsBtn})
    if (*button) (*button)->gameObject().SetActive(show);
  if (priceRoot) priceRoot->SetActive(show);
  if (placeTypeText) placeTypeText->gameObject().SetActive(show);
  // The opposite of the price: a country shows either its next purchase or this marker.
  if (ownedObj) ownedObj->SetActive(!show);
}

}  // namespace progression::MetaWorld
