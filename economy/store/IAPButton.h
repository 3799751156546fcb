#pragma once

#include <functional>

#include "economy/store/IapContent.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shell/analytics/PlacementType.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
class World;
}  // namespace engine

namespace shell {
class ResourcesMgr;
}

namespace economy {

// One product button of the shop: the product's store price, its coin count
// and, while the first-purchase bonus is on and not yet used, a badge for
// the doubled coins. A purchase that went through grants the pack (coins,
// boosters, unlimited lives) and reports one item record per kind.
class IAPButton : public engine::Component {
 public:
  static constexpr const char* FirstPurchasePrefix = "first_";

  IapContent Content;
  engine::Ref<engine::Label> price;
  engine::Ref<engine::Label> coinsText;
  engine::Ref<engine::GameObject> bonusPanel;
  engine::Ref<engine::Label> bonusText;
  shell::PlacementType placementType = shell::PlacementType::no;
  std::function<void(bool)> purchaseCallback;

  // (the button's anchored position, 10) after every granted purchase.
  static inline engine::Event<engine::Vector2, int> OnSuccessPurchase;

  // A button of the product at `position` under `parent`.
  static IAPButton& Build(engine::World& world, engine::Transform& parent, const IapContent& content,
                          engine::Vector2 position);

  engine::Button* Btn() const;
  bool IsFirstPurchaseCompleted() const;
  void SetFirstPurchaseCompleted();

  // Readies the button once the store is: placement, badge, texts, wallet, grant.
  void SetCallback();
  void SetPlacement();
  void TrackTransaction();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Grant();
  bool BonusApplies() const;

  engine::Ref<shell::ResourcesMgr> _resourcesMgr;
};

}  // namespace economy
