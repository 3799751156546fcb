/*
 * Builds the shop's contents in code: a two-column grid of product buttons, two ways into the
 * piggy bank, and the dark overlay for a running purchase. Build adds the component to the panel
 * and stores references to what it creates, for other code to pick up. Init must follow to set up
 * the piggy bank. The order of Catalogue decides where each product's button stands.
 */
#include "economy/store/ShopProducts.h"

#include "economy/piggybank/PiggyBankManager.h"
#include "economy/store/IAPButton.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/SceneKit.h"
#include "shell/style/UiStyle.h"

namespace economy {
namespace {

constexpr int WaitingOverlayOrder = 900;  // over every screen, under the store's own panels

// The overlay starts both inactive and at alpha 0, so whoever shows it has to activate the object
// and raise the group's alpha. The group sits on the dimming picture, so the text fades along with
// it.
engine::CanvasGroup& BuildWaitingOverlay(engine::World& world, engine::Transform& parent) {
  engine::Image& dim = shell::SceneKit::Picture(world, "PurchasePlaceholder", parent, {1242, 2688});
  dim.SetColor({0, 0, 0, 1});
  auto& canvas = dim.gameObject().AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = WaitingOverlayOrder;
  engine::Label& text = shell::SceneKit::Text(world, "Text", dim.transform(), "...", {0, 0});
  text.SetFontSize(120);
  text.raycastTarget = false;
  auto& group = dim.gameObject().AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0);
  shell::SceneKit::Hidden(dim.gameObject());
  return group;
}

}  // namespace

// The number after the id is the coin count. A pack adds boosters: big_pack brings 8000 coins and
// 5 of each of the four kinds. Moving an entry moves its button, since Build places products by
// index.
std::vector<IapContent> ShopProducts::Catalogue() {
  const std::string prefix = "com.morvadelquist.glimbora.";
  return {
      {prefix + "product_1", 500, 0, 0, 0, 0, 0},    {prefix + "product_2", 1600, 0, 0, 0, 0, 0},
      {prefix + "product_3", 3000, 0, 0, 0, 0, 0},   {prefix + "product_4", 6500, 0, 0, 0, 0, 0},
      {prefix + "product_5", 14000, 0, 0, 0, 0, 0},  {prefix + "product_6", 40000, 0, 0, 0, 0, 0},
      {prefix + "small_pack", 2000, 2, 2, 2, 2, 60}, {prefix + "big_pack", 8000, 5, 5, 5, 5, 180},
  };
}

ShopProducts& ShopProducts::Build(engine::World& world, engine::Transform& shopPanel) {
  auto& shop = shopPanel.gameObject().AddComponent<ShopProducts>();
  engine::Label& title = shell::SceneKit::TranslatedText(world, "Title", shopPanel, "Ui.shop", {0, 1100});
  title.SetFontSize(110);
  title.raycastTarget = false;
  const std::vector<IapContent> products = Catalogue();
  for (std::size_t i = 0; i < products.size(); ++i) {
    const float column = i % 2 == 0 ? -290.0f : 290.0f;
    // Integer division puts two products on each row. Index 5 lands at x 290 and y 760 - 2 * 360 =
    // 40; the last, index 7, at y -320, clear of the piggy bank button at -760.
    const float row = 760.0f - 360.0f * static_cast<float>(i / 2);
    shop.buttons.emplace_back(&IAPButton::Build(world, shopPanel, products[i], {column, row}));
  }
  // Placed beside the panel, the overlay and the piggy bank stay usable after the shop switches
  // its panel off. A panel without a parent holds them itself.
  engine::Transform& screens = shopPanel.parent() ? *shopPanel.parent() : shopPanel;
  PiggyBankManager& piggy = PiggyBankManager::Build(world, screens);
  shop.piggyBank = &piggy;
  engine::Button& open =
      shell::Styled(shell::SceneKit::TranslatedButton(world, "PiggyBankButton", shopPanel, "Ui.piggybank",
                                                      {0, -760}, {700, 160}),
                    shell::UiStyle::Buy);
  // The listener keeps a Ref and tests it, so a press after the piggy bank is gone does nothing.
  const engine::Ref<PiggyBankManager> bank(&piggy);
  open.onClick.AddListener([bank] {
    if (bank) bank->ShowPiggyBankUI();
  });
  PiggyBankManager::BuildOpenButton(world, shopPanel, piggy, {0, -960});
  shop.placeholder = &BuildWaitingOverlay(world, screens);
  return shop;
}

void ShopProducts::Init() {
  if (piggyBank) piggyBank->Init();
}

// Passes each stored reference through the clone map, so a copied shop can point at its own
// buttons, overlay and piggy bank. A new Ref member needs a line here too.
void ShopProducts::RemapReferences(const engine::CloneMap& map) {
  for (auto& button : buttons) map.Remap(button);
  map.Remap(placeholder);
  map.Remap(piggyBank);
}

}  // namespace economy
