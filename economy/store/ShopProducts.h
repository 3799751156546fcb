#pragma once

#include <vector>

#include "economy/store/IapContent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class Transform;
class World;
}  // namespace engine

namespace economy {

class IAPButton;
class PiggyBankManager;

// The shop's contents: the product buttons, the way to the piggy bank, and
// the overlay that waits with the player while a purchase runs. The purchase
// service takes the buttons and the overlay; the shop's Init sets up the
// piggy bank.
class ShopProducts : public engine::Component {
 public:
  std::vector<engine::Ref<IAPButton>> buttons;
  engine::Ref<engine::CanvasGroup> placeholder;
  engine::Ref<PiggyBankManager> piggyBank;

  // What each product grants, in the order the shop shows them.
  static std::vector<IapContent> Catalogue();
  // The contents of `shopPanel`; the overlay and the piggy bank's panel go
  // on the panel's parent, over the other screens.
  static ShopProducts& Build(engine::World& world, engine::Transform& shopPanel);

  void Init();

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace economy
