#include "platform/PublisherSdkSystem.h"

#include "platform/PublisherSdk.h"

#include "engine/Time.h"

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
    if (!driver) driver = this;
    if (driver == this) PublisherSdk::Instance().Tick(engine::Time::unscaledDeltaTime());
}

}  // namespace platform
