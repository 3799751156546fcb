/*
 * Sends the engine's haptic pulses to a game controller as rumble. Open() picks the controller,
 * and Attach(), called repeatedly, places the nested Service ahead of the world's current one.
 * From then on a pulse reaches Service first, which passes it on and then runs the motors if
 * haptics are enabled.
 */
#include "app/audio/RumbleHaptics.h"

#include "engine/audio/Haptics.h"
#include "platform/Haptics.h"

namespace app {

class RumbleHaptics::Service final : public engine::HapticService {
 public:
  explicit Service(SDL_GameController* controller) : controller_(controller) {}
  void SetNext(std::shared_ptr<engine::HapticService> next) { next_ = std::move(next); }

  void Pulse(engine::HapticType type) override {
    // Forwarded before the setting is checked, so the next service gets the pulse even when rumble
    // is off.
    if (next_) next_->Pulse(type);
    if (!platform::Haptics::IsEnabled()) return;
    // Strength of the low and high motors and how long, by kind of pulse.
    Uint16 low = 0x3000, high = 0x5000;
    Uint32 ms = 40;
    switch (type) {
      case engine::HapticType::Light:
        break;
      case engine::HapticType::Medium:
        low = 0x6000, high = 0x7000, ms = 60;
        break;
      case engine::HapticType::Heavy:
        low = 0xC000, high = 0xA000, ms = 90;
        break;
      case engine::HapticType::Success:
        low = 0x4000, high = 0x9000, ms = 120;
        break;
      case engine::HapticType::Failure:
        low = 0xA000, high = 0x3000, ms = 160;
        break;
    }
    SDL_GameControllerRumble(controller_, low, high, ms);
  }

 private:
  SDL_GameController* controller_;
  std::shared_ptr<engine::HapticService> next_;
};

std::unique_ptr<RumbleHaptics> RumbleHaptics::Open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (controller != nullptr && SDL_GameControllerHasRumble(controller))
      return std::make_unique<RumbleHaptics>(Key(), controller);
    if (controller != nullptr) SDL_GameControllerClose(controller);
  }
  // Balances the successful init above; when a controller is found, the destructor does this
  // instead.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  return nullptr;
}

RumbleHaptics::RumbleHaptics(Key, SDL_GameController* controller)
    : controller_(controller), service_(std::make_shared<Service>(controller)) {}

RumbleHaptics::~RumbleHaptics() {
  SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void RumbleHaptics::Attach() {
  engine::Haptics& haptics = engine::Haptics::Current();
  // Without this check a second call would make the service its own successor, and Pulse() would
  // call itself without end.
  if (haptics.service() == service_) return;
  service_->SetNext(haptics.service());
  haptics.SetService(service_);
}

}  // namespace app
