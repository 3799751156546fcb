#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace app {

// The desktop's look for UI the game left plain. The game authors most images in the
// engine's default white; drawn as is, every button would be a white box with white
// text. Where an image is still that default, the skin gives it a colour from its role:
// a button by the style the screen that built it set (shell::UiStyle), a picture by its
// panel style (shell::PanelStyle: a gauge's fill, a badge, a tooltip, a glow), an unmarked
// big panel a card; the colours are SkinTable's, from assets/skin.json.
// Any colour the game sets is drawn as set. Sprite ids and the names of icon slots map
// to simple drawn icons (a symbol on a round badge).
struct Skin {
  struct Look {
    engine::Color top;     // face colour at the top edge
    engine::Color bottom;  // and at the bottom edge
    float radius = 0.0f;   // corner radius in canvas units
    bool raised = false;   // drawn with a darker lip and a shadow, as a button
    bool badge = false;    // a circle rather than a rounded rectangle
  };
  struct Icon {
    char32_t symbol = 0;  // 0: none
    bool struck = false;  // a slash across it ("off" variants)
    engine::Color badge;  // colour of the round badge behind it
  };

  // `width`/`height` in canvas units; `button` whether a widget takes its clicks.
  static Look LookOf(const engine::Image& image, float width, float height, bool button);
  // The icon a sprite id (or an icon slot named after its parent) shows; symbol 0 for none.
  static Icon IconFor(const engine::Image& image);
  static Icon IconForSprite(std::string_view spriteId);
  // Outline drawn around text of this colour so that it reads on any background.
  static engine::Color TextOutline(engine::Color text);

  static engine::Color Darker(engine::Color c, float factor);
  // The sky a Skybox camera clears to: top and horizon.
  static engine::Color SkyTop();
  static engine::Color SkyHorizon();
};

}  // namespace app
