/*
 * Drives the static QuenlooTavelle facade from start-up to the privacy screen: country, remote
 * switches, adverts, analytics, purchases and consent. A test writes its remote config if it needs
 * one, calls Install, acts through the facade, advances the world and then checks what came back.
 * Answers arrive through callbacks, the analytics file or a purchase delegate, while the services
 * behind Sdk() are scripted to produce a chosen outcome. Most answers depend on world time, so the
 * amount of time run between two calls is part of each test.
 */
#include "shell/analytics/AnalyticsManager.h"
#include "shell/analytics/PlacementType.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sdk/RemoteSettingsV10InternetChecker.h"
#include "shell/sdk/RemoteSettingsV12BonusOnFirstPurchase.h"
#include "shell/sdk/RemoteSettingsV15GrayVisual.h"
#include "shell/sdk/RemoteSettingsV15MoneyBox.h"
#include "shell/sdk/RemoteSettingsV15NewBotLogic.h"

#include "shell/tests/SdkFixture.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace shell {
namespace {

using testing::SdkFixture;

TEST_F(SdkFixture, InitFinishedOnceAMomentAfterStartWithTheCountryFromTheSetting) {
  Install("PT");
  std::vector<std::string> countries;
  // Subscribed before the SDK is ready, so the callback is held until initialisation ends.
  QuenlooTavelle::SubscribeOnInitFinishedEvent(
      [&](const auto& result) { countries.push_back(result.CountryCode); });
  // A tenth of a second is still too early; the result must come neither from the subscription nor
  // at this point.
  world.Step(0.1f);
  EXPECT_TRUE(countries.empty());
  world.RunFor(1.0f);
  EXPECT_EQ(countries, std::vector<std::string>{"PT"});

  // Subscribing once ready answers at once.
  QuenlooTavelle::SubscribeOnInitFinishedEvent(
      [&](const auto& result) { countries.push_back(result.CountryCode); });
  // No time has passed since the second subscription. A count of 2 also shows that the first
  // callback was not run again.
  EXPECT_EQ(countries.size(), 2u);
}

TEST_F(SdkFixture, CountryFallsBackToTheLocale) {
  // With an empty country setting the region half of the locale is used: "de-AT" gives AT, not the
  // language de.
  Install("", "de-AT");
  std::string country;
  QuenlooTavelle::SubscribeOnInitFinishedEvent([&](const auto& result) { country = result.CountryCode; });
  world.RunFor(1.0f);
  EXPECT_EQ(country, "AT");
}

TEST_F(SdkFixture, RemoteSwitchesReadFalseWhenAbsentAndTheirTypedFieldsOtherwise) {
  // Three shapes of a record: a proper boolean, a text where a boolean belongs, and an empty
  // object. The other two switches fetched below have no record at all.
  WriteRemoteConfig(R"({"RemoteSettingsV15GrayVisual": {"IsGrayVisualEnabled": true},
                          "RemoteSettingsV15NewBotLogic": {"IsNewBotLogic": "yes"},
                          "RemoteSettingsV10InternetChecker": {}})");
  Install();
  // Started before the Fetch calls because the warning about the wrongly typed field is logged by
  // them or after them.
  engine::LogCapture log;
  RemoteSettingsV10InternetChecker::Fetch();
  RemoteSettingsV12BonusOnFirstPurchase::Fetch();
  RemoteSettingsV15GrayVisual::Fetch();
  RemoteSettingsV15MoneyBox::Fetch();
  RemoteSettingsV15NewBotLogic::Fetch();
  EXPECT_FALSE(RemoteSettingsV10InternetChecker::GetConfig().IsInternetCheckerEnabled);
  EXPECT_FALSE(RemoteSettingsV12BonusOnFirstPurchase::GetConfig().IsBonusOnFirstPurchaseEnabled);
  EXPECT_TRUE(RemoteSettingsV15GrayVisual::GetConfig().IsGrayVisualEnabled);
  EXPECT_FALSE(RemoteSettingsV15MoneyBox::GetConfig().IsNewMoneyBoxEnabled);
  EXPECT_FALSE(RemoteSettingsV15NewBotLogic::GetConfig().IsNewBotLogic) << "a text is not a boolean";
  EXPECT_TRUE(log.Contains("IsNewBotLogic"));
  // GetItem tells a record that is present from one that is absent, a difference GetConfig hides
  // because both can read false.
  EXPECT_TRUE(QuenlooTavelle::GetItem<RemoteSettingsV15GrayVisual>().has_value());
  EXPECT_FALSE(QuenlooTavelle::GetItem<RemoteSettingsV15MoneyBox>().has_value());
}

TEST_F(SdkFixture, CorruptRemoteConfigReadsAllSwitchesFalseWithAnError) {
  // The text breaks off inside "true", so the document as a whole cannot be parsed, although the
  // switch looks almost readable.
  WriteRemoteConfig("{\"RemoteSettingsV15GrayVisual\": {\"IsGrayVisualEnabled\": tru");
  // Capturing begins before Install, so the count of one covers errors from both the installation
  // and the Fetch.
  engine::LogCapture log;
  Install();
  RemoteSettingsV15GrayVisual::Fetch();
  EXPECT_FALSE(RemoteSettingsV15GrayVisual::GetConfig().IsGrayVisualEnabled);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(SdkFixture, AdvertCompletionsRunOnceOnAFrameWhateverTheOutcome) {
  Install();
  // One advert outcome: prepare sets up the service, rewarded picks the call to make, and expected
  // is the single answer the game should get.
  struct Case {
    const char* name;
    std::function<void(platform::AdOverlayService&)> prepare;
    bool rewarded;
    bool expected;
  };
  // A rewarded video answers true when watched and false when closed early. Unavailable adverts
  // and ones that never answer give false for both kinds, so the game is not left waiting.
  const std::vector<Case> cases{
      {"watched", [](auto& ads) { ads.Script(platform::AdKind::RewardedVideo, platform::AdScript::Watch); },
       true, true},
      {"closed", [](auto& ads) { ads.Script(platform::AdKind::RewardedVideo, platform::AdScript::Close); },
       true, false},
      {"unavailable", [](auto& ads) { ads.SetAvailable(platform::AdKind::RewardedVideo, false); }, true,
       false},
      {"time-out",
       [](auto& ads) { ads.Script(platform::AdKind::RewardedVideo, platform::AdScript::NoAnswer); }, true,
       false},
      {"interstitial shown",
       [](auto& ads) { ads.Script(platform::AdKind::Interstitial, platform::AdScript::Watch); }, false, true},
      {"interstitial unavailable", [](auto& ads) { ads.SetAvailable(platform::AdKind::Interstitial, false); },
       false, false},
      {"interstitial time-out",
       [](auto& ads) { ads.Script(platform::AdKind::Interstitial, platform::AdScript::NoAnswer); }, false,
       false},
  };
  for (const auto& c : cases) {
    auto& ads = QuenlooTavelle::Sdk().Ads();
    // The rows share one installation. Without this reset, the row that makes rewarded videos
    // unavailable would spoil the time-out row after it.
    ads.SetAvailable(platform::AdKind::RewardedVideo, true);
    ads.SetAvailable(platform::AdKind::Interstitial, true);
    c.prepare(ads);
    std::vector<bool> answers;
    // Captures answers by reference, and that vector ends with the row, so the callback must have
    // run before the loop moves on.
    auto record = [&](bool result) {
      EXPECT_TRUE(world.inFrame()) << c.name << ": answers come inside a frame";
      answers.push_back(result);
    };
    if (c.rewarded)
      QuenlooTavelle::ShowRewardedVideo(record, "FINISH_HIM_RV");
    else
      QuenlooTavelle::ShowInterstitial(record, false, "FS_LEVEL_FAILED");
    // Even an advert known to be unavailable must not answer from within the call, so callers can
    // rely on one order of events.
    EXPECT_TRUE(answers.empty()) << c.name;
    // Twelve seconds outlast the time-out rows. Comparing against a vector of one element catches
    // a second answer as well as a missing one.
    world.RunFor(12.0f, 30.0f);
    EXPECT_EQ(answers, std::vector<bool>{c.expected}) << c.name;
  }
}

TEST_F(SdkFixture, AnalyticsGoToTheFileAndTheManagerHearsGameFinished) {
  Install();
  int finished = 0;
  // The event is static and the lambda refers to a local counter, so the token is kept for the
  // Unsubscribe below; a subscription left behind would write to a dead variable.
  const auto token = AnalyticsManager::OnGameFinishedEvent.Subscribe(
      [&](const GameFinishedParameters& p) { finished += p.status ? 1 : 0; });
  QuenlooTavelle::OnGameStarted("4", {{"level_moves", "12"}});
  GameFinishedParameters parameters;
  parameters.status = true;
  parameters.level = "4";
  parameters.nbInGameBoostersUsed = 2;
  QuenlooTavelle::OnGameFinished(parameters);
  ItemTransactionParameters transaction(ItemTransactionInfo(ItemNameType::Coin, ItemType::soft_currency), 500,
                                        TransactionType::In);
  transaction.placement = ToString(PlacementType::shop_coin_pack_3);
  transaction.balance = 800;
  QuenlooTavelle::OnItemTransaction(transaction);
  AnalyticsManager::OnGameFinishedEvent.Unsubscribe(token);
  EXPECT_EQ(finished, 1);

  // Holds one JSON document per line, in call order. It is read while the SDK is still installed,
  // so the lines must have reached the file without a shutdown.
  std::ifstream in(folder / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "game_started");
  EXPECT_EQ(lines[0]["eventContextProperties"]["level_moves"], "12");
  EXPECT_EQ(lines[1]["nbInGameBoostersUsed"], 2);
  EXPECT_FALSE(lines[1].contains("nbStars")) << "absent optionals are left out";
  EXPECT_EQ(lines[2]["item"]["itemName"], "Coin");
  EXPECT_EQ(lines[2]["placement"], "shop_coin_pack_3");
  EXPECT_EQ(lines[2]["balance"], 800);
}

TEST_F(SdkFixture, InterstitialPacingNeedsAFinishedGameAndTheCooldown) {
  // The last argument is the cooldown that the 30-second run further down waits out.
  Install("", "en-US", 30.0f);
  // No interstitial has been shown yet, so the missing finished game is what forbids one.
  EXPECT_FALSE(QuenlooTavelle::InterstitialCanBeShown());
  QuenlooTavelle::OnGameFinished({});
  EXPECT_TRUE(QuenlooTavelle::InterstitialCanBeShown());
  // An interstitial that the player closes starts the cooldown too.
  QuenlooTavelle::Sdk().Ads().Script(platform::AdKind::Interstitial, platform::AdScript::Close);
  QuenlooTavelle::ShowInterstitial([](bool) {}, false, "FS_LEVEL_COMPLETED");
  world.RunFor(0.5f);
  // A new finished game meets the first condition again, so the refusal that follows comes from
  // the cooldown alone.
  QuenlooTavelle::OnGameFinished({});
  EXPECT_FALSE(QuenlooTavelle::InterstitialCanBeShown());
  world.RunFor(30.0f, 10.0f);
  EXPECT_TRUE(QuenlooTavelle::InterstitialCanBeShown());
}

// The game's purchase delegate as the store sees it.
struct RecordingDelegate : IPurchaseDelegateWithInfo {
  std::vector<std::string> calls;
  void OnInitializeSuccess() override { calls.push_back("init"); }
  void OnInitializeFailure(const std::string&) override { calls.push_back("init failed"); }
  bool OnPurchaseComplete(const std::optional<ProductReceivedInfo>& info,
                          const PurchaseValidation&) override {
    calls.push_back("complete " + (info ? info->productId : "<none>"));
    return true;
  }
  void OnPurchaseFailure(PurchaseFailureReason, const std::optional<ProductReceivedInfo>& info,
                         const std::string&) override {
    calls.push_back("failure " + (info ? info->productId : "<none>"));
  }
};

TEST_F(SdkFixture, PurchasesReachTheDelegate) {
  Install();
  RecordingDelegate delegate;
  // Registered before initialisation has ended; "init" is then expected once, ahead of the
  // purchases.
  QuenlooTavelle::RegisterPurchaseDelegate(&delegate);
  world.RunFor(1.0f);
  const std::string product = "com.morvadelquist.glimbora.product_1";
  EXPECT_FALSE(QuenlooTavelle::GetLocalizedProductPrice(product).empty());
  auto& store = QuenlooTavelle::Sdk().Store();
  store.Script(platform::PurchaseScript::Approve);
  QuenlooTavelle::Purchase(product);
  world.RunFor(0.2f);
  // A purchase without product info must end as a failure, not as a completion with an empty
  // product.
  store.Script(platform::PurchaseScript::MissingProductInfo);
  QuenlooTavelle::Purchase(product);
  world.RunFor(0.2f);
  // The delegate is a local that the facade refers to by pointer, so it is taken out before it
  // goes out of scope.
  QuenlooTavelle::UnregisterPurchaseDelegate(&delegate);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"init", "complete " + product, "failure <none>"}));
}

TEST_F(SdkFixture, PrivacyScreenOpensAndReportsItsClose) {
  Install();
  bool closed = false;
  QuenlooTavelle::ShowGDPRSettings([&] { closed = true; });
  auto& consent = QuenlooTavelle::Sdk().Consent();
  EXPECT_TRUE(consent.IsOpen());
  // Withdrawn while the screen is open; the choice must survive the close.
  consent.SetAdsConsent(false);
  consent.Close();
  // No world step lies between, so Close runs the callback itself, unlike the advert answers,
  // which wait for a frame.
  EXPECT_TRUE(closed);
  EXPECT_FALSE(consent.AdsConsentGranted());
}

}  // namespace
}  // namespace shell
