#include "platform/Haptics.h"

#include <mutex>

namespace platform {

namespace {
std::mutex mutex;
bool enabled = false;
std::vector<HapticType> pulses;
}  // namespace

void Haptics::SetEnabled(bool value) {
    std::lock_guard lock(mutex);
    enabled = value;
}

bool Haptics::IsEnabled() {
    std::lock_guard lock(mutex);
    return enabled;
}

void Haptics::Pulse(HapticType type) {
    std::lock_guard lock(mutex);
    if (enabled) pulses.push_back(type);
}

std::vector<HapticType> Haptics::Pulses() {
    std::lock_guard lock(mutex);
    return pulses;
}

void Haptics::ClearRecord() {
    std::lock_guard lock(mutex);
    pulses.clear();
}

}  // namespace platform
