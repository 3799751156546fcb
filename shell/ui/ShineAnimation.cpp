/*
 * Moves the object along its local x with a timed sweep that Start sets up and Update advances.
 */
#include "shell/ui/ShineAnimation.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace shell {

void ShineAnimation::Start() {
  _sweep = {fromX, toX, interval, runTime, 0};
  // Begin loads the timer with runTime, so the first sweep starts without waiting for interval.
  transform().SetLocalPosition({_sweep.Begin(), 0, 0});
}

void ShineAnimation::Update() {
  transform().SetLocalPosition({_sweep.Advance(engine::Time::deltaTime()), 0, 0});
}

}  // namespace shell
