#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace progression::MetaWorld {

// The world map's panel: the continent and country with their arrows, the
// next purchase with its picture and price, and the buy and discounts
// buttons. Each button raises its event; it wires them when first switched on.
class MetaCountryHud : public engine::Component {
 public:
  engine::Ref<engine::Button> leftBtn;
  engine::Ref<engine::Button> rightBtn;
  engine::Ref<engine::Button> nextCountryBtn;
  engine::Ref<engine::Button> prevCountryBtn;
  engine::Ref<engine::Button> buyBtn;
  engine::Ref<engine::Button> discountsBtn;
  engine::Event<> OnScrollLeftContinentBtnClick;
  engine::Event<> OnScrollRightContinentBtnClick;
  engine::Event<> OnNextCountryBtnClick;
  engine::Event<> OnPrevCountryBtnClick;
  engine::Event<> OnBuyBtnClick;
  engine::Event<> OnDiscountsBtnClick;
  engine::Ref<engine::Label> continentName;
  engine::Ref<engine::Label> countryName;
  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::Label> placeTypeText;
  engine::Ref<engine::Image> placeToBuyImg;
  engine::Ref<engine::GameObject> priceRoot;
  engine::Ref<engine::GameObject> ownedObj;

  void SetContinentName(const std::string& text);
  void SetCountryName(const std::string& text);
  void SetPurchaseValues(std::int64_t price, const std::string& picture);
  void SetPlaceType(const std::string& countryName, int step);
  void ShowPrice(bool show);

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Wire(const engine::Ref<engine::Button>& button, engine::Event<>& event);
  bool _wired = false;
};

}  // namespace progression::MetaWorld
