/*
 * Checks the SDK's on-screen panels from the outside: a test asks the SDK for an advert, a
 * purchase, a banner or the privacy screen, steps the world, then looks at or clicks the panels by
 * their path. Answers come back through callbacks the test hands in, so both what is shown and
 * what is reported can be compared. The fixture installs a fresh SDK for its test and takes it out
 * at the end. The world moves on only through Step and RunFor, so the number of steps is part of
 * what is checked.
 */
#include "engine/core/Resources.h"
#include "platform/PublisherSdk.h"
#include "platform/PublisherSdkSystem.h"
#include "platform/SdkOverlays.h"

#include "platform/tests/TempFolder.h"

#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A world that drives its own SDK, with the overlays on screen.
class OverlayFixture : public ::testing::Test {
 protected:
  OverlayFixture() {
    PublisherSdkSettings settings;
    settings.dataFolder = folder.Path();
    settings.storeCatalogue = engine::Resources::Root() / "store.json";
    PublisherSdk::Install(std::make_unique<PublisherSdk>(settings));
    world.System<PublisherSdkSystem>();
    world.RunFor(1.0f);
  }
  // Takes the SDK out while the world and the folder still exist: members are destroyed after this
  // body, the world first and the folder last.
  ~OverlayFixture() override { PublisherSdk::Install(nullptr); }

  PublisherSdk& sdk() { return PublisherSdk::Instance(); }
  bool Click(const std::string& path) {
    return engine::UiSystem::Of(world).Click(std::string(SdkOverlays::CanvasName) + "/" + path);
  }
  // False both for a path that does not exist and for an object that is switched off, itself or
  // through a parent.
  bool Shown(const std::string& path) {
    auto* object = world.Find(std::string(SdkOverlays::CanvasName) + "/" + path);
    return object && object->activeInHierarchy();
  }

  testing::TempFolder folder;
  engine::World world;
};

TEST_F(OverlayFixture, RewardedAdvertPanelCountsDownAndItsCloseButtonAnswersOnce) {
  std::vector<bool> answers;
  sdk().ShowRewardedVideo("RVGetRicher", [&](bool watched) { answers.push_back(watched); });
  world.Step(0.1f);
  world.Step(0.1f);
  ASSERT_TRUE(Shown("AdvertisementPanel"));
  auto* countdown = world.Find(std::string(SdkOverlays::CanvasName) + "/AdvertisementPanel/Countdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->GetComponent<engine::Label>()->text(), "5");
  EXPECT_TRUE(Click("AdvertisementPanel/CloseButton"));
  world.RunFor(0.5f);
  // One element means one answer: a second callback during the half second after the click would
  // make the lists differ. Closing early reports false.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(Shown("AdvertisementPanel"));
}

TEST_F(OverlayFixture, InterstitialCloseButtonOnlyAfterTheCountdown) {
  std::vector<bool> answers;
  sdk().ShowInterstitial("IN_GAME_FS", [&](bool shown) { answers.push_back(shown); });
  // Half a second in, the panel is up without its button; 3.5 seconds in, the button can be
  // clicked, and closing then counts as shown.
  world.RunFor(0.5f);
  EXPECT_TRUE(Shown("AdvertisementPanel"));
  EXPECT_FALSE(Shown("AdvertisementPanel/CloseButton"));
  world.RunFor(3.0f);
  EXPECT_TRUE(Click("AdvertisementPanel/CloseButton"));
  world.RunFor(0.1f);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(OverlayFixture, PurchaseConfirmationBuyAndCancel) {
  std::vector<std::string> verdicts;
  StoreListener listener;
  listener.purchased = [&](const std::string& id, const std::string&) { verdicts.push_back("bought " + id); };
  listener.failed = [&](PurchaseFailureReason, const std::optional<std::string>& id, const std::string&) {
    verdicts.push_back("failed " + id.value_or(""));
  };
  sdk().Store().SetListener(listener);
  // Gives the store time to open after the listener is set, before the first purchase.
  world.RunFor(1.0f);
  sdk().Store().Purchase("com.morvadelquist.glimbora.big_pack");
  world.Step(0.1f);
  world.Step(0.1f);
  ASSERT_TRUE(Shown("PurchasePanel"));
  EXPECT_TRUE(Click("PurchasePanel/BuyButton"));
  world.Step(0.1f);
  sdk().Store().Purchase("com.morvadelquist.glimbora.small_pack");
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_TRUE(Click("PurchasePanel/CancelButton"));
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(verdicts, (std::vector<std::string>{"bought com.morvadelquist.glimbora.big_pack",
                                                "failed com.morvadelquist.glimbora.small_pack"}));
  EXPECT_FALSE(Shown("PurchasePanel"));
}

TEST_F(OverlayFixture, BannerAndPrivacyScreen) {
  sdk().Ads().ShowBanner();
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_TRUE(Shown("BannerPanel"));
  sdk().Ads().HideBanner();
  bool closed = false;
  sdk().Consent().Show([&] { closed = true; });
  world.Step(0.1f);
  EXPECT_FALSE(Shown("BannerPanel"));
  EXPECT_TRUE(Click("PrivacyPanel/DeclineButton"));
  // No step lies between the click and this check, so the callback has to run inside the click.
  EXPECT_TRUE(closed);
  EXPECT_FALSE(sdk().Consent().AdsConsentGranted());
}

// Each overlay's texts are put in the language of the moment it opens: here a "language"
// that writes every key in brackets, then one that knows only the advert's title.
TEST_F(OverlayFixture, EveryOverlayTextIsTranslatedWhenItsOverlayOpens) {
  struct Case {
    const char* path;
    const char* key;
    const char* english;
  };
  const Case cases[] = {{"AdvertisementPanel/Title", "Sdk.advert", "Advertisement"},
                        {"AdvertisementPanel/CloseButton/Caption", "Sdk.close", "Close"},
                        {"BannerPanel/Title", "Sdk.advert", "Advertisement"},
                        {"PurchasePanel/Title", "Sdk.confirmpurchase", "Confirm your purchase"},
                        {"PurchasePanel/BuyButton/Caption", "Sdk.buy", "Buy"},
                        {"PurchasePanel/CancelButton/Caption", "Sdk.cancel", "Cancel"},
                        {"PrivacyPanel/Title", "Privacy.title", "Privacy settings"},
                        {"PrivacyPanel/AcceptButton/Caption", "Privacy.accept", "Accept"}};
  const auto text = [&](const char* path) {
    auto* object = world.Find(std::string(SdkOverlays::CanvasName) + "/" + path);
    // A missing object gives a text that matches no expected one, so the case fails with its path
    // instead of stopping the test.
    return object ? object->GetComponent<engine::Label>()->text() : std::string("(none)");
  };
  sdk().Store().SetListener({});
  world.RunFor(1.0f);
  const auto openAll = [&] {
    sdk().ShowInterstitial("IN_GAME_FS", [](bool) {});
    sdk().Ads().ShowBanner();
    sdk().Store().Purchase("com.morvadelquist.glimbora.big_pack");
    sdk().Consent().Show([] {});
    world.RunFor(3.5f);  // the advert's close button shows after its countdown
  };
  // Empties the screen so that the second round opens the overlays anew, since texts are fetched
  // at opening. The ASSERT leaves only this lambda, not the test around it.
  const auto closeAll = [&] {
    Click("AdvertisementPanel/CloseButton");
    sdk().Ads().HideBanner();
    Click("PrivacyPanel/DeclineButton");  // the privacy screen stands over the purchase
    world.RunFor(0.2f);
    Click("PurchasePanel/CancelButton");
    world.RunFor(0.5f);
    ASSERT_FALSE(Shown("AdvertisementPanel") || Shown("BannerPanel") || Shown("PurchasePanel") ||
                 Shown("PrivacyPanel"));
  };
  SdkOverlays::SetTranslator([](const std::string& key) { return "[" + key + "]"; });
  openAll();
  for (const Case& c : cases) EXPECT_EQ(text(c.path), "[" + std::string(c.key) + "]") << c.path;
  closeAll();
  // An empty answer stands for an unknown key and has to fall back to English: "Sdk.close" gives
  // "Close", while "Sdk.advert" gives "Reklama" on both the advert and the banner.
  SdkOverlays::SetTranslator(
      [](const std::string& key) { return key == "Sdk.advert" ? std::string("Reklama") : std::string(); });
  openAll();
  for (const Case& c : cases) {
    EXPECT_EQ(text(c.path), std::string(c.key) == "Sdk.advert" ? "Reklama" : c.english) << c.path;
  }
  // The translator is set on the class and not on this fixture's world, so it is cleared before
  // another test runs.
  SdkOverlays::SetTranslator({});
}

}  // namespace
}  // namespace platform
