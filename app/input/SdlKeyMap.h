#pragma once

#include <SDL_keycode.h>

#include "engine/input/KeyCode.h"

namespace app {

// The engine's key for an SDL key; KeyCode::None for keys the engine does not know.
engine::KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace app
