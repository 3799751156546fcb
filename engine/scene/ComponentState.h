#pragma once

#include <cstdint>

namespace engine {

// Where a component is in its life. Only ComponentLifecycle moves a component between
// these; its header lists the legal moves. The live states come last, so "live" is one
// comparison.
enum class ComponentState : std::uint8_t {
  Created,  // on its object, Awake not run yet (the object has not been active since)
  Awake,    // Awake ran; not live; Start has not run
  Stopped,  // Start ran once; not live now (disabled, or its object is inactive)
  Live,     // OnEnable ran; Start is still due (a Transform stays here: it has no callbacks)
  Running,  // OnEnable and Start ran: it is in the per-frame lists it asked for
};

inline bool IsLive(ComponentState state) { return state >= ComponentState::Live; }

}  // namespace engine
