/*
 * Limits how often the device vibrates: each strength has its own queue of pulse times, so a burst
 * of light pulses does not use up the heavy ones.
 */
#include "shell/Haptic.h"

#include "platform/Haptics.h"

#include "engine/Time.h"

namespace shell {

// Times enter in order, so the front is the oldest. Expired ones are dropped first; if three
// remain within tickDelay, the call is refused and not recorded.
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
bool Pulse(std::deque<float>& queue, platform::HapticType type) {
    if (!Haptic::TryAdd(queue, engine::Time::time())) return false;
    platform::Haptics::Pulse(type);
    return true;
}
}  // namespace

bool Haptic::Light() { return Pulse(_lastLight, platform::HapticType::Light); }
bool Haptic::Medium() { return Pulse(_lastMedium, platform::HapticType::Medium); }
bool Haptic::Heavy() { return Pulse(_lastHeavy, platform::HapticType::Heavy); }

void Haptic::Reset() {
    _lastLight.clear();
    _lastMedium.clear();
    _lastHeavy.clear();
}

}  // namespace shell
