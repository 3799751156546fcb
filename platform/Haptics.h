#pragma once

#include "platform/HapticType.h"

#include <vector>

namespace platform {

// The device's haptics service: while switched on, pulses are recorded (the
// desktop front end may show them); while off, they do nothing.
class Haptics {
public:
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    static void Pulse(HapticType type);
    static std::vector<HapticType> Pulses();
    static void ClearRecord();
};

}  // namespace platform
