/*
 * Records each haptic request and forwards it to the service, if one is set.
 */
#include "engine/audio/Haptics.h"

#include "engine/scene/World.h"

namespace engine {

Haptics& Haptics::Current() {
  if (World* world = World::Current()) return world->System<Haptics>();
  static Haptics detached;
  return detached;
}

void Haptics::Pulse(HapticType type) {
  // Drops the oldest entry when full; requestCount_ still counts it.
  if (requests_.size() >= kMaxRecorded) requests_.erase(requests_.begin());
  requests_.push_back(type);
  ++requestCount_;
  if (service_) service_->Pulse(type);
}

}  // namespace engine
