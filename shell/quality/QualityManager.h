#pragma once

#include "platform/DeviceInfo.h"

#include "engine/scene/Component.h"

namespace engine {
class QualitySettings;
}

namespace shell {

// Sorts the device into a quality tier (0 low, 1 medium, 2 high) when it is
// created and sets frame rate, quality level and shadows from it.
class QualityManager : public engine::Component {
 public:
  void Awake() override;

  static int GetDeviceTier();
  static int GetDeviceTier(const platform::DeviceInfo& device);
  static void Apply(int tier, engine::QualitySettings& settings);
};

}  // namespace shell
