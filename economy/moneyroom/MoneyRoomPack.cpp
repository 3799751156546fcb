#include "economy/moneyroom/MoneyRoomPack.h"

#include <cmath>
#include <numbers>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace economy {

void MoneyRoomPack::Init(int h, bool isImmediate) {
  _height = h;
  const float height = static_cast<float>(h) * PackHeight;
  if (body) {
    body->SetLocalPosition({0, height / 2, 0});
    body->SetLocalScale({0.75f, height, 0.45f});
  }
  if (topMark) topMark->SetLocalPosition({0, height + 0.01f, 0});
  if (_pop.running()) StopRoutine(_pop);
  _popping = false;
  transform().SetLocalScale(engine::Vector3::one());
  if (isImmediate || !isActiveAndEnabled()) return;
  _popping = true;
  _pop = StartRoutine(Pop(h));
}

engine::Routine MoneyRoomPack::Pop(int h) {
  float t = 0;
  while (true) {
    t += engine::Time::deltaTime() / PopSeconds;
    if (t >= 1) break;
    const float swell = PopStrength * std::sin(std::numbers::pi_v<float> * t);
    transform().SetLocalScale({1 + swell, 1 + swell / static_cast<float>(h), 1 + swell});
    co_await engine::NextFrame();
  }
  transform().SetLocalScale(engine::Vector3::one());
  _popping = false;
}

// A pop cut short (the room was left) must not leave the column swollen.
void MoneyRoomPack::OnDisable() {
  if (_popping) transform().SetLocalScale(engine::Vector3::one());
  _popping = false;
}

void MoneyRoomPack::RemapReferences(const engine::CloneMap& map) {
  map.Remap(body);
  map.Remap(topMark);
}

}  // namespace economy
