#include "progression/CharacterSelectionMgr.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "shell/SceneServices.h"
#include "shell/Stores.h"

namespace progression {

int CharacterSelectionMgr::GetGenderId() { return shell::Prefs().GetInt(GenderIdPref, -1); }

void CharacterSelectionMgr::Awake() {
  const engine::Ref<CharacterSelectionMgr> self = engine::Ref<CharacterSelectionMgr>(this);
  if (manButton)
    manButton->onClick.AddListener([self] {
      if (self) self->SelectGender(0);
    });
  if (womanButton)
    womanButton->onClick.AddListener([self] {
      if (self) self->SelectGender(1);
    });
  if (startButton)
    startButton->onClick.AddListener([self] {
      if (self) self->StartGame();
    });
}

void CharacterSelectionMgr::Init(std::function<void()> onSelection) {
  _onSelection = std::move(onSelection);
  if (GetGenderId() != -1) {
    if (visual) visual->SetActive(false);
    if (_onSelection) _onSelection();
    engine::Destroy(gameObject());
    return;
  }
  if (engine::Camera* camera = engine::Camera::main()) {
    camera->transform().SetLocalRotation(engine::Quaternion::Euler(30, 0, 0));
    camera->transform().SetLocalPosition({0, 13.5f, -20.5f});
  }
  if (visual) visual->SetActive(true);
  if (Container1) Container1->SetActive(true);
  if (Container2) Container2->SetActive(false);
  if (manV2) manV2->SetActive(true);
  if (womanV2) womanV2->SetActive(true);
}

void CharacterSelectionMgr::SelectGender(int genderId) {
  shell::SceneServices::LightHaptic();
  shell::SceneServices::PlayButtonSound();
  if (Container1) Container1->SetActive(false);
  shell::Prefs().SetInt(GenderIdPref, genderId);
  const engine::Ref<engine::GameObject> chosen = genderId != 0 ? womanV2 : manV2;
  const engine::Ref<engine::GameObject> other = genderId == 1 ? manV2 : womanV2;
  if (!chosen || !other) return;
  auto& t = chosen->transform();
  const float scale = t.localScale().x * 1.2f;
  const engine::Ref<engine::GameObject> container2 = Container2;
  engine::Tweens::CreateSequence()
      .Join(engine::DoScale(t, scale, ChooseSeconds).SetEase(engine::Ease::Linear))
      .Join(engine::DoLocalMove(t, {0, 0, -1}, ChooseSeconds).SetEase(engine::Ease::Linear))
      .Join(engine::DoLocalRotate(t, {0, 180, 0}, ChooseSeconds).SetEase(engine::Ease::Linear))
      .Join(engine::DoScale(other->transform(), 0.0f, ChooseSeconds).SetEase(engine::Ease::Linear))
      .OnComplete([container2, chosen] {
        if (container2) container2->SetActive(true);
        if (!chosen) return;
        if (auto* animator = chosen->GetComponent<engine::Animator>()) animator->SetTrigger(Waving);
      });
}

void CharacterSelectionMgr::StartGame() {
  shell::SceneServices::LightHaptic();
  shell::SceneServices::PlayButtonSound();
  if (auto onSelection = std::exchange(_onSelection, nullptr)) onSelection();
  if (visual) visual->SetActive(false);
}

}  // namespace progression
