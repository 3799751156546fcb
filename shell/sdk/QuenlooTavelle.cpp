/*
 * Forwards the game's calls to the publisher's SDK and turns the SDK's reports back into analytics
 * events and purchase callbacks. Calls reach the SDK through Sdk(), which attaches the advert
 * listener and the session start the first time it meets an instance. Store reports take a
 * separate path: they are wired when a purchase delegate registers, and from then on each purchase
 * or failure is tracked first and then passed to whichever delegate is current. The delegate
 * pointer and the last wired SDK are the state shared by these paths.
 */
#include "shell/sdk/QuenlooTavelle.h"

#include "shell/analytics/AnalyticsManager.h"
#include "shell/analytics/AnalyticsSessionManager.h"
#include "shell/analytics/AnalyticsStorageHelper.h"
#include "shell/sdk/UserPurchasedProducts.h"
#include "shell/utilities/BraskThreadExecutor.h"

#include "platform/PublisherSdk.h"
#include "platform/PublisherSdkSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace shell {

namespace {

constexpr const char* HouseAdsNetwork = "Zelvanor house ads";

// Not owned, and null while nobody is registered; the store callbacks read it at the moment they
// run, so they follow a change of delegate.
IPurchaseDelegateWithInfo* purchaseDelegate = nullptr;
// Remembers which instance already has its listeners, so repeated calls to Sdk() do not subscribe
// the session start again.
platform::PublisherSdk* wiredSdk = nullptr;

// The SDK's own overlay adverts (served when no advert network's adapter was
// handed over) report their steps here; a network's adapter raises its own.
void RaiseAdEvent(const platform::AdEvent& event) {
  const bool interstitial = event.kind == platform::AdKind::Interstitial;
  switch (event.step) {
    case platform::AdLifecycle::Shown: {
      // The house adverts are fetched when asked for, so request, load and show follow at once.
      const AdAnalyticsInfo request{event.impressionId};
      (interstitial ? AnalyticsManager::OnInterstitialLoadRequestEvent
                    : AnalyticsManager::OnRewardedVideoLoadRequestEvent)
          .Raise(request);
      const AdLoadedEventAnalyticsInfo loaded{event.impressionId, HouseAdsNetwork, event.placement,
                                              std::nullopt, std::nullopt};
      (interstitial ? AnalyticsManager::OnInterstitialLoadedEvent
                    : AnalyticsManager::OnRewardedVideoLoadedEvent)
          .Raise(loaded);
      // The count call comes before the shown event is raised, so handlers of that event run after
      // this advert was counted.
      if (interstitial)
        AnalyticsStorageHelper::Instance().CountInterstitialShown();
      else
        AnalyticsStorageHelper::Instance().CountRewardedVideoShown();
      const AdShownEventAnalyticsInfo info{event.impressionId};
      (interstitial ? AnalyticsManager::OnInterstitialShownEvent
                    : AnalyticsManager::OnRewardedVideoShownEvent)
          .Raise(info);
      AnalyticsManager::OnImpressionTrackedEvent.Raise(
          ImpressionAnalyticsInfo{std::nullopt, interstitial ? ImpressionAdUnitFormat::Interstitial
                                                             : ImpressionAdUnitFormat::RewardedVideo});
      break;
    }
    case platform::AdLifecycle::Closed: {
      // The duration is scaled by 1000 and the cast drops what is left of the fraction: 2.5
      // becomes 2500.
      AdClosedEventAnalyticsInfo info{event.impressionId, HouseAdsNetwork, event.placement,
                                      static_cast<int>(event.duration * 1000.0f), std::nullopt};
      // Only a rewarded video fills in AdReward; an interstitial leaves the field as it was
      // constructed.
      if (!interstitial) info.AdReward = event.rewarded;
      (interstitial ? AnalyticsManager::OnInterstitialDismissedEvent
                    : AnalyticsManager::OnRewardedVideoClosedEvent)
          .Raise(info);
      break;
    }
    // A failed show raises this one event: no request or loaded event precedes it here and no
    // counter moves.
    case platform::AdLifecycle::ShowFailed: {
      const AdShowFailedEventAnalyticsInfo info{event.impressionId};
      (interstitial ? AnalyticsManager::OnInterstitialShowFailedEvent
                    : AnalyticsManager::OnRewardedVideoShowFailedEvent)
          .Raise(info);
      break;
    }
  }
}

// A report without a product id stays empty instead of becoming a product with a blank name.
// Failure reports pass no transaction id, so theirs is the empty string.
std::optional<ProductReceivedInfo> Product(platform::PublisherSdk& sdk,
                                           const std::optional<std::string>& productId,
                                           const std::string& transactionId = {}) {
  if (!productId) return std::nullopt;
  return ProductReceivedInfo{*productId, sdk.Store().PriceText(*productId), transactionId};
}

// The callbacks hold the SDK by reference, so they must not run after it is gone. They test the
// delegate on each call, which lets tracking and the purchase list go on after it unregisters.
void WireStore(platform::PublisherSdk& sdk) {
  platform::StoreListener listener;
  listener.initialized = [](bool success, const std::string& reason) {
    if (!purchaseDelegate) return;
    if (success)
      purchaseDelegate->OnInitializeSuccess();
    else
      purchaseDelegate->OnInitializeFailure(reason);
  };
  listener.purchased = [&sdk](const std::string& productId, const std::string& transactionId) {
    sdk.Track("purchase_complete", {{"productId", productId}, {"transactionId", transactionId}});
    // Find may give null for a product the catalogue does not list. That case, and each type text
    // other than exactly "Consumable", is recorded as Unknown.
    const auto* product = sdk.Store().Catalogue().Find(productId);
    const bool consumable = product && product->type == "Consumable";
    // The purchase is recorded before the delegate is told, so the delegate already finds it in
    // the list.
    UserPurchasedProducts::All.push_back(
        {productId, consumable ? PurchaseProductType::Consumable : PurchaseProductType::Unknown,
         std::nullopt});
    if (purchaseDelegate)
      purchaseDelegate->OnPurchaseComplete(Product(sdk, productId, transactionId), PurchaseValidation{});
  };
  listener.failed = [&sdk](PurchaseFailureReason reason, const std::optional<std::string>& productId,
                           const std::string& description) {
    // Tracking sends a missing product id as empty text and the reason as its number, while the
    // delegate below receives an empty optional.
    sdk.Track("purchase_failed",
              {{"productId", productId.value_or("")}, {"reason", static_cast<int>(reason)}});
    if (purchaseDelegate) purchaseDelegate->OnPurchaseFailure(reason, Product(sdk, productId), description);
  };
  sdk.Store().SetListener(std::move(listener));
}

}  // namespace

// Without a current world the systems are left out, but the SDK is still wired and returned.
platform::PublisherSdk& QuenlooTavelle::Sdk() {
  // The SDK answers on frames: make sure the running world drives it.
  if (engine::World* world = engine::World::Current()) {
    world->System<platform::PublisherSdkSystem>();
    world->System<BraskThreadExecutor>();
  }
  platform::PublisherSdk& sdk = platform::PublisherSdk::Instance();
  if (wiredSdk != &sdk) {
    // A new SDK (a test installed one): route its advert steps to the analytics manager.
    wiredSdk = &sdk;
    // wiredSdk is already set at this point, so a callback that led back into Sdk() would not
    // start the wiring a second time.
    sdk.SetAdListener(RaiseAdEvent);
    // The returned session is not used; the call is made so that the session is asked for once
    // initialisation has finished.
    sdk.SubscribeOnInitFinished(
        [](const platform::SdkInitResult&) { AnalyticsSessionManager::Instance().CurrentSession(); });
  }
  return sdk;
}

// Null means the SDK holds no such record. The header's templates come through here, so they need
// only the forward declaration of the SDK.
const nlohmann::json* QuenlooTavelle::RemoteItem(const char* name) { return Sdk().RemoteItem(name); }

void QuenlooTavelle::SubscribeOnInitFinishedEvent(
    std::function<void(const QuenlooTavelleInitCallbackResult&)> handler) {
  // Calling an empty std::function throws, so an empty handler is never subscribed.
  if (!handler) return;
  Sdk().SubscribeOnInitFinished([handler = std::move(handler)](const platform::SdkInitResult& result) {
    // The values are matched to the result's fields by position, so this order must follow the
    // struct's declaration; four of them are bools and a swap would still compile.
    handler(QuenlooTavelleInitCallbackResult{result.adsConsentGranted, result.analyticsConsentGranted,
                                             result.isEmbargoCountry, result.isAnalyticsEnforcementEnabled,
                                             result.countryCode});
  });
}

void QuenlooTavelle::OnGameInteractable() { Sdk().GameInteractable(); }

void QuenlooTavelle::OnGameStarted(const std::string& level,
                                   const EventContextProperties& eventContextProperties) {
  Sdk().Track("game_started", {{"level", level}, {"eventContextProperties", eventContextProperties}});
}

// The event is raised last, so its handlers run after the SDK was told and the game was counted.
void QuenlooTavelle::OnGameFinished(const GameFinishedParameters& parameters) {
  auto& sdk = Sdk();
  sdk.Track("game_finished", parameters.ToJson());
  sdk.GameFinished();
  AnalyticsStorageHelper::Instance().CountGame();
  AnalyticsManager::OnGameFinishedEvent.Raise(parameters);
}

void QuenlooTavelle::OnItemTransaction(const ItemTransactionParameters& parameters) {
  Sdk().Track("item_transaction", parameters.ToJson());
}

bool QuenlooTavelle::InterstitialCanBeShown() { return Sdk().InterstitialCanBeShown(); }

void QuenlooTavelle::ShowInterstitial(std::function<void(bool)> onComplete, bool showLogs,
                                      const std::string& type) {
  if (showLogs) engine::Log::Info("show interstitial " + type, "QuenlooTavelle");
  Sdk().ShowInterstitial(type, std::move(onComplete));
}

bool QuenlooTavelle::IsRewardedVideoAvailable(bool showLogs) {
  const bool available = Sdk().IsRewardedVideoAvailable();
  if (showLogs) engine::Log::Info(available ? "rewarded video ready" : "no rewarded video", "QuenlooTavelle");
  return available;
}

void QuenlooTavelle::OnRewardedVideoButtonShown(const std::string& tag) {
  Sdk().Track("rewarded_video_button_shown", {{"placement", tag}});
}

void QuenlooTavelle::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& tag) {
  Sdk().ShowRewardedVideo(tag, std::move(onComplete));
}

void QuenlooTavelle::ShowBanner() { Sdk().Ads().ShowBanner(); }

void QuenlooTavelle::HideBanner() { Sdk().Ads().HideBanner(); }

// Holds one delegate at a time: a second registration replaces the first. The pointer is set
// before the listener is installed, so a report arriving during installation would reach the new
// delegate.
void QuenlooTavelle::RegisterPurchaseDelegate(IPurchaseDelegateWithInfo* delegate) {
  purchaseDelegate = delegate;
  WireStore(Sdk());
}

// The comparison protects a newer delegate: if A registers, then B, and A unregisters late, B
// stays in place.
void QuenlooTavelle::UnregisterPurchaseDelegate(IPurchaseDelegateWithInfo* delegate) {
  if (purchaseDelegate == delegate) purchaseDelegate = nullptr;
}

void QuenlooTavelle::Purchase(const std::string& productId) {
  auto& sdk = Sdk();
  // Tracked before the store is asked, so the start precedes the completion or failure event even
  // if the store answers at once.
  sdk.Track("purchase_started", {{"productId", productId}});
  sdk.Store().Purchase(productId);
}

std::string QuenlooTavelle::GetLocalizedProductPrice(const std::string& productId) {
  return Sdk().Store().PriceText(productId);
}

void QuenlooTavelle::ShowGDPRSettings(std::function<void()> onClosed) {
  Sdk().Consent().Show(std::move(onClosed));
}

}  // namespace shell
