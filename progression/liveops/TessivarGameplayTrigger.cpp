/*
 * Polls three keys in each Update and raises the matching static hub event when one goes down,
 * skipping an event that has no subscribers.
 */
#include "progression/liveops/TessivarGameplayTrigger.h"

#include "engine/input/Input.h"
#include "progression/liveops/TessivarGameplay.h"

namespace progression::Tessivar {

void TessivarGameplayTrigger::Update() {
  const auto pressed = [](engine::KeyCode key, engine::Event<>& event) {
    if (engine::Input::Current().GetKeyDown(key) && !event.Empty()) event.Raise();
  };
  pressed(_keycodeWin, TessivarGameplay::onWin);
  pressed(_keycodeLose, TessivarGameplay::onLose);
  pressed(_keycodeDisplayRace, TessivarGameplay::onDisplayRace);
}

}  // namespace progression::Tessivar
