#include "online/ResultBadge.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/OnlinePalette.h"
#include "online/OnlineStrike.h"
#include "online/StatsVisual.h"
#include "shell/SceneKit.h"

namespace online {
namespace {

using shell::SceneKit;

constexpr engine::Color kPlate{0.14f, 0.20f, 0.36f, 1};
constexpr engine::Color kBarBack{0.08f, 0.10f, 0.18f, 1};
constexpr engine::Color kStreak{0.90f, 0.36f, 0.20f, 1};

constexpr auto& Rect = SceneKit::Rect;

engine::Image& Plate(engine::World& world, const char* name, engine::Transform& parent, engine::Vector2 size,
                     engine::Vector2 at, engine::Color color) {
  engine::Image& image = SceneKit::Picture(world, name, parent, size);
  image.SetColor(color);
  image.raycastTarget = false;
  Rect(image.gameObject()).SetAnchoredPosition(at);
  return image;
}

engine::Label& Words(engine::World& world, const char* name, engine::Transform& parent, engine::Vector2 size,
                     engine::Vector2 at, float fontSize) {
  engine::Label& label = SceneKit::Text(world, name, parent, "", at);
  Rect(label.gameObject()).SetSizeDelta(size);
  label.SetFontSize(fontSize);
  label.SetColor(engine::Color::white());
  label.raycastTarget = false;
  return label;
}

}  // namespace

StatsVisual& BuildResultBadge(engine::World& world, engine::Transform& parent, engine::Vector2 at) {
  engine::Image& frame = Plate(world, "StatsVisual", parent, {720, 220}, at, kPlate);
  auto& badge = frame.gameObject().AddComponent<StatsVisual>();
  badge.debugKeys = false;
  badge.frameImg = &frame;
  badge.ratingText = &Words(world, "RatingText", frame.transform(), {640, 100}, {0, 34}, 64);
  Plate(world, "ProgressBack", frame.transform(), {640, 34}, {0, -62}, kBarBack);
  engine::Image& progress = Plate(world, "Progress", frame.transform(), {640, 34}, {0, -62}, kGold);
  progress.type = engine::ImageType::Filled;
  badge.progressImg = &progress;

  engine::Image& tag = Plate(world, "OnlineStrike", frame.transform(), {150, 90}, {330, 100}, kStreak);
  auto& strike = tag.gameObject().AddComponent<OnlineStrike>();
  strike.strikeImage = &tag;
  strike.strikeText = &Words(world, "StrikeText", tag.transform(), {140, 80}, {}, 52);
  badge.strike = &strike;
  return badge;
}

}  // namespace online
