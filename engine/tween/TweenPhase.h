#pragma once

#include <cstdint>

namespace engine {

// Where a tween or sequence is in its run; exactly one holds at a time.
//   Playing   advanced by every update (a nested one is moved by its sequence instead)
//   Paused    stays where it is until played again
//   Complete  at the end of its last loop; kept so only when not auto-killed
//   Killed    done for good: its handles are inert and its slot goes back to the pool
// Moves: Playing <-> Paused (Pause, Play); Playing or Paused -> Complete (reaching the end,
// Complete()); Complete -> Paused (Rewind; Restart then plays); any -> Killed. A nested
// tween also goes back from Complete to Playing when its sequence seeks back over it.
enum class TweenPhase : std::uint8_t { Playing, Paused, Complete, Killed };

}  // namespace engine
