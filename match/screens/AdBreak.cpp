/*
 * Builds the hidden overlay and runs its countdown. Show activates it and chains two tweens, the
 * fade and then the draining ring, and the end of the second calls Close, which hides the overlay
 * and hands control back through the stored callback.
 */
#include "match/screens/AdBreak.h"

#include <utility>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/SceneKit.h"

namespace match {

AdBreak& AdBreak::Build(engine::World& world, engine::Transform& parent) {
  using shell::SceneKit;
  engine::GameObject& object = SceneKit::Panel(world, "AdBreak", parent);
  // The overlay holds the screen: nothing under it takes a tap during the break.
  object.AddComponent<engine::Image>().SetColor(engine::Color::FromBytes(12, 10, 36, 220));
  auto& adBreak = object.AddComponent<AdBreak>();
  adBreak.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
  SceneKit::TranslatedText(world, "Title", object.transform(), "Ui.adbreak", {0, 160}).SetFontSize(72);
  engine::Image& ring = SceneKit::Picture(world, "CountdownBack", object.transform(), {220, 220});
  ring.SetColor(engine::Color::FromBytes(255, 255, 255, 60));
  engine::Image& countdown = SceneKit::Picture(world, "Countdown", object.transform(), {220, 220});
  countdown.SetColor(engine::Color::FromBytes(255, 194, 79));
  // The radial fill is what lets the fill amount, going from 1 to 0, show as a ring running out.
  countdown.type = engine::ImageType::Filled;
  countdown.fillMethod = engine::FillMethod::Radial360;
  adBreak.fill = &countdown;
  object.SetActive(false);
  return adBreak;
}

void AdBreak::Show(std::function<void()> onClose) {
  gameObject().SetActive(true);
  _onClose = std::move(onClose);
  engine::TweenManager& tweens = world().System<engine::TweenManager>();
  // The tweens of an earlier break go first: left running, its countdown would reach Close early
  // and use up the new onClose.
  if (canvasGroup) tweens.Kill(canvasGroup.Get());
  if (fill) tweens.Kill(fill.Get());
  if (!canvasGroup || !fill) {
    // Without its parts the break has nothing to show; the match still goes on.
    Close();
    return;
  }
  canvasGroup->SetAlpha(0);
  fill->SetFillAmount(1);
  // The callbacks hold a Ref instead of a bare `this`, and test it, because the overlay may be
  // destroyed before a tween ends.
  const engine::Ref<AdBreak> self(this);
  engine::DoFade(*canvasGroup, 1, FadeInSeconds).OnComplete([self] {
    if (!self || !self->fill) return;
    engine::DoFillAmount(*self->fill, 0, CountdownSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
      if (self) self->Close();
    });
  });
}

// The callback is moved out of the member before it is called, so it runs once at most, and a Show
// made from inside it can store its own onClose without losing it.
void AdBreak::Close() {
  // Hidden before the callback, so a break it starts at once stays on screen.
  std::function<void()> onClose = std::exchange(_onClose, nullptr);
  gameObject().SetActive(false);
  if (onClose) onClose();
}

void AdBreak::RemapReferences(const engine::CloneMap& map) {
  map.Remap(canvasGroup);
  map.Remap(fill);
}

}  // namespace match
