#pragma once

#include "engine/audio/HapticType.h"

namespace engine {

// What the engine needs of the device's vibration motor; the platform layer implements
// it and hands it to Haptics::SetService.
class HapticService {
 public:
  virtual ~HapticService() = default;
  virtual void Pulse(HapticType type) = 0;
};

}  // namespace engine
