/*
 * Turns grid counts into platform dimensions and scales the platform to them, at once or over
 * several frames. SetSize stores the target first; Resize and OnDisable both finish by applying
 * those stored fields.
 */
#include "economy/moneyroom/MoneyRoomWalls.h"

#include "engine/math/Mathf.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace economy {

void MoneyRoomWalls::SetSize(int w, int h, int l, bool isImmediate) {
  const float fromWidth = _width;
  const float fromLength = _length;
  // A 4 x 8 x 4 grid gives width 2, height 2 and length 3.
  _width = static_cast<float>(w) * 0.5f;
  _height = static_cast<float>(h) * 0.25f;
  _length = static_cast<float>(l) * 0.75f;
  if (_resize.running()) StopRoutine(_resize);
  _resizing = false;
  // A disabled component takes the size at once instead of starting a routine.
  if (isImmediate || !isActiveAndEnabled()) {
    UpdateSize(_width, _height, _length);
    return;
  }
  _resizing = true;
  _resize = StartRoutine(Resize(fromWidth, fromLength));
}

void MoneyRoomWalls::UpdateSize(float width, float /*height*/, float length) {
  if (platform) platform->SetLocalScale({width, PlatformHeight, length});
}

engine::Routine MoneyRoomWalls::Resize(float fromWidth, float fromLength) {
  // t is the share of ResizeSeconds that has passed: 0.125 s gives 0.25, a quarter of the way.
  float t = 0;
  while (true) {
    t += engine::Time::deltaTime() / ResizeSeconds;
    if (t >= 1) break;
    UpdateSize(engine::Mathf::Lerp(fromWidth, _width, t), _height,
               engine::Mathf::Lerp(fromLength, _length, t));
    co_await engine::NextFrame();
  }
  UpdateSize(_width, _height, _length);
  _resizing = false;
}

// A resize cut short (the room was left) ends at its target.
void MoneyRoomWalls::OnDisable() {
  if (_resizing) UpdateSize(_width, _height, _length);
  _resizing = false;
}

void MoneyRoomWalls::RemapReferences(const engine::CloneMap& map) { map.Remap(platform); }

}  // namespace economy
