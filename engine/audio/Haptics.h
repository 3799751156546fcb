#pragma once

#include <memory>
#include <vector>

#include "engine/audio/HapticService.h"
#include "engine/audio/HapticType.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

// Haptic pulse requests of a world, passed on to the platform's HapticService (none set:
// they are only recorded). Through Haptics::Current() (a detached one without a world).
class Haptics final : public WorldSystem {
 public:
  static constexpr std::size_t kMaxRecorded = 256;

  static Haptics& Current();

  void SetService(std::shared_ptr<HapticService> service) { service_ = std::move(service); }
  const std::shared_ptr<HapticService>& service() const { return service_; }

  void Pulse(HapticType type);
  void Light() { Pulse(HapticType::Light); }
  void Medium() { Pulse(HapticType::Medium); }
  void Heavy() { Pulse(HapticType::Heavy); }
  void Success() { Pulse(HapticType::Success); }
  void Failure() { Pulse(HapticType::Failure); }

  // The latest requests, oldest first (at most kMaxRecorded), for tests.
  const std::vector<HapticType>& requests() const { return requests_; }
  int requestCount() const { return requestCount_; }
  void ClearRequests() { requests_.clear(); }

 private:
  std::shared_ptr<HapticService> service_;
  std::vector<HapticType> requests_;
  int requestCount_ = 0;
};

}  // namespace engine
