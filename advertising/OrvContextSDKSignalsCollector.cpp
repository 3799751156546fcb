/*
 * Turns each advert event into a refresh with the matching trigger and the advert's id. The
 * wrapper is initialised in the constructors, so events can follow at once; with disabled settings
 * it ignores them all. Initialize already refreshes for the first bid, and each close does so for
 * the next.
 */
#include "advertising/OrvContextSDKSignalsCollector.h"

#include "advertising/OrvContextSDKTriggerNames.h"

namespace advertising {

using Triggers = OrvContextSDKTriggerNames;

OrvContextSDKSignalsCollector::OrvContextSDKSignalsCollector(const OrvContextSDKConfiguration& config) {
  _contextSDK.Initialize(config);
}

OrvContextSDKSignalsCollector::OrvContextSDKSignalsCollector(std::unique_ptr<IOrvContextSDK> platformSdk,
                                                             const OrvContextSDKConfiguration& config)
    : _contextSDK(std::move(platformSdk)) {
  _contextSDK.Initialize(config);
}

void OrvContextSDKSignalsCollector::OnAdLoadRequestEvent(const std::string& adId) {
  _contextSDK.RefreshSignal(Triggers::TriggerADLoadRequest, adId);
}
void OrvContextSDKSignalsCollector::OnAdLoadedEvent(const std::string& adId) {
  _contextSDK.RefreshSignal(Triggers::TriggerADLoaded, adId);
}
void OrvContextSDKSignalsCollector::OnAdShownEvent(const std::string& adId) {
  _contextSDK.RefreshSignal(Triggers::TriggerADShown, adId);
}
void OrvContextSDKSignalsCollector::OnAdShowFailedEvent(const std::string& adId) {
  _contextSDK.RefreshSignal(Triggers::TriggerADShowFailed, adId);
}
void OrvContextSDKSignalsCollector::OnAdClickedEvent(const std::string& adId) {
  _contextSDK.RefreshSignal(Triggers::TriggerADClicked, adId);
}
void OrvContextSDKSignalsCollector::OnAdClosedEvent(const std::string& adId) {
  _contextSDK.RefreshSignal(Triggers::TriggerADClosed, adId);
  // Comes after the close refresh and carries Unknown as its id, since the closed advert's id does
  // not belong to the next bid.
  _contextSDK.RefreshSignal(Triggers::TriggerBeforeBidRequest, Triggers::Unknown);
}

}  // namespace advertising
