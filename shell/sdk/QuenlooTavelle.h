#pragma once

#include "shell/analytics/EventContextProperties.h"
#include "shell/analytics/GameFinishedParameters.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/sdk/PurchaseDelegate.h"
#include "shell/sdk/QuenlooTavelleInitCallbackResult.h"
#include "shell/sdk/RemoteRecordReader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace platform {
class PublisherSdk;
}

namespace shell {

// Facade of the publisher's SDK: adverts, analytics, remote configuration,
// store and privacy. Main thread only. Every advert completion runs exactly
// once, on a later frame, also when nothing could be shown.
class QuenlooTavelle {
 public:
  static void SubscribeOnInitFinishedEvent(
      std::function<void(const QuenlooTavelleInitCallbackResult&)> handler);

  // The remote record of type T, else a fresh T with its defaults.
  template <typename T>
  static T GetItemOrDefault() {
    T record{};
    if (const nlohmann::json* item = RemoteItem(T::RecordName))
      record.Read(RemoteRecordReader(*item, T::RecordName));
    return record;
  }

  // The remote record of type T, or none when the service holds none.
  template <typename T>
  static std::optional<T> GetItem() {
    const nlohmann::json* item = RemoteItem(T::RecordName);
    if (!item) return std::nullopt;
    T record{};
    record.Read(RemoteRecordReader(*item, T::RecordName));
    return record;
  }

  static void OnGameInteractable();
  static void OnGameStarted(const std::string& level,
                            const EventContextProperties& eventContextProperties = {});
  static void OnGameFinished(const GameFinishedParameters& parameters);
  static void OnItemTransaction(const ItemTransactionParameters& parameters);

  static bool InterstitialCanBeShown();
  static void ShowInterstitial(std::function<void(bool)> onComplete, bool showLogs = false,
                               const std::string& type = {});
  static bool IsRewardedVideoAvailable(bool showLogs = false);
  static void OnRewardedVideoButtonShown(const std::string& tag);
  static void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& tag);
  static void ShowBanner();
  static void HideBanner();

  // The delegate must unregister before it goes away.
  static void RegisterPurchaseDelegate(IPurchaseDelegateWithInfo* purchaseDelegate);
  static void UnregisterPurchaseDelegate(IPurchaseDelegateWithInfo* purchaseDelegate);
  static void Purchase(const std::string& productId);
  static std::string GetLocalizedProductPrice(const std::string& productId);

  static void ShowGDPRSettings(std::function<void()> onClosed = {});

  // The stand-in behind the facade (tests script it).
  static platform::PublisherSdk& Sdk();

 private:
  static const nlohmann::json* RemoteItem(const char* name);
};

}  // namespace shell
