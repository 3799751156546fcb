#include "economy/moneyroom/ActionButtonsV2.h"

#include <utility>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "match/LevelMgr.h"
#include "shell/SceneServices.h"

namespace economy {

void ActionButtonsV2::Init(std::function<void()> startGame) {
  if (startButton) startButton->onClick.AddListener(std::move(startGame));
}

void ActionButtonsV2::Start() {
  if (!unlockedPVPButton) return;
  const engine::Ref<ActionButtonsV2> self(this);
  unlockedPVPButton->onClick.AddListener([self] {
    shell::SceneServices::LightHaptic();
    shell::SceneServices::PlayButtonSound();
    if (self && self->PvPMenuMgr) self->PvPMenuMgr->SetActive(true);
  });
}

void ActionButtonsV2::Update() {
  const int level = match::LevelMgr::Current();
  if (unlockedPVPButton) unlockedPVPButton->gameObject().SetActive(level >= PvPFromLevel);
  if (lockedPVPButton) lockedPVPButton->SetActive(level < PvPFromLevel);
}

void ActionButtonsV2::RemapReferences(const engine::CloneMap& map) {
  map.Remap(startButton);
  map.Remap(unlockedPVPButton);
  map.Remap(lockedPVPButton);
  map.Remap(PvPMenuMgr);
}

}  // namespace economy
