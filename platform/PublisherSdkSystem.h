#pragma once

#include "engine/scene/WorldSystem.h"

namespace platform {

// Gives the publisher SDK its frame: init delay, advert countdowns, time-outs
// and store answers run on the unscaled frame clock of one world. With
// several worlds alive (online tests) only the first one drives the SDK.
class PublisherSdkSystem : public engine::WorldSystem {
 public:
  PublisherSdkSystem();
  ~PublisherSdkSystem() override;

  void Tick(engine::FramePhase phase) override;
};

}  // namespace platform
