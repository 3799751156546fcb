#pragma once

#include "advertising/OrvAdInfo.h"
#include "advertising/OrvErrorInfo.h"
#include "advertising/OrvEventExecutor.h"
#include "advertising/OrvEventList.h"
#include "advertising/OrvLogger.h"

#include <exception>
#include <string>

namespace advertising {

// The advert network's events, typed. ForwardEvent reads one event text on
// the plug-in's thread and raises its list: the two impression events at
// once on that thread (their handlers must be short and thread-safe), every
// other one queued for the main thread's next frame with the handlers
// subscribed at the time of the event.
class OrvSdkCallbacks {
 public:
  static inline OrvEventList<bool> OnSdkInitialized;

  struct Interstitial {
    static inline OrvEventList<const OrvAdInfo&> OnAdLoaded;
    static inline OrvEventList<const OrvErrorInfo&> OnAdLoadFailed;
    static inline OrvEventList<const OrvAdInfo&> OnAdDisplayed;
    static inline OrvEventList<const OrvAdInfo&> OnAdClicked;
    static inline OrvEventList<const OrvAdInfo&> OnAdImpression;
    static inline OrvEventList<const OrvAdInfo&> OnAdHidden;
  };

  struct Rewarded {
    static inline OrvEventList<const OrvAdInfo&> OnAdLoaded;
    static inline OrvEventList<const OrvErrorInfo&> OnAdLoadFailed;
    static inline OrvEventList<const OrvAdInfo&> OnAdDisplayed;
    static inline OrvEventList<const OrvAdInfo&> OnAdClicked;
    static inline OrvEventList<const OrvAdInfo&> OnAdImpression;
    static inline OrvEventList<bool, const OrvAdInfo&> OnAdHidden;  // rewardUser first
  };

  // Throws nlohmann::json::parse_error on text that is no JSON (the bridge logs it).
  static void ForwardEvent(const std::string& eventPropsStr);

  // Whether the list has handlers; warns when it has more than five.
  template <class... Args>
  static bool CanInvokeEvent(const typename OrvEventList<Args...>::Snapshot& handlers) {
    if (!handlers || handlers->empty()) return false;
    if (handlers->size() > 5)
      OrvLogger::LogWarning("Event " + handlers->back().name + " has too many subscribers (>5)");
    return true;
  }

  template <class... Args, class... Values>
  static void InvokeEvent(OrvEventList<Args...>& list, const std::string& eventName, bool invokeInBackground,
                          Values... values) {
    auto handlers = list.Get();
    if (!CanInvokeEvent<Args...>(handlers)) return;
    auto call = [handlers, values...] {
      // A handler that throws ends this raise: the rest of the list is skipped.
      for (const auto& entry : *handlers)
        if (entry.handler) entry.handler(values...);
    };
    if (!invokeInBackground) {
      OrvEventExecutor::ExecuteOnMainThread(std::move(call));
      return;
    }
    try {
      call();
    } catch (const std::exception& e) {
      OrvLogger::LogError("Error in event: " + eventName + ", " + e.what());
    } catch (...) {
      OrvLogger::LogError("Error in event: " + eventName + ", unknown exception");
    }
  }

  // Every list emptied (the library's end).
  static void UnsubscribeAll();
};

}  // namespace advertising
