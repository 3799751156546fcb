/*
 * Lets one system at a time tick the shared SDK, on the input phase, and builds the overlays in
 * that system's world once there is something to show.
 */
#include "platform/PublisherSdkSystem.h"

#include "platform/PublisherSdk.h"
#include "platform/SdkOverlays.h"

#include "engine/scene/Time.h"

namespace platform {

namespace {
PublisherSdkSystem* driver = nullptr;
}  // namespace

PublisherSdkSystem::PublisherSdkSystem() {
  if (!driver) driver = this;
}

PublisherSdkSystem::~PublisherSdkSystem() {
  if (driver == this) driver = nullptr;
}

void PublisherSdkSystem::Tick(engine::FramePhase phase) {
  if (phase != engine::FramePhase::Input) return;
  // After the driving system is destroyed, the next one to reach its input phase takes over.
  if (!driver) driver = this;
  if (driver != this) return;
  PublisherSdk& sdk = PublisherSdk::Instance();
  sdk.Tick(engine::Time::unscaledDeltaTime());
  // The overlays are built the first time the SDK has something to show.
  const bool showing = sdk.Ads().Overlay() || sdk.Ads().BannerVisible() || sdk.Store().Confirmation() ||
                       sdk.Consent().IsOpen();
  if (showing) SdkOverlays::In(world());
}

}  // namespace platform
