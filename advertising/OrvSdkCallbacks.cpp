/*
 * Parses one event text, picks a handler list by the event's name and raises it through
 * InvokeEvent. ForwardEvent deals with the SDK start itself, as that event carries just a success
 * flag, and passes other names to RaiseWithInfo with the values already read. Bad input ends in
 * two ways: a null or nameless event is logged and dropped, while text that is no JSON object
 * throws to the caller.
 */
#include "advertising/OrvSdkCallbacks.h"

#include "advertising/OrvSdkUtils.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace advertising {

namespace {

using Inter = OrvSdkCallbacks::Interstitial;
using Rewarded = OrvSdkCallbacks::Rewarded;

// All values arrive whatever the event is, and each branch uses the ones its list takes: a load
// failure passes on the error and ignores the ad info. The third InvokeEvent argument is true only
// for the two impression events, which makes them run on the calling thread.
void RaiseWithInfo(const std::string& name, const OrvAdInfo& info, const OrvErrorInfo& error,
                   bool rewardUser) {
  if (name == "OnInterstitialLoadedEvent") {
    // InvokeEvent takes its values by copy, so the queued call does not depend on these
    // references, whose objects are gone by the next frame.
    OrvSdkCallbacks::InvokeEvent(Inter::OnAdLoaded, name, false, info);
  } else if (name == "OnInterstitialLoadFailedEvent") {
    OrvSdkCallbacks::InvokeEvent(Inter::OnAdLoadFailed, name, false, error);
  } else if (name == "OnInterstitialDisplayedEvent") {
    OrvSdkCallbacks::InvokeEvent(Inter::OnAdDisplayed, name, false, info);
  } else if (name == "OnInterstitialClickedEvent") {
    OrvSdkCallbacks::InvokeEvent(Inter::OnAdClicked, name, false, info);
  } else if (name == "OnInterstitialImpressionEvent") {
    OrvSdkCallbacks::InvokeEvent(Inter::OnAdImpression, name, true, info);
  } else if (name == "OnInterstitialHiddenEvent") {
    OrvSdkCallbacks::InvokeEvent(Inter::OnAdHidden, name, false, info);
  } else if (name == "OnRewardedAdLoadedEvent") {
    OrvSdkCallbacks::InvokeEvent(Rewarded::OnAdLoaded, name, false, info);
  } else if (name == "OnRewardedAdLoadFailedEvent") {
    OrvSdkCallbacks::InvokeEvent(Rewarded::OnAdLoadFailed, name, false, error);
  } else if (name == "OnRewardedAdDisplayedEvent") {
    OrvSdkCallbacks::InvokeEvent(Rewarded::OnAdDisplayed, name, false, info);
  } else if (name == "OnRewardedAdClickedEvent") {
    OrvSdkCallbacks::InvokeEvent(Rewarded::OnAdClicked, name, false, info);
  } else if (name == "OnRewardedAdImpressionEvent") {
    OrvSdkCallbacks::InvokeEvent(Rewarded::OnAdImpression, name, true, info);
  } else if (name == "OnRewardedAdHiddenEvent") {
    // The check avoids building the text when nobody listens. InvokeEvent takes its own snapshot
    // afterwards, so a handler added in between is called without this line.
    if (Rewarded::OnAdHidden.Get())
      OrvLogger::LogDebug("Invoking event: " + name + ". Params: " + (rewardUser ? "True" : "False") + ", " +
                          info.ToString());
    OrvSdkCallbacks::InvokeEvent(Rewarded::OnAdHidden, name, false, rewardUser, info);
  } else {
    // A new event needs a list, a branch above and a Clear in UnsubscribeAll; until then its name
    // ends here.
    OrvLogger::LogWarning("Unknown ORV Ads event fired: " + name);
  }
}

}  // namespace

void OrvSdkCallbacks::ForwardEvent(const std::string& eventPropsStr) {
  const nlohmann::json props = nlohmann::json::parse(eventPropsStr);
  // The text "null" is valid JSON, so it parses without an exception and has to be caught here.
  if (props.is_null()) {
    OrvLogger::LogError("Failed to forward event due to invalid event data");
    return;
  }
  // An array such as [1] or a bare number parses too; the exception is caught and logged by
  // HandleEventBackgroundCallback.
  if (!props.is_object()) throw std::invalid_argument("the event is not a JSON object");
  const std::string name = OrvSdkUtils::GetStringFromDictionary(props, "name", "");
  if (name.empty()) {
    OrvLogger::LogError("Event name is missing in the forwarded event data");
    return;
  }
  if (name == "OnSdkInitializedEvent") {
    // A missing flag counts as a failed start.
    const bool success = OrvSdkUtils::GetBoolFromDictionary(props, "isSuccessfullyInitialized", false);
    InvokeEvent(OnSdkInitialized, name, false, success);
    return;
  }
  // A missing "rewardUser" counts as true, so a rewarded ad's hidden event without the key tells
  // its handlers to reward the user.
  RaiseWithInfo(name, OrvAdInfo::From(props), OrvErrorInfo::From(props),
                OrvSdkUtils::GetBoolFromDictionary(props, "rewardUser", true));
}

// Raises that have already taken a snapshot still run their handlers. Clear leaves the id counters
// alone, so an id from before this call cannot remove a later subscriber.
void OrvSdkCallbacks::UnsubscribeAll() {
  OnSdkInitialized.Clear();
  Inter::OnAdLoaded.Clear();
  Inter::OnAdLoadFailed.Clear();
  Inter::OnAdDisplayed.Clear();
  Inter::OnAdClicked.Clear();
  Inter::OnAdImpression.Clear();
  Inter::OnAdHidden.Clear();
  Rewarded::OnAdLoaded.Clear();
  Rewarded::OnAdLoadFailed.Clear();
  Rewarded::OnAdDisplayed.Clear();
  Rewarded::OnAdClicked.Clear();
  Rewarded::OnAdImpression.Clear();
  Rewarded::OnAdHidden.Clear();
}

}  // namespace advertising
