#include "progression/globe/GlobeViewController.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/globe/GlobeLandmarkPlacer.h"
#include "progression/globe/GlobeMarker.h"
#include "progression/rules/GlobeGeometry.h"
#include "shell/localisation/Localization.h"

namespace progression::Globe {
namespace {

constexpr float Tiny = 0.00001f;

engine::Vector3 UnitOrZero(engine::Vector3 v) {
  return v.magnitude() < Tiny ? engine::Vector3::zero() : v.normalized();
}

// The spherical blend of two unit directions (a straight blend when either is zero or they coincide).
engine::Vector3 Slerp(engine::Vector3 a, engine::Vector3 b, float t) {
  const float dot = std::clamp(engine::Vector3::Dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(dot);
  if (a.magnitude() < Tiny || b.magnitude() < Tiny || angle < 1e-4f) return engine::Vector3::Lerp(a, b, t);
  const float s = std::sin(angle);
  if (s < 1e-4f) return engine::Vector3::Lerp(a, b, t).normalized();
  return a * (std::sin((1 - t) * angle) / s) + b * (std::sin(t * angle) / s);
}

engine::RectTransform& BottomCentred(engine::GameObject& object, engine::Vector2 size, engine::Vector2 at) {
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  rect.SetAnchorMin({0.5f, 0});
  rect.SetAnchorMax({0.5f, 0});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return rect;
}

engine::Label& PanelLabel(engine::World& world, const char* name, engine::Transform& parent,
                          engine::Vector2 at, float size, engine::Color color) {
  engine::GameObject& object = world.CreateUIObject(name, &parent);
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  rect.SetSizeDelta({380, 30});
  rect.SetAnchoredPosition(at);
  auto& label = object.AddComponent<engine::Label>();
  label.SetFontSize(size);
  label.SetColor(color);
  label.shrinkToFit = true;
  label.raycastTarget = false;
  return label;
}

}  // namespace

std::string GlobeViewController::FormatPrice(std::int64_t price) { return GlobeGeometry::FormatPrice(price); }

void GlobeViewController::Start() {
  // The arrows alone move the camera.
  if (orbitControl) orbitControl->SetEnabled(false);
  if (placer) {
    placer->LoadAndPlace();
    _markers = placer->SpawnedMarkers;
  }
  BuildPanel();
  if (!_markers.empty() && _markers[0]) {
    _markers[0]->SetSelected(true);
    UpdatePanel();
  }
}

void GlobeViewController::BuildPanel() {
  engine::World& w = world();
  engine::GameObject& ui = w.CreateUIObject("GlobeUI", &transform());
  auto& canvas = ui.AddComponent<engine::Canvas>();
  canvas.sortingOrder = 10;
  // Laid out in the points of a phone screen, scaled with the screen.
  canvas.referenceResolution = {600, 1300};
  _overlay = &ui;
  engine::GameObject& panel = w.CreateUIObject("Panel", &ui.transform());
  BottomCentred(panel, {400, 100}, {0, 60});
  panel.AddComponent<engine::Image>().SetColor({0.05f, 0.05f, 0.12f, 0.88f});
  _nameLabel = &PanelLabel(w, "Name", panel.transform(), {0, 20}, 20, engine::Color::white());
  _priceLabel = &PanelLabel(w, "Price", panel.transform(), {0, -20}, 16, {1, 0.9f, 0.2f, 1});
  const auto arrow = [&](const char* name, const char* glyph, float x,
                         void (GlobeViewController::*action)()) {
    engine::GameObject& object = w.CreateUIObject(name, &ui.transform());
    BottomCentred(object, {80, 80}, {x, 60});
    object.AddComponent<engine::Image>().SetColor({0.08f, 0.08f, 0.18f, 0.85f});
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener([this, action] { (this->*action)(); }, this);
    engine::Label& label = PanelLabel(w, "Label", object.transform(), {}, 40, engine::Color::white());
    static_cast<engine::RectTransform&>(label.transform()).SetSizeDelta({80, 80});
    label.SetText(glyph);
  };
  arrow("\u25C0", "\u25C0", -240, &GlobeViewController::Prev);
  arrow("\u25B6", "\u25B6", 240, &GlobeViewController::Next);
}

namespace {

// The landmark's name in the player's language. The sheet names the shipped landmarks by id; a
// landmark the sheet does not know under that id (another file's, a renamed one) keeps its own.
std::string ShownName(const LandmarkData& data) {
  const std::string key = "Landmark." + std::to_string(data.id);
  if (!shell::Localization::KeyExist(key) || shell::Localization::GetTranslation(key, "EN") != data.name)
    return data.name;
  return shell::Localization::GetTranslation(key);
}

}  // namespace

void GlobeViewController::UpdatePanel() {
  if (_index < 0 || _index >= static_cast<int>(_markers.size()) ||
      !_markers[static_cast<std::size_t>(_index)])
    return;
  const LandmarkData& data = _markers[static_cast<std::size_t>(_index)]->Data;
  if (_nameLabel) _nameLabel->SetText(ShownName(data));
  if (_priceLabel) _priceLabel->SetText(FormatPrice(data.price));
}

void GlobeViewController::Next() { Move(1); }
void GlobeViewController::Prev() { Move(-1); }

void GlobeViewController::Move(int delta) {
  if (_markers.empty()) return;
  const int count = static_cast<int>(_markers.size());
  if (auto& current = _markers[static_cast<std::size_t>(_index)]) current->SetSelected(false);
  _index = ((_index + delta) % count + count) % count;
  GlobeMarker* next = _markers[static_cast<std::size_t>(_index)].Get();
  if (!next) return;
  next->SetSelected(true);
  UpdatePanel();
  AnimateToMarker(*next);
}

void GlobeViewController::AnimateToMarker(GlobeMarker& marker) {
  if (!globeCamera || !placer) return;
  const engine::Vector3 centre = placer->transform().position();
  const engine::Vector3 target = UnitOrZero(marker.transform().position() - centre);
  const engine::Vector3 start = UnitOrZero(globeCamera->transform().position() - centre);
  _flight.Kill();
  const engine::Ref<engine::Camera> camera = globeCamera;
  const float distance = viewDistance;
  _flight = engine::Tweens::Value<float>(
                0.0f, 1.0f, animDuration,
                [camera, centre, start, target, distance](float t) {
                  if (!camera) return;
                  const float eased = engine::Easing::Evaluate(engine::Ease::InOutCubic, t);
                  camera->transform().SetPosition(centre + Slerp(start, target, eased) * distance);
                  camera->transform().LookAt(centre, engine::Vector3::up());
                })
                .SetTarget(&camera->transform());
}

}  // namespace progression::Globe
