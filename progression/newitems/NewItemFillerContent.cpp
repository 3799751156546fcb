/*
 * Builds and drives one tile of a column: a vertical fill that shows progress, and an item picture
 * that fades in once the tile is complete. Init sets a state at once, while MarkComplete and
 * MarkIncomplete animate the item. All three first stop the tweens still running on it.
 */
#include "progression/newitems/NewItemFillerContent.h"

#include <algorithm>
#include <utility>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageType.h"
#include "progression/WorldTweens.h"
#include "shell/SceneKit.h"

namespace progression {

NewItemFillerContent& NewItemFillerContent::Build(engine::World& world, engine::Transform& column,
                                                  std::string name, engine::Vector2 position) {
  using shell::SceneKit;
  engine::Image& frame = SceneKit::Picture(world, std::move(name), column, {130, 170});
  frame.SetColor(engine::Color::FromBytes(40, 30, 90, 220));
  // The column only shows: taps at the screen's edge still reach the board.
  frame.raycastTarget = false;
  static_cast<engine::RectTransform&>(frame.transform()).SetAnchoredPosition(position);
  auto& part = frame.gameObject().AddComponent<NewItemFillerContent>();
  engine::Image& fill = SceneKit::Picture(world, "Fill", frame.transform(), {110, 150});
  fill.SetColor(engine::Color::FromBytes(255, 196, 37));
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Vertical;
  fill.raycastTarget = false;
  part.fillerContent = &fill;
  engine::GameObject& unlocked = SceneKit::Panel(world, "Unlocked", frame.transform(), {110, 110});
  part.contentUnlocked = &unlocked.AddComponent<engine::CanvasGroup>();
  engine::Image& ring = SceneKit::Picture(world, "Ring", unlocked.transform(), {90, 90});
  ring.SetSprite("ring");
  ring.raycastTarget = false;
  // Needs both references set above; it leaves the new tile empty with its item switched off.
  part.Init(false);
  return part;
}

// A complete tile gets a full fill and an active item, but at alpha 0: the item stays invisible
// until MarkComplete fades it in.
void NewItemFillerContent::Init(bool isComplete) {
  StopAnimations();
  if (contentUnlocked) {
    contentUnlocked->gameObject().SetActive(isComplete);
    contentUnlocked->SetAlpha(0);
    contentUnlocked->transform().SetLocalScale({1, 1, 1});
  }
  SetProgress(isComplete ? 1.0f : 0.0f);
}

// Maps 0 to 1 onto EmptyFill to FullFill: 0.5 lands midway between them, and 1.7 counts as 1.
void NewItemFillerContent::SetProgress(float value) {
  if (!fillerContent) return;
  // NaN reads as empty, like any value below 0.
  const float fill = value >= 0.0f ? EmptyFill + (FullFill - EmptyFill) * std::min(value, 1.0f) : EmptyFill;
  fillerContent->SetFillAmount(fill);
}

void NewItemFillerContent::MarkComplete() {
  if (!contentUnlocked) return;
  engine::CanvasGroup& item = *contentUnlocked;
  item.gameObject().SetActive(true);
  // A fade-out left from MarkIncomplete would switch the item off again at its end.
  StopAnimations();
  // A pulse stopped halfway leaves an odd size, and the new pulse starts from the current one.
  item.transform().SetLocalScale({1, 1, 1});
  engine::DoFade(item, 1, FadeTime).SetDelay(FadeInDelay);
  // Two yoyo loops go up to PulseScale and back to 1, taking PulseTime each way.
  engine::DoScale(item.transform(), PulseScale, PulseTime)
      .SetDelay(PulseDelay)
      .SetLoops(2, engine::LoopType::Yoyo);
}

void NewItemFillerContent::MarkIncomplete() {
  if (!contentUnlocked) return;
  engine::CanvasGroup& item = *contentUnlocked;
  StopAnimations();
  item.transform().SetLocalScale({1, 1, 1});
  // The callback runs later, so it holds a Ref it can test in case the item is gone by then.
  const engine::Ref<engine::CanvasGroup> target(&item);
  engine::DoFade(item, 0, FadeTime).OnComplete([target] {
    if (target) target->gameObject().SetActive(false);
  });
}

// Fades are registered on the canvas group and pulses on its transform, so both targets need a
// kill.
void NewItemFillerContent::StopAnimations() {
  if (!contentUnlocked) return;
  TweensOf(*this).Kill(contentUnlocked.Get());
  TweensOf(*this).Kill(&contentUnlocked->transform());
}

// Without this a cloned tile would fill and fade the original's parts.
void NewItemFillerContent::RemapReferences(const engine::CloneMap& map) {
  map.Remap(fillerContent);
  map.Remap(contentUnlocked);
}

}  // namespace progression
