/*
 * Builds the slaps counter, counts slaps on its icons and slides its panel in and out. Show and
 * Hide merely set a target x; Update moves the panel towards it through Place, frame by frame.
 * Init has to run before the first Show, because it records the shown place from which both
 * targets are worked out.
 */
#include "match/slaps/SlapsCountMgr.h"

#include <cmath>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "shell/SceneKit.h"

namespace match {

SlapsCountMgr& SlapsCountMgr::Build(engine::World& world, engine::Transform& canvas) {
  using shell::SceneKit;
  // A column of icons against the right edge, under the top bar: shown, it stands just
  // inside the screen; slid out by its slide distance it is wholly past the edge.
  constexpr float kIcon = 100.0f, kPitch = 115.0f, kColumn = kSlideDistance - 20.0f;
  const float height = kPitch * static_cast<float>(kIcons);
  engine::GameObject& object = SceneKit::Panel(world, "SlapsCountMgr", canvas, {kColumn, height});
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  // The column is 130 wide, so its centre is at 621 - 65 - 10 = 546 and its right edge at 611.
  // Slid out by 150, its left edge is at 631, past the screen's 621.
  rect.SetAnchoredPosition({kDesignHalfWidth - kColumn * 0.5f - 10.0f, 800});
  auto& counter = object.AddComponent<SlapsCountMgr>();
  engine::GameObject& container = SceneKit::Panel(world, "Container", object.transform(), {kColumn, height});
  counter.Container = &container;
  for (int i = 0; i < kIcons; ++i) {
    // Centres the icons on the panel from the top down: with five of them, icon 0 is at y = 230,
    // icon 2 at 0 and icon 4 at -230.
    const float y = ((kIcons - 1) / 2.0f - static_cast<float>(i)) * kPitch;
    engine::GameObject& icon =
        SceneKit::Panel(world, "Slap" + std::to_string(i), container.transform(), {kIcon, kIcon});
    static_cast<engine::RectTransform&>(icon.transform()).SetAnchoredPosition({0, y});
    auto& content = icon.AddComponent<SlapsCountContent>();
    engine::Image& locked = SceneKit::Picture(world, "Locked", icon.transform(), {kIcon, kIcon});
    locked.SetSprite("hand");
    locked.SetColor(engine::Color::FromBytes(90, 90, 110));
    engine::Image& opened = SceneKit::Picture(world, "Opened", icon.transform(), {kIcon, kIcon});
    opened.SetSprite("hand");
    opened.SetColor(engine::Color::FromBytes(255, 196, 64));
    content.contentLocked = &locked.gameObject();
    content.contentOpened = &opened.gameObject();
    content.Init(false);
    counter.slapsCountContent.push_back(&content);
  }
  // The whole counter starts inactive, and Init switches on just the container inside it.
  object.SetActive(false);
  return counter;
}

void SlapsCountMgr::Init() {
  Agent = this;
  if (Container) Container->SetActive(true);
  // The shown place is the authored one. Taken again at a later match, when
  // the panel rests out of view, it would move the shown place out of view.
  if (!_shownXKnown && Container) {
    _initialX = Container->transform().localPosition().x;
    _shownXKnown = true;
  }
  _collectedSlaps = 0;
  // Current and target are set together, so the panel jumps out of view instead of sliding.
  _currentX = _targetX = _initialX + kSlideDistance;
  Place();
}

void SlapsCountMgr::AddSlap() {
  ++_collectedSlaps;
  // Every icon is set again, not just the new one: the first slap after a Reset opens icon 0 and
  // locks the others.
  for (std::size_t i = 0; i < slapsCountContent.size(); ++i)
    if (SlapsCountContent* icon = slapsCountContent[i].Get())
      icon->Init(static_cast<std::int32_t>(i) < _collectedSlaps);
}

bool SlapsCountMgr::IsFull() const {
  return _collectedSlaps >= static_cast<std::int32_t>(slapsCountContent.size());
}

void SlapsCountMgr::Show() {
  _targetX = _initialX;
  StartRoutine(HideLater());
}

void SlapsCountMgr::Hide() { _targetX = _initialX + kSlideDistance; }

engine::Routine SlapsCountMgr::HideLater() {
  co_await engine::Wait(kShowTime);
  Hide();
}

void SlapsCountMgr::Update() { Place(); }

void SlapsCountMgr::Place() {
  const float step = engine::Time::deltaTime() * kSlideDistance / kSlideTime;
  // A remainder within one step is taken whole, so the panel stops on its target instead of
  // swinging around it. At 60 frames per second a step is 150 / 0.7 / 60, about 3.6 units.
  if (std::fabs(_targetX - _currentX) <= step)
    _currentX = _targetX;
  else
    _currentX += _targetX > _currentX ? step : -step;
  if (!Container) return;
  engine::Transform& panel = Container->transform();
  const engine::Vector3 p = panel.localPosition();
  panel.SetLocalPosition({_currentX, p.y, p.z});
}

void SlapsCountMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Container);
  for (auto& icon : slapsCountContent) map.Remap(icon);
}

}  // namespace match
