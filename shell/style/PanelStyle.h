#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace shell {

// What a plain picture (no button) is, as the screen that builds it says: the desktop skin
// colours one the game left in the engine's default white by it (assets/skin.json's
// "panels"). An unmarked picture is Plain (a light panel, or a card when it is big).
enum class PanelStyle {
  Plain,
  Badge,    // a small round notice (a count, a "new" dot)
  Fill,     // the fill of a gauge
  Tooltip,  // a dark hint box
  Glow,     // a round even disc that marks a spot
};

struct PanelStyles {
  static constexpr std::array kAll{PanelStyle::Plain, PanelStyle::Badge, PanelStyle::Fill,
                                   PanelStyle::Tooltip, PanelStyle::Glow};

  static std::string_view Name(PanelStyle style);
  static std::optional<PanelStyle> Named(std::string_view name);

  // Marks the object (its tag, "panel.<name>"); the skin reads it back.
  static void Set(engine::GameObject& object, PanelStyle style);
  // Plain for an object never marked (or tagged for something else).
  static PanelStyle Of(const engine::GameObject& object);
};

// The picture, marked: `Styled(SceneKit::Picture(...), PanelStyle::Fill)`.
template <class Widget>
Widget& Styled(Widget& widget, PanelStyle style) {
  PanelStyles::Set(widget.gameObject(), style);
  return widget;
}

}  // namespace shell
