/*
 * Records haptic pulses while switched on and drops them otherwise. DeviceHaptics passes the
 * engine's requests to the same static functions, so both routes share one switch and one record.
 */
#include "platform/Haptics.h"

#include <mutex>

namespace platform {

namespace {

// Guards both variables below.
std::mutex mutex;
bool enabled = false;
std::vector<engine::HapticType> pulses;

class DeviceHaptics final : public engine::HapticService {
 public:
  void Pulse(engine::HapticType type) override { Haptics::Pulse(type); }
};

}  // namespace

void Haptics::SetEnabled(bool value) {
  std::lock_guard lock(mutex);
  enabled = value;
}

bool Haptics::IsEnabled() {
  std::lock_guard lock(mutex);
  return enabled;
}

void Haptics::Pulse(engine::HapticType type) {
  std::lock_guard lock(mutex);
  if (enabled) pulses.push_back(type);
}

std::vector<engine::HapticType> Haptics::Pulses() {
  std::lock_guard lock(mutex);
  // A copy, so the caller can read it after the lock is released.
  return pulses;
}

void Haptics::ClearRecord() {
  std::lock_guard lock(mutex);
  pulses.clear();
}

std::shared_ptr<engine::HapticService> Haptics::Service() {
  static const auto service = std::make_shared<DeviceHaptics>();
  return service;
}

}  // namespace platform
