/*
 * Flies an object in a straight line at a constant random speed, spinning it until its life runs
 * out and it is deactivated. Init draws the values that Update reads; it refills the life but does
 * not reactivate the object.
 */
#include "match/results/FinishAnimationPart.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace match {

void FinishAnimationPart::Init(int dir) {
  const float scale = engine::Random::Range(1.0f, 1.25f);
  transform().SetLocalScale({scale, scale, scale});
  _dir = dir;
  _tl = LifeSeconds;
  _power = static_cast<float>(engine::Random::Range(1500, 4000));
  _angle = static_cast<float>(engine::Random::Range(20, 70)) * engine::Mathf::Deg2Rad;
}

void FinishAnimationPart::Update() {
  const float dt = engine::Time::deltaTime();
  const float dir = static_cast<float>(_dir);
  engine::Transform& t = transform();
  const engine::Vector3 step{std::cos(_angle) * _power * dir, std::sin(_angle) * _power, 0};
  t.SetLocalPosition(t.localPosition() + step * dt);
  _tl -= dt;
  float z = std::fmod(t.localEulerAngles().z, 360.0f);
  if (z < 0) z += 360.0f;
  // Spins at a tenth of the speed, against dir: a power of 2000 with dir 1 gives -200 degrees a
  // second.
  t.SetLocalEulerAngles({0, 0, z + (_power / -10.0f) * dt * dir});
  if (_tl < 0) gameObject().SetActive(false);
}

}  // namespace match
