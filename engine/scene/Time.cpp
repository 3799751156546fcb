#include "engine/scene/Time.h"

#include "engine/scene/World.h"

namespace engine {

namespace {
const TimeState kNoTime{};
const TimeState& State() {
  const World* w = World::Current();
  return w ? w->time() : kNoTime;
}
}  // namespace

float Time::time() { return static_cast<float>(State().time); }
float Time::deltaTime() { return static_cast<float>(State().deltaTime); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
  const World* w = World::Current();
  return w ? w->RealtimeSinceStartup() : 0.0;
}
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
  if (World* w = World::Current()) w->SetTimeScale(scale);
}
int Time::frameCount() { return State().frameCount; }

}  // namespace engine
