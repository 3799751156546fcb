#include "progression/levels/LevelsOutputLevel.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "progression/rules/LevelsStrip.h"

namespace progression {

void LevelsOutputLevel::Init(int level, bool isComplete, bool isFinal) {
  if (levelOutput) {
    levelOutput->SetText(match::LevelMgr::GetDispRevLevel(level));
    levelOutput->SetColor(engine::Color::white());
  }
  if (auto* badge = GetComponent<engine::Image>())
    badge->SetColor(isComplete ? completeColor : incompleteColor);
  const float scale = isFinal ? LevelsStrip::FinalBadgeScale : 1.0f;
  _intialScale = {scale, scale, scale};
  transform().SetLocalScale(_intialScale);
  _isActive = false;
  _tl = 0;
}

void LevelsOutputLevel::SetActive() {
  if (levelOutput) levelOutput->SetColor(completeColor);
  _isActive = true;
}

void LevelsOutputLevel::Update() {
  if (!_isActive) return;
  _tl += engine::Time::deltaTime();
  transform().SetLocalScale(_intialScale * LevelsStrip::Pulse(_tl));
}

void LevelsOutputLevel::RemapReferences(const engine::CloneMap& map) { map.Remap(levelOutput); }

}  // namespace progression
