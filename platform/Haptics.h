#pragma once

#include "engine/audio/HapticService.h"
#include "engine/audio/HapticType.h"

#include <memory>
#include <vector>

namespace platform {

// The device's haptics service behind the engine's haptic requests: while
// switched on, pulses are recorded (the desktop front end may show them);
// while off, they do nothing.
class Haptics {
 public:
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  static void Pulse(engine::HapticType type);
  static std::vector<engine::HapticType> Pulses();
  static void ClearRecord();

  // The service to hand to engine::Haptics::SetService.
  static std::shared_ptr<engine::HapticService> Service();
};

}  // namespace platform
