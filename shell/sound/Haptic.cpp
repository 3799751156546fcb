/*
 * Passes a pulse on only when the queue kept for its strength has room, so a burst of light pulses
 * leaves the heavy allowance untouched.
 */
#include "shell/sound/Haptic.h"

#include "engine/audio/Haptics.h"
#include "engine/scene/Time.h"

namespace shell {

// With 0.00, 0.02 and 0.04 queued, a pulse at 0.06 is refused; at 0.11 the first has expired and
// it passes. Refusals are not recorded, so they don't prolong the block.
bool Haptic::TryAdd(std::deque<float>& queue, float now) {
  while (!queue.empty()) {
    if (now - queue.front() > tickDelay) {
      queue.pop_front();
      continue;
    }
    if (queue.size() < 3) break;
    return false;
  }
  queue.push_back(now);
  return true;
}

namespace {
bool Pulse(std::deque<float>& queue, engine::HapticType type) {
  if (!Haptic::TryAdd(queue, engine::Time::time())) return false;
  engine::Haptics::Current().Pulse(type);
  return true;
}
}  // namespace

bool Haptic::Light() { return Pulse(_lastLight, engine::HapticType::Light); }
bool Haptic::Medium() { return Pulse(_lastMedium, engine::HapticType::Medium); }
bool Haptic::Heavy() { return Pulse(_lastHeavy, engine::HapticType::Heavy); }

void Haptic::Reset() {
  _lastLight.clear();
  _lastMedium.clear();
  _lastHeavy.clear();
}

}  // namespace shell
