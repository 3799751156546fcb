#pragma once

namespace engine {

// Strengths and kinds of a haptic pulse.
enum class HapticType { Light, Medium, Heavy, Success, Failure };

}  // namespace engine
