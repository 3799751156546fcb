#include "progression/hand/HandCustomizationPopupMessagesMgr.h"

#include "engine/render/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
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
  rect.SetAnchoredPosition(local + engine::Vector2{0, Lift});
  label->SetActive(true);
  if (auto* popup = label->GetComponent<HandCustomizationMessage>()) popup->Init(message);
}

void HandCustomizationPopupMessagesMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(messagesPool);
}

}  // namespace progression
