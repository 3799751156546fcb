#include "match/MoneyBill.h"

#include <cmath>
#include <numbers>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "match/MoneyMgr.h"

namespace match {

std::string MoneyBill::FormatAmount(std::int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(value);
  if (negative) digits.erase(0, 1);
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[static_cast<std::size_t>(i)];
  }
  return negative ? "-" + out : out;
}

void MoneyBill::Dress(std::int64_t value, int billLevel) {
  Value = value;
  if (valueOutput) valueOutput->SetText(FormatAmount(value));
  MoneyMgr* mgr = owner ? owner.Get() : MoneyMgr::Agent;
  if (billMeshRenderer && mgr) billMeshRenderer->SetSharedMaterial(mgr->GetBillMaterial(billLevel));
  transform().SetLocalScale(engine::Vector3::one());
  transform().SetLocalRotation(engine::Quaternion::identity());
  if (valueOutput) valueOutput->gameObject().SetActive(true);
}

void MoneyBill::Init(std::int64_t value, int billLevel) {
  StopAllRoutines();
  engine::Tweens::Kill(&transform());
  Dress(value, billLevel);
  ShowValue();
}

void MoneyBill::SetValue(std::int64_t value, int billLevel) { Dress(value, billLevel); }

void MoneyBill::ShowValue() {
  if (valueContainer) valueContainer->SetActive(true);
}

void MoneyBill::HideValue() {
  if (valueContainer) valueContainer->SetActive(false);
}

bool MoneyBill::IsLabelShown() const { return valueContainer && valueContainer->activeSelf(); }

void MoneyBill::AnimateSpawn() {
  if (isActiveAndEnabled()) StartRoutine(SpawnPulse());
}

engine::Routine MoneyBill::SpawnPulse() {
  const engine::Vector3 initial = engine::Vector3::one();
  for (float t = 0.0f; t < 1.0f; t += 4.0f * engine::Time::deltaTime()) {
    const float pulse = 1.0f + 0.2f * std::sin(std::numbers::pi_v<float> * t);
    transform().SetLocalScale(initial * pulse);
    co_await engine::NextFrame{};
  }
  transform().SetLocalScale(initial);
}

void MoneyBill::AnimateRemove(bool isPlayerStack) {
  const float side = isPlayerStack ? -1.0f : 1.0f;
  engine::Transform& t = transform();
  engine::DoJump(t, t.position() + engine::Vector3{5.0f * side, 0.0f, 0.0f}, 3.0f, 1, 2.0f);
  const engine::Ref<engine::GameObject> self(&gameObject());
  engine::DoRotate(t, {0.0f, 0.0f, 180.0f * -side}, 0.8f, engine::RotateMode::WorldAxisAdd)
      .OnComplete([self] {
        if (self) self->SetActive(false);
      });
}

void MoneyBill::RemapReferences(const engine::CloneMap& map) {
  map.Remap(valueContainer);
  map.Remap(valueOutput);
  map.Remap(billMeshRenderer);
  map.Remap(owner);
}

}  // namespace match
