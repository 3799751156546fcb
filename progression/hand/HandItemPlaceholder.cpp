#include "progression/hand/HandItemPlaceholder.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/WorldTweens.h"
#include "progression/hand/HandItem.h"

namespace progression {
namespace {

void SetMaterial(engine::GameObject& visual, const std::shared_ptr<engine::Material>& material) {
  if (!material) return;
  for (engine::MeshRenderer* renderer : visual.GetComponentsInChildren<engine::MeshRenderer>(true))
    renderer->SetSharedMaterial(material);
}

}  // namespace

bool HandItemPlaceholder::CanLiftFrom() const { return !_isLanding && _content; }

engine::Vector3 HandItemPlaceholder::GetTargetPosition() const { return transform().position(); }

engine::Quaternion HandItemPlaceholder::GetTargetRotation() const { return transform().rotation(); }

std::string HandItemPlaceholder::GetPrefName() const { return PlaceholderPref + gameObject().name(); }

void HandItemPlaceholder::StopVisualAnimations() {
  engine::TweenManager& tweens = TweensOf(*this);
  for (const auto& visual : visuals)
    if (visual) tweens.Kill(&visual->transform());
}

void HandItemPlaceholder::Show() {
  _isShown = true;
  StopVisualAnimations();
  for (const auto& visual : visuals) {
    if (!visual) continue;
    visual->SetActive(true);
    SetMaterial(*visual, showMaterial);
    visual->transform().SetLocalScale({1.55f, 1.55f, 2.15f});
    engine::DoScale(visual->transform(), engine::Vector3{1.6f, 1.6f, 2.3f}, 0.3f)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void HandItemPlaceholder::Hide() {
  _isShown = false;
  StopVisualAnimations();
  for (const auto& visual : visuals)
    if (visual) visual->SetActive(false);
}

void HandItemPlaceholder::PutHighlight(bool isHighlighted) {
  for (const auto& visual : visuals) {
    if (!visual) continue;
    visual->SetActive(true);
    SetMaterial(*visual, isHighlighted ? highlightMaterial : showMaterial);
  }
}

void HandItemPlaceholder::Land(HandItem& handItem, bool needToAddCoins) {
  engine::Ref<HandItem> previous = _content;
  _content = &handItem;
  _isLanding = true;
  StartRoutine(LandRoutine(&handItem, previous, needToAddCoins));
}

HandItem* HandItemPlaceholder::ExtractContent() {
  HandItem* content = _content.Get();
  _content.Reset();
  return content;
}

engine::Routine HandItemPlaceholder::LandRoutine(engine::Ref<HandItem> item, engine::Ref<HandItem> previous,
                                                 bool needToAddCoins) {
  const engine::Ref<HandItemPlaceholder> self(this);
  if (!item) {
    _isLanding = false;
    co_return;
  }
  const engine::Vector3 fromPosition = item->transform().position();
  const engine::Quaternion fromRotation = item->transform().rotation();
  float elapsed = 0.0f;
  while (true) {
    const float t = std::clamp(elapsed / LandSeconds, 0.0f, 1.0f);
    if (t >= 1.0f) break;
    item->transform().SetPositionAndRotation(engine::Vector3::Lerp(fromPosition, GetTargetPosition(), t),
                                             engine::Quaternion::Lerp(fromRotation, GetTargetRotation(), t));
    co_await engine::NextFrame();
    if (!self || !item) co_return;
    elapsed += engine::Time::deltaTime();
  }
  item->Follow(&transform(), true);
  _isLanding = false;
  OnLanded(previous, *item, needToAddCoins);
}

void HandItemPlaceholder::OnLanded(engine::Ref<HandItem> previous, HandItem& item, bool needToAddCoins) {
  if (previous) {
    Merge(*previous, item);
    return;
  }
  if (HandCustomizationMgr* mgr = HandCustomizationMgr::Agent) {
    if (mgr->NeedToShowDragTutorial()) mgr->PassDragTutorial();
  }
  item.GenMessage(needToAddCoins);
}

void HandItemPlaceholder::RemapReferences(const engine::CloneMap& map) {
  for (auto& visual : visuals) map.Remap(visual);
  map.Remap(_content);
}

}  // namespace progression
