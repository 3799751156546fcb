#pragma once

#include <SDL.h>

#include <memory>

#include "engine/audio/HapticService.h"

namespace app {

// Haptic pulses as a short rumble of the first game controller that can rumble. It sits
// in front of whatever service the game installed (which still gets every pulse and
// decides, through the haptics setting, whether the device should feel it). Without such
// a controller there is nothing to do and Open() gives null.
class RumbleHaptics {
  // Made only through the factory above; the key keeps others from calling the constructor.
  struct Key {
    explicit Key() = default;
  };

 public:
  RumbleHaptics(Key, SDL_GameController* controller);
  static std::unique_ptr<RumbleHaptics> Open();
  ~RumbleHaptics();
  RumbleHaptics(const RumbleHaptics&) = delete;
  RumbleHaptics& operator=(const RumbleHaptics&) = delete;

  // Puts itself in front of the current world's haptics service when the game changed it.
  void Attach();

 private:
  class Service;

  SDL_GameController* controller_;
  std::shared_ptr<Service> service_;
};

}  // namespace app
