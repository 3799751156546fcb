#pragma once

#include <cstdint>

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType : std::uint8_t {
  Restart,      // jump back to the start value
  Yoyo,         // play backwards, then forwards again
  Incremental,  // each loop continues from where the previous one ended
};

}  // namespace engine
