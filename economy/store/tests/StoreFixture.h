#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/lives/LivesMgr.h"
#include "economy/store/IAPButton.h"
#include "economy/store/PurchaseService.h"
#include "economy/store/ShopProducts.h"
#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/PublisherSdk.h"
#include "shell/IdleGameSystem.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace economy::testing {

// Inline, so that several test files can include this header and share one definition.
inline const std::string Pack1 = "com.morvadelquist.glimbora.product_1";  // 500 coins
inline const std::string Pack3 = "com.morvadelquist.glimbora.product_3";  // 3000 coins
inline const std::string BigPack = "com.morvadelquist.glimbora.big_pack";

// The shop's contents on a canvas with a wallet, the lives, a scene root for
// the first-purchase switch and the store stand-in with the shipped
// catalogue, on the manual clock.
class Store : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    world.System<engine::Prefs>();
    platform::PublisherSdkSettings settings;
    settings.storeCatalogue = engine::Resources::Root() / "store.json";
    platform::PublisherSdk::Install(std::make_unique<platform::PublisherSdk>(settings));
    root = &world.CreateObject("GameSystem").AddComponent<shell::IdleGameSystem>();
    shell::GameSystem::Agent = root;
    wallet = &world.CreateObject("ResourcesMgr").AddComponent<shell::ResourcesMgr>();
    wallet->Init();
    // Expected balances count from these 100 coins: buying product_1 once gives 600.
    EXPECT_TRUE(wallet->Set(shell::ResourceType::Coins, 100).ok());
    lives = &world.CreateObject("LivesMgr").AddComponent<LivesMgr>();
    lives->Init();
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = shell::SceneKit::Panel(world, "Shop", canvas.transform());
    shop = &ShopProducts::Build(world, panel.transform());
    service = &world.CreateObject("PurchaseService").AddComponent<PurchaseService>();
  }
  // Runs while the world still exists. Both pointers are global and would otherwise outlast this
  // test, with Agent left pointing at a destroyed root.
  void TearDown() override {
    shell::GameSystem::Agent = nullptr;
    platform::PublisherSdk::Install(nullptr);
  }

  // The service registered and the store's answer (ready) received.
  void OpenStore() {
    service->Init();
    Run(1.0f);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(service->CanHandleIAP());
  }
  void Run(float seconds) { world.RunFor(seconds, 60); }
  platform::StoreService& StoreStandIn() const { return platform::PublisherSdk::Instance().Store(); }
  // Has to return a reference, so an unknown id marks the test as failed and falls back to the
  // first button instead of stopping.
  IAPButton& Button(const std::string& productId) const {
    for (const auto& button : shop->buttons)
      if (button->Content.ProductID == productId) return *button;
    ADD_FAILURE() << "no button for " << productId;
    return *shop->buttons.front();
  }
  int Coins() const { return wallet->Get(shell::ResourceType::Coins); }
  int Boosters(const char* id) const { return wallet->Get(shell::ResourceType::Booster, id); }
  // Counts from SetUp, where a fresh SDK is installed, so records of earlier tests do not appear.
  std::vector<nlohmann::json> Records() const {
    return platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction");
  }
  bool OverlayShown() const { return shop->placeholder->gameObject().activeSelf(); }

  engine::World world;
  // Declared after world, so it is built once the world exists and ends before the world is
  // destroyed.
  engine::World::Scope scope{world};
  // Plain pointers to components that the world owns; a test that destroys one must assign the new
  // one itself.
  shell::IdleGameSystem* root = nullptr;
  shell::ResourcesMgr* wallet = nullptr;
  LivesMgr* lives = nullptr;
  ShopProducts* shop = nullptr;
  PurchaseService* service = nullptr;
};

}  // namespace economy::testing
