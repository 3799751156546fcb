#pragma once

#include "shell/analytics/AdAnalyticsRecords.h"
#include "shell/analytics/GameFinishedParameters.h"

#include "engine/core/Event.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace shell {

// The SDK's analytics events, raised when the matching advert or game step
// happens; the advert-network wrapper and its signal collectors listen.
class AnalyticsManager {
 public:
  static inline engine::Event<const GameFinishedParameters&> OnGameFinishedEvent;
  static inline engine::Event<const AdAnalyticsInfo&> OnInterstitialLoadRequestEvent;
  static inline engine::Event<const AdAnalyticsInfo&> OnRewardedVideoLoadRequestEvent;
  static inline engine::Event<const AdLoadedEventAnalyticsInfo&> OnInterstitialLoadedEvent;
  static inline engine::Event<const AdLoadedEventAnalyticsInfo&> OnRewardedVideoLoadedEvent;
  static inline engine::Event<const AdShownEventAnalyticsInfo&> OnInterstitialShownEvent;
  static inline engine::Event<const AdShownEventAnalyticsInfo&> OnRewardedVideoShownEvent;
  static inline engine::Event<const AdClickEventAnalyticsInfo&> OnInterstitialClickedEvent;
  static inline engine::Event<const AdClickEventAnalyticsInfo&> OnRewardedVideoClickedEvent;
  static inline engine::Event<const AdClosedEventAnalyticsInfo&> OnInterstitialDismissedEvent;
  static inline engine::Event<const AdClosedEventAnalyticsInfo&> OnRewardedVideoClosedEvent;
  static inline engine::Event<const AdShowFailedEventAnalyticsInfo&> OnInterstitialShowFailedEvent;
  static inline engine::Event<const AdShowFailedEventAnalyticsInfo&> OnRewardedVideoShowFailedEvent;
  static inline engine::Event<const AdReviewAnalyticsInfo&> OnInterstitialAdReviewEvent;
  static inline engine::Event<const AdReviewAnalyticsInfo&> OnRewardedVideoAdReviewEvent;
  static inline engine::Event<const ImpressionAnalyticsInfo&> OnImpressionTrackedEvent;
  static inline engine::Event<const PerformanceMetricsAnalyticsInfo&> OnTrackPerformanceMetricsEvent;
  static inline engine::Event<const AttributionAnalyticsInfo&> OnAttributionChangedEvent;
  static inline engine::Event<const AdIncidentAnalyticsInfo&> OnAdIncident;

  using AttributionProvider = std::function<std::optional<AttributionAnalyticsInfo>()>;
  static void RegisterAttributionProvider(AttributionProvider provider);
  // The first record that a registered provider gives, in registration order.
  static std::optional<AttributionAnalyticsInfo> GetAttributionData();

  // Registers providers for as long as it lives, and drops them again (with
  // any registered while it lived): a test, or a collector that comes and
  // goes, leaves the registry as it found it.
  class AttributionScope {
   public:
    AttributionScope() : before_(attributionProviders_.size()) {}
    ~AttributionScope() { attributionProviders_.resize(before_); }
    AttributionScope(const AttributionScope&) = delete;
    AttributionScope& operator=(const AttributionScope&) = delete;

   private:
    std::size_t before_;
  };

 private:
  static inline std::vector<AttributionProvider> attributionProviders_;
};

}  // namespace shell
