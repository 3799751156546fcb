#include "progression/hand/HandCustomizationPlacement.h"

#include <cmath>
#include <utility>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"
#include "progression/hand/HandRing.h"

namespace progression {
namespace {

float Wrapped(float degrees) {
  const float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

}  // namespace

void HandCustomizationPlacement::Init() {
  _content.Reset();
  collectibleRingId = -1;
  onCollectibleRingLanded = nullptr;
  _contentType = HandCustomizationPlacementContentType::None;
  if (RingUpgradeToSilverButton) RingUpgradeToSilverButton->SetActive(false);
}

void HandCustomizationPlacement::AddRing(HandRing& handRing) {
  engine::Transform& ring = handRing.transform();
  ring.SetPosition(transform().position() + engine::Vector3::up() * ContentHeight);
  ring.SetLocalEulerAngles({45, 0, 0});
  _contentPosition = ring.position();
  const engine::Vector3 e = ring.localEulerAngles();
  _contentRotationAngles = {Wrapped(e.x), Wrapped(e.y), Wrapped(e.z)};
  _content = &handRing;
  _contentType = HandCustomizationPlacementContentType::Ring;
  if (RingUpgradeToSilverButton) RingUpgradeToSilverButton->SetActive(false);
}

engine::Quaternion HandCustomizationPlacement::GetTargetRotation() const {
  return engine::Quaternion::Euler(_contentRotationAngles);
}

bool HandCustomizationPlacement::IsContentPresent() const {
  if (!_content || !_content->gameObject().activeSelf()) return false;
  const engine::Transform& t = _content->transform();
  return engine::Vector3::Distance(t.position(), _contentPosition) < 0.001f &&
         engine::Quaternion::Angle(t.localRotation(), GetTargetRotation()) < 0.001f;
}

HandItem* HandCustomizationPlacement::ExtractContent() {
  HandItem* content = _content.Get();
  _content.Reset();
  _contentType = HandCustomizationPlacementContentType::None;
  const int claimed = std::exchange(collectibleRingId, -1);
  if (claimed >= 0 && content)
    if (auto landed = std::exchange(onCollectibleRingLanded, nullptr)) landed(claimed);
  return content;
}

bool HandCustomizationPlacement::UpgradeRingToSilver() {
  auto* ring = dynamic_cast<HandRing*>(_content.Get());
  if (!ring || !IsContentPresent() || ring->MetalLevel >= RingLevels::MaxMetal) return false;
  ring->UpdateLevels(ring->MetalLevel + 1, ring->GemLevel);
  if (RingUpgradeToSilverButton) RingUpgradeToSilverButton->SetActive(false);
  return true;
}

void HandCustomizationPlacement::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_content);
  map.Remap(RingUpgradeToSilverButton);
}

}  // namespace progression
