#include "progression/daily/DailyRewardGridItem.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/SceneKit.h"

namespace progression::DailyReward {
namespace {

using shell::SceneKit;

engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

engine::Image& Mark(engine::World& world, const char* name, engine::Transform& parent, engine::Vector2 size,
                    engine::Color color, const char* sprite = nullptr) {
  engine::Image& image = SceneKit::Picture(world, name, parent, size);
  image.SetColor(color);
  if (sprite) image.SetSprite(sprite);
  image.raycastTarget = false;
  return image;
}

}  // namespace

DailyRewardGridItem& DailyRewardGridItem::BuildTemplate(engine::World& world, engine::Transform& parent) {
  engine::Image& back = Mark(world, "DayCell", parent, {128, 128}, {1, 1, 1, 0.95f});
  auto& item = back.gameObject().AddComponent<DailyRewardGridItem>();
  item.canvasGroup = &back.gameObject().AddComponent<engine::CanvasGroup>();
  engine::Image& frame = Mark(world, "CompletedObj", back.transform(), {128, 128}, {0.98f, 0.86f, 0.45f, 1});
  item.completedObj = &frame.gameObject();
  engine::Label& number = SceneKit::Text(world, "LevelText", back.transform(), "1");
  Rect(number).SetSizeDelta({110, 80});
  number.SetFontSize(52);
  number.SetBold(true);
  number.SetColor({0.15f, 0.18f, 0.35f, 1});
  number.raycastTarget = false;
  item.levelText = &number;
  engine::Image& locked =
      Mark(world, "LockedObj", back.transform(), {128, 128}, {0.55f, 0.58f, 0.66f, 0.55f});
  item.lockedObj = &locked.gameObject();
  engine::Image& tick =
      Mark(world, "CompletedIcon", back.transform(), {64, 64}, engine::Color::white(), "checkmark");
  Rect(tick).SetAnchoredPosition({34, -34});
  item.completedIcon = &tick.gameObject();
  engine::Label& cross = SceneKit::Text(world, "FailedIcon", back.transform(), "\u2717", {34, -34});
  Rect(cross).SetSizeDelta({60, 60});
  cross.SetFontSize(52);
  cross.SetBold(true);
  cross.SetColor({0.86f, 0.16f, 0.2f, 1});
  cross.raycastTarget = false;
  item.failedIcon = &cross.gameObject();
  engine::Image& crown = Mark(world, "Crown", back.transform(), {60, 60}, engine::Color::white(), "crown");
  Rect(crown).SetAnchoredPosition({-36, 40});
  item.crown = &crown;
  SceneKit::Hidden(back.gameObject());
  return item;
}

void DailyRewardGridItem::Init(int index, bool inPast, bool completed, bool isCurrentDay,
                               const std::string& crownSprite, bool wasPlayable) {
  _isCurrentDay = isCurrentDay;
  _isCompleted = completed;
  if (levelText) levelText->SetText(std::to_string(index));
  if (lockedObj) lockedObj->SetActive(!inPast && !isCurrentDay);
  if (completedObj) completedObj->SetActive(inPast || isCurrentDay);
  if (completedIcon) completedIcon->SetActive(completed);
  if (failedIcon) failedIcon->SetActive(wasPlayable && !completed && inPast);
  transform().SetLocalScale(engine::Vector3::one() * (isCurrentDay ? TodayScale : 1.0f));
  if (canvasGroup) canvasGroup->SetAlpha(inPast ? PastAlpha : 1.0f);
  if (crown) {
    const bool shown = !crownSprite.empty() && !inPast;
    crown->gameObject().SetActive(shown);
    if (shown) crown->SetSprite(crownSprite);
  }
  if (isActiveAndEnabled()) Pulse();
}

void DailyRewardGridItem::OnEnable() { Pulse(); }

void DailyRewardGridItem::Pulse() {
  engine::Tweens::Kill(&transform());
  if (!_isCurrentDay || _isCompleted) return;
  transform().SetLocalScale(engine::Vector3::one() * TodayScale);
  engine::DoScale(transform(), TodayScale + PulseGrowth, PulseHalfSeconds)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(&transform());
}

void DailyRewardGridItem::RemapReferences(const engine::CloneMap& map) {
  map.Remap(levelText);
  map.Remap(canvasGroup);
  map.Remap(lockedObj);
  map.Remap(completedObj);
  map.Remap(completedIcon);
  map.Remap(failedIcon);
  map.Remap(crown);
}

}  // namespace progression::DailyReward
