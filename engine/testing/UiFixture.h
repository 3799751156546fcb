/*
 * Builds a small UI scene for tests that derive from it. MakeButton() goes through Panel() and
 * Panel() through Place(), so each widget starts as a placed rectangle and gains components on the
 * way.
 */
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

// A world with a phone-sized screen, one canvas and helpers to place widgets on it.
class UiFixture {
 protected:
  UiFixture() : canvas(world.CreateUIObject("Canvas").AddComponent<Canvas>()) {}

  // A child rectangle centred at `center` (canvas units from the canvas's bottom-left).
  RectTransform& Place(const std::string& name, Transform& parent, Vector2 center, Vector2 size) {
    GameObject& object = world.CreateUIObject(name, &parent);
    auto& rect = static_cast<RectTransform&>(object.transform());
    // With both anchors on the parent's bottom-left corner, the position counts from there and the
    // size delta is the full size: {100, 40} gives 100 by 40.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetAnchoredPosition(center);
    rect.SetSizeDelta(size);
    return rect;
  }
  Image& Panel(const std::string& name, Transform& parent, Vector2 center, Vector2 size) {
    return Place(name, parent, center, size).gameObject().AddComponent<Image>();
  }
  Button& MakeButton(const std::string& name, Transform& parent, Vector2 center, Vector2 size, int* clicks) {
    Image& image = Panel(name, parent, center, size);
    auto& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // The counter is captured by pointer and must outlive the button's clicks.
    if (clicks != nullptr) button.onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }
  Transform& root() { return canvas.transform(); }

  // Must stay first: members are initialised in this order, and both below come from the world.
  World world;
  Canvas& canvas;
  UiSystem& ui = world.System<UiSystem>();
};

}  // namespace engine::testing
