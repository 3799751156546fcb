/*
 * Names the kinds of haptic pulse by strength or outcome.
 */
#pragma once

namespace platform {

enum class HapticType { Light, Medium, Heavy, Success, Failure };

}  // namespace platform
