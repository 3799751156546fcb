/*
 * Asks a first-time player to choose between two figures, saves the answer and then lets the game
 * go on. Build makes the canvas part and the figures, Awake connects the buttons, and Init either
 * shows the choice or, when one is saved, runs the callback and removes both parts. A gender
 * button leads to SelectGender, which saves and plays the animation that ends by showing the start
 * button; StartGame then runs the callback.
 */
#include "progression/CharacterSelectionMgr.h"

#include "progression/CharacterFigure.h"

#include <memory>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"
#include "shell/saved/Stores.h"
#include "shell/style/UiStyle.h"

namespace progression {

// -1 until a choice is saved; afterwards 0 for the man, 1 for the woman.
int CharacterSelectionMgr::GetGenderId() { return shell::Prefs().GetInt(GenderIdPref, -1); }

// Buttons still unset here get no listener, so Build must have filled the fields first.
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
  // The figures' root is not under this object, so it is reached through the man's parent and has
  // to be switched and destroyed separately.
  engine::GameObject* figures =
      manV2 ? manV2->transform().parent() != nullptr ? &manV2->transform().parent()->gameObject() : nullptr
            : nullptr;
  if (GetGenderId() != -1) {
    if (visual) visual->SetActive(false);
    if (figures != nullptr) engine::Destroy(*figures);
    if (_onSelection) _onSelection();
    engine::Destroy(gameObject());
    return;
  }
  if (engine::Camera* camera = engine::Camera::main()) {
    // With no parent moving it, the camera looks 30 degrees down: over the 20.5 units to z = 0 the
    // view drops 20.5 x tan 30, about 11.8, and meets that plane near y = 1.7.
    camera->transform().SetLocalRotation(engine::Quaternion::Euler(30, 0, 0));
    camera->transform().SetLocalPosition({0, 13.5f, -20.5f});
  }
  if (visual) visual->SetActive(true);
  if (figures != nullptr) figures->SetActive(true);
  if (Container1) Container1->SetActive(true);
  if (Container2) Container2->SetActive(false);
  if (manV2) manV2->SetActive(true);
  if (womanV2) womanV2->SetActive(true);
}

void CharacterSelectionMgr::SelectGender(int genderId) {
  shell::SceneServices::LightHaptic();
  shell::SceneServices::PlayButtonSound();
  // Takes both buttons away at the first tap, so no second choice starts while the figures move.
  if (Container1) Container1->SetActive(false);
  // Saved at once: a first run that ends before the next save must not ask again.
  shell::Prefs().SetInt(GenderIdPref, genderId).IgnoreError();
  if (const auto saved = shell::Prefs().Save(); !saved)
    engine::Log::Warning("character choice not saved: " + saved.error().message);
  const engine::Ref<engine::GameObject> chosen = genderId != 0 ? womanV2 : manV2;
  const engine::Ref<engine::GameObject> other = genderId == 1 ? manV2 : womanV2;
  if (!chosen || !other) return;
  auto& t = chosen->transform();
  // A fifth larger than now: 1 becomes 1.2, and with the root's 1.4 that is 1.68 in the world.
  const float scale = t.localScale().x * 1.2f;
  const engine::Ref<engine::GameObject> container2 = Container2;
  // Joined tweens run at the same time: the chosen figure goes to the middle and a little nearer
  // the camera while the other shrinks to nothing.
  engine::Tweens::CreateSequence()
      .Join(engine::DoScale(t, scale, ChooseSeconds).SetEase(engine::Ease::Linear))
      .Join(engine::DoLocalMove(t, {0, 0, -1}, ChooseSeconds).SetEase(engine::Ease::Linear))
      .Join(engine::DoLocalRotate(t, {0, 180, 0}, ChooseSeconds).SetEase(engine::Ease::Linear))
      .Join(engine::DoScale(other->transform(), 0.0f, ChooseSeconds).SetEase(engine::Ease::Linear))
      .OnComplete([container2, chosen] {
        // The start button appears only after the movement. The refs are tested since the objects
        // may be gone by then.
        if (container2) container2->SetActive(true);
        if (!chosen) return;
        if (auto* animator = chosen->GetComponent<engine::Animator>()) animator->SetTrigger(Waving);
      });
}

void CharacterSelectionMgr::StartGame() {
  shell::SceneServices::LightHaptic();
  shell::SceneServices::PlayButtonSound();
  // The callback is taken out before it is called, so a second press of the button cannot run it
  // again.
  if (auto onSelection = std::exchange(_onSelection, nullptr)) onSelection();
  if (visual) visual->SetActive(false);
  if (manV2 && manV2->transform().parent() != nullptr)
    manV2->transform().parent()->gameObject().SetActive(false);
}

CharacterSelectionMgr& CharacterSelectionMgr::Build(engine::World& world, engine::Transform& canvas) {
  using shell::SceneKit;
  engine::GameObject& selection = SceneKit::Hidden(world.CreateUIObject("CharacterSelection", &canvas));
  auto& mgr = selection.AddComponent<CharacterSelectionMgr>();
  engine::GameObject& visual = SceneKit::Panel(world, "Visual", selection.transform());
  mgr.visual = &visual;
  engine::Label& title =
      SceneKit::TranslatedText(world, "Title", visual.transform(), "Ui.choosecharacter", {0, 1000});
  static_cast<engine::RectTransform&>(title.transform()).SetSizeDelta({1100, 150});
  title.SetFontSize(76);
  title.SetBold(true);
  title.SetColor({0.10f, 0.17f, 0.33f, 1});
  title.raycastTarget = false;
  engine::GameObject& choose = SceneKit::Panel(world, "Container1", visual.transform());
  mgr.Container1 = &choose;
  mgr.manButton = &shell::Styled(
      SceneKit::TranslatedButton(world, "ManButton", choose.transform(), "Ui.man", {-300, -900}),
      shell::UiStyle::Man);
  mgr.womanButton = &shell::Styled(
      SceneKit::TranslatedButton(world, "WomanButton", choose.transform(), "Ui.woman", {300, -900}),
      shell::UiStyle::Woman);
  engine::GameObject& start = SceneKit::Hidden(SceneKit::Panel(world, "Container2", visual.transform()));
  mgr.Container2 = &start;
  mgr.startButton = &shell::Styled(
      SceneKit::TranslatedButton(world, "StartButton", start.transform(), "Ui.start", {0, -900}),
      shell::UiStyle::Go);
  // Both figures share this controller, but each has its own Animator, so the trigger makes only
  // the chosen one wave.
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle").AddState("Waving", 2.0f, false);
  controller->AddParameter(Waving, engine::AnimatorParameterType::Trigger);
  controller->AddTransition("Idle", "Waving", Waving);
  // The figures stand in the world, not on the canvas (whose transform is in screen pixels);
  // they show and go with the choice's visual.
  engine::GameObject& figures = shell::SceneKit::Hidden(world.CreateObject(FiguresName));
  // Scales the children's places too: x = 2 below ends up at 2.8 in the world.
  figures.transform().SetLocalScale({1.4f, 1.4f, 1.4f});
  // Each figure stands turned a little towards the other; the choice turns the chosen one to
  // (0, 180, 0), which faces the camera: the figure itself is built facing the other way.
  for (const auto& [name, x, turn, ref] :
       {std::tuple{"ManV2", -2.0f, 155.0f, &mgr.manV2}, std::tuple{"WomanV2", 2.0f, 205.0f, &mgr.womanV2}}) {
    // 155 and 205 lie 25 degrees to either side of 180, the angle the chosen figure turns to.
    engine::GameObject& model = world.CreateObject(name, &figures.transform());
    model.transform().SetLocalPosition({x, 0, 0});
    model.transform().SetLocalRotation(engine::Quaternion::Euler(0, turn, 0));
    model.AddComponent<engine::Animator>(controller);
    engine::GameObject& figure = world.CreateObject("Figure", &model.transform());
    // Half a turn makes the figure, built facing -z, face the model's +z; the model's own 180 then
    // turns it back to the camera.
    figure.transform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    CharacterFigure::Build(world, figure, ref == &mgr.womanV2);
    *ref = &model;
  }
  return mgr;
}

}  // namespace progression
