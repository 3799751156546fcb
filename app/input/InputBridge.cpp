/*
 * Turns SDL window events into calls on the engine's Input: pointer presses and moves, keys and
 * typed text. Mouse points and normalised touches both end as drawable pixels measured upward from
 * the game screen's corner, so SetScale and SetOrigin have to match the window before events are
 * handled. Touches also pass through a table of slots that gives each SDL finger id a small number
 * from its press to its release.
 */
#include "app/input/InputBridge.h"

#include <string>

#include "app/input/SdlKeyMap.h"
#include "engine/input/Input.h"
#include "platform/Clipboard.h"

namespace app {

// Zero or negative values become 1, which keeps the scale positive and the drawable at least one
// pixel each way.
void InputBridge::SetScale(float pixelsPerPoint, int drawableWidth, int drawableHeight) {
  scale_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
  width_ = drawableWidth > 0 ? drawableWidth : 1;
  height_ = drawableHeight > 0 ? drawableHeight : 1;
}

// Scales, flips y, then takes off the origin: with scale 2, height 2340 and origin 0, the point
// (100, 1000) becomes (200, 340).
engine::Vector2 InputBridge::FromWindow(float x, float y) const {
  return {x * scale_ - static_cast<float>(originX_),
          static_cast<float>(height_) - y * scale_ - static_cast<float>(originY_)};
}

// Searches all slots for the id before claiming one, so a repeated press keeps its number. A
// motion or release with an unknown id gets -1, as does an eleventh finger.
int InputBridge::FingerFor(SDL_FingerID id, bool claim) {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (used_[static_cast<std::size_t>(i)] && fingers_[static_cast<std::size_t>(i)] == id) return i;
  }
  if (!claim) return -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!used_[static_cast<std::size_t>(i)]) {
      used_[static_cast<std::size_t>(i)] = true;
      fingers_[static_cast<std::size_t>(i)] = id;
      return i;
    }
  }
  return -1;
}

bool InputBridge::Handle(const SDL_Event& event, engine::Input& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PressPointer(
            FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      } else {
        input.ReleasePointer(
            FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input.MovePointer(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int finger = FingerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (finger < 0) return false;
      // Touch positions come normalised to the window.
      const engine::Vector2 at{
          event.tfinger.x * static_cast<float>(width_) - static_cast<float>(originX_),
          static_cast<float>(height_) * (1.0f - event.tfinger.y) - static_cast<float>(originY_)};
      if (event.type == SDL_FINGERDOWN) input.PressPointer(at, finger);
      if (event.type == SDL_FINGERMOTION) input.MovePointer(at, finger);
      if (event.type == SDL_FINGERUP) {
        input.ReleasePointer(at, finger);
        // Freed only after the release is passed on; the next new finger may then take this
        // number.
        used_[static_cast<std::size_t>(finger)] = false;
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Tested before the paste, so holding Ctrl+V pastes once.
      if (event.key.repeat != 0) return false;
      // Ctrl+V pastes the clipboard (the window hooks it to the desktop's) into the focused
      // field, as typing would.
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_v &&
          (event.key.keysym.mod & KMOD_CTRL) != 0) {
        const std::string pasted = platform::Clipboard::GetText();
        // An empty clipboard still uses the event up, so V is not pressed as a key.
        if (!pasted.empty()) input.TypeText(pasted);
        return true;
      }
      const engine::KeyCode key = KeyFromSdl(event.key.keysym.sym);
      if (key == engine::KeyCode::None) return false;
      if (event.type == SDL_KEYDOWN) {
        input.PressKey(key);
      } else {
        input.ReleaseKey(key);
      }
      return true;
    }
    case SDL_TEXTINPUT:
      input.TypeText(event.text.text);
      return true;
    default:
      return false;
  }
}

}  // namespace app
