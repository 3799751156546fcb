#include "progression/hand/HandCustomizationPopupMessagesMgr.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransformUtility.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/hand/HandCustomizationMessage.h"
#include "shell/pools/PartsPool.h"

namespace progression {

void HandCustomizationPopupMessagesMgr::Init() {
  if (messagesPool) messagesPool->Init();
}

void HandCustomizationPopupMessagesMgr::Add(engine::Vector3 pos, const std::string& message) {
  engine::GameObject* label = messagesPool ? messagesPool->GetPart() : nullptr;
  if (!label) return;
  const engine::Vector2 screen =
      engine::RectTransformUtility::WorldToScreenPoint(HandCustomizationMgr::ScreenCamera(), pos);
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      static_cast<engine::RectTransform&>(transform()), screen, nullptr, local);
  auto& rect = static_cast<engine::RectTransform&>(label->transform());
  // The name stays whole on the screen however near its edge the ring is.
  const float half = engine::Label::Measure(message, HandCustomizationMessage::FontSize, false) / 2 + Margin;
  const float limit =
      std::max(0.0f, static_cast<engine::RectTransform&>(transform()).rect().width / 2 - half);
  rect.SetAnchoredPosition({std::clamp(local.x, -limit, limit), local.y + Lift});
  label->SetActive(true);
  if (auto* popup = label->GetComponent<HandCustomizationMessage>()) popup->Init(message);
}

void HandCustomizationPopupMessagesMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(messagesPool);
}

}  // namespace progression
