/*
 * Runs the analytics layer against a scripted publisher SDK and checks what reaches its listeners,
 * its stored counters and its list of bought products. Tests that show adverts or buy something
 * call Install first, script the outcome, make the request and then advance the world's clock so
 * that the outcome can arrive. The other tests work on static state: the user id, the settings and
 * the attribution registry. Since that state outlives a single test, each test clears it or scopes
 * its changes.
 */
#include "shell/analytics/AnalyticsManager.h"
#include "shell/analytics/AnalyticsSettings.h"
#include "shell/analytics/AnalyticsStorageHelper.h"
#include "shell/analytics/AnalyticsUserIdHelper.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sdk/UserPurchasedProducts.h"

#include "shell/tests/SdkFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

using testing::SdkFixture;

TEST_F(SdkFixture, CountersFollowShownAdvertsAndFinishedGames) {
  Install();
  auto& storage = AnalyticsStorageHelper::Instance();
  std::vector<std::string> shown;
  // The events are static while the handlers capture locals by reference, so every token taken
  // here has to be given back before the function ends.
  const auto token = AnalyticsManager::OnRewardedVideoShownEvent.Subscribe(
      [&](const AdShownEventAnalyticsInfo& info) { shown.push_back(info.ImpressionId); });
  // Left unset until a close event arrives, so that "never closed" can be told apart from "closed
  // without a reward".
  std::optional<bool> rewarded;
  const auto closed = AnalyticsManager::OnRewardedVideoClosedEvent.Subscribe(
      [&](const AdClosedEventAnalyticsInfo& info) { rewarded = info.AdReward; });
  std::vector<std::string> steps;
  const auto requested = AnalyticsManager::OnRewardedVideoLoadRequestEvent.Subscribe(
      [&](const AdAnalyticsInfo& info) { steps.push_back("request " + info.ImpressionId); });
  const auto loaded =
      AnalyticsManager::OnRewardedVideoLoadedEvent.Subscribe([&](const AdLoadedEventAnalyticsInfo& info) {
        steps.push_back("loaded " + info.ImpressionId + " " + info.AdNetworkName);
      });
  // A second listener on the event already used for `shown`; both must be called, one collecting
  // ids and the other recording the order.
  const auto shownStep = AnalyticsManager::OnRewardedVideoShownEvent.Subscribe(
      [&](const AdShownEventAnalyticsInfo& info) { steps.push_back("shown " + info.ImpressionId); });
  const auto interstitialLoad = AnalyticsManager::OnInterstitialLoadRequestEvent.Subscribe(
      [&](const AdAnalyticsInfo&) { steps.push_back("interstitial request"); });
  // The script is set before the show call, because it decides how the advert that call starts
  // will end.
  QuenlooTavelle::Sdk().Ads().Script(platform::AdKind::RewardedVideo, platform::AdScript::Watch);
  QuenlooTavelle::ShowRewardedVideo([](bool) {}, "SKIP_RACE_COOLDOWN");
  // With no interstitial available, the show call below must raise no load request and leave the
  // interstitial count at 0.
  QuenlooTavelle::Sdk().Ads().SetAvailable(platform::AdKind::Interstitial, false);
  QuenlooTavelle::ShowInterstitial([](bool) {}, false, "IN_GAME_FS");
  // Lets the watched video run to its end; the closed event that fills `rewarded` is expected
  // within this time.
  world.RunFor(7.0f);
  QuenlooTavelle::OnGameFinished({});
  // Unsubscribing comes before the checks because a failed ASSERT returns at once, which would
  // leave handlers pointing at dead locals.
  AnalyticsManager::OnRewardedVideoShownEvent.Unsubscribe(token);
  AnalyticsManager::OnRewardedVideoClosedEvent.Unsubscribe(closed);
  AnalyticsManager::OnRewardedVideoLoadRequestEvent.Unsubscribe(requested);
  AnalyticsManager::OnRewardedVideoLoadedEvent.Unsubscribe(loaded);
  AnalyticsManager::OnRewardedVideoShownEvent.Unsubscribe(shownStep);
  AnalyticsManager::OnInterstitialLoadRequestEvent.Unsubscribe(interstitialLoad);
  ASSERT_EQ(shown.size(), 1u);
  // All three steps must carry the same impression id. An "interstitial request" entry would make
  // a fourth element and fail the comparison.
  EXPECT_EQ(steps,
            (std::vector<std::string>{"request " + shown[0], "loaded " + shown[0] + " Zelvanor house ads",
                                      "shown " + shown[0]}))
      << "a shown advert was requested and loaded first; one never shown is not";
  EXPECT_EQ(rewarded, std::optional<bool>(true));
  EXPECT_EQ(storage.GetShowRewardedVideoCount(), 1);
  EXPECT_EQ(storage.GetShowInterstitialCount(), 0) << "an advert that was not shown is not counted";
  EXPECT_EQ(storage.GetGameCount(), 1);
  EXPECT_GE(storage.GetAppLaunchCount(), 1) << "the init event opens a session";
  EXPECT_TRUE(storage.GetFirstAppLaunchDate().has_value());
}

TEST_F(SdkFixture, UserIdIsMadeOnceAndKept) {
  // Forget drops only the copy in memory. The id asked for after the second Forget must equal the
  // first, which it can only do if it was stored; the last Forget leaves no cached id for later
  // tests.
  AnalyticsUserIdHelper::Forget();
  const std::string first = AnalyticsUserIdHelper::GetUserId();
  EXPECT_EQ(first.size(), 32u);
  AnalyticsUserIdHelper::Forget();
  EXPECT_EQ(AnalyticsUserIdHelper::GetUserId(), first) << "read back from storage";
  AnalyticsUserIdHelper::Forget();
}

TEST(SdkAnalytics, SettingsLoadOrReportTheRefreshError) {
  // Settings already loaded would hide the change of root, so they are unloaded before each Load
  // that has to read from disk.
  AnalyticsSettings::Unload();
  EXPECT_NE(AnalyticsSettings::Load(), nullptr);
  AnalyticsSettings::Unload();
  engine::Resources::SetRoot("no/such/assets");
  engine::LogCapture log;
  EXPECT_EQ(AnalyticsSettings::Load(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Please refresh the QuenlooTavelle Settings."));
  // The root is static, so the missing folder must not stay in place for the tests that follow.
  engine::Resources::SetRoot({});
  AnalyticsSettings::Unload();
}

// Parsing refuses rather than repairs: a missing field, a number where a text is due, an unknown
// extra field and a top-level array each give an error that starts with the file name and, where
// there is one, the field.
TEST(SdkAnalytics, TheSettingsFileIsReadStrictlyNamingTheBadField) {
  const struct {
    const char* text;
    const char* error;  // empty: accepted
  } cases[] = {
      {R"({"appleStoreId": ""})", ""},
      {R"({"appleStoreId": "1234567890"})", ""},
      {R"({})", "QuenlooTavelleSettings.json: appleStoreId: missing"},
      {R"({"appleStoreId": 1234567890})", "QuenlooTavelleSettings.json: appleStoreId: expected a text"},
      {R"({"appleStoreId": "", "googleId": ""})", "QuenlooTavelleSettings.json: googleId: unknown field"},
      {R"(["appleStoreId"])", "QuenlooTavelleSettings.json: expected an object"},
  };
  for (const auto& c : cases) {
    const auto read = AnalyticsSettings::Parse(c.text);
    // Both branches become a std::string, so this compares characters and not pointers. An
    // accepted text counts as an empty error.
    EXPECT_EQ(read ? "" : read.error().message, c.error) << c.text;
  }
  EXPECT_EQ(AnalyticsSettings::Parse(R"({"appleStoreId": "1234567890"})").value().appleStoreId, "1234567890");
}

// Providers are asked in the order they were registered. The first has nothing, so the search goes
// on; the second answers "second" and the third's "third" is not used.
TEST(SdkAnalytics, AttributionComesFromTheFirstProviderThatHasIt) {
  const AnalyticsManager::AttributionScope scope;  // the registry as it was afterwards, for a second run
  EXPECT_FALSE(AnalyticsManager::GetAttributionData().has_value());
  AnalyticsManager::RegisterAttributionProvider([] { return std::optional<AttributionAnalyticsInfo>{}; });
  AnalyticsManager::RegisterAttributionProvider([] {
    AttributionAnalyticsInfo info;
    info.UserId = "second";
    return std::optional<AttributionAnalyticsInfo>(info);
  });
  AnalyticsManager::RegisterAttributionProvider([] {
    AttributionAnalyticsInfo info;
    info.UserId = "third";
    return std::optional<AttributionAnalyticsInfo>(info);
  });
  ASSERT_TRUE(AnalyticsManager::GetAttributionData().has_value());
  EXPECT_EQ(AnalyticsManager::GetAttributionData()->UserId, "second");
}

TEST(SdkAnalytics, AnAttributionScopeLeavesTheRegistryAsItFoundIt) {
  const AnalyticsManager::AttributionScope outer;
  AnalyticsManager::RegisterAttributionProvider([] { return std::optional<AttributionAnalyticsInfo>{}; });
  {
    // The braces end this scope before the last check, and its destructor takes the "inner"
    // provider out again.
    const AnalyticsManager::AttributionScope inner;
    AnalyticsManager::RegisterAttributionProvider([] {
      AttributionAnalyticsInfo info;
      info.UserId = "inner";
      return std::optional<AttributionAnalyticsInfo>(info);
    });
    ASSERT_TRUE(AnalyticsManager::GetAttributionData().has_value());
  }
  EXPECT_FALSE(AnalyticsManager::GetAttributionData().has_value()) << "the inner provider is gone";
}

// The list of products is static, so it is emptied before the purchase and again at the end. With
// a null delegate registered, the product must still be listed.
TEST_F(SdkFixture, DeliveredPurchasesAreListed) {
  Install();
  UserPurchasedProducts::All.clear();
  QuenlooTavelle::RegisterPurchaseDelegate(nullptr);
  world.RunFor(1.0f);
  // Approval is scripted before the purchase is made, and the clock then has to run before the
  // delivery is looked for.
  QuenlooTavelle::Sdk().Store().Script(platform::PurchaseScript::Approve);
  QuenlooTavelle::Purchase("com.morvadelquist.glimbora.piggybank");
  world.RunFor(0.2f);
  // An ASSERT, because the lines below index the first element.
  ASSERT_EQ(UserPurchasedProducts::All.size(), 1u);
  EXPECT_EQ(UserPurchasedProducts::All[0].ProductId, "com.morvadelquist.glimbora.piggybank");
  EXPECT_EQ(UserPurchasedProducts::All[0].ProductType, PurchaseProductType::Consumable);
  UserPurchasedProducts::All.clear();
}

}  // namespace
}  // namespace shell
