#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace shell {

// What a button is for, as the screen that builds it says: the desktop skin colours a button
// the game left in the engine's default white by its style (the colours are in
// assets/skin.json). A button built without one is Plain.
enum class UiStyle {
  Plain,     // any other button
  Go,        // play, start, the main step forward
  Online,    // play against people
  Settings,  // opens the settings
  Close,     // closes a window
  Exit,      // leaves a screen
  Coin,      // gets coins
  Heart,     // the lives
  Sound,     // the sound and vibration switches
  Privacy,   // the privacy settings
  Language,  // the language menu
  Woman,     // the character choice
  Man,
  Cards,    // the card collection's tab
  Home,     // the money room's tab
  Shop,     // the shop's tab
  Retry,    // plays the level again
  Cancel,   // declines an offer or a purchase
  Buy,      // spends money or coins
  Reward,   // collects or opens what was won
  Skip,     // passes on a step
  Action,   // a move inside the match (block, slap, stop)
  Proceed,  // carries on from a result
};

struct UiStyles {
  static constexpr std::array kAll{
      UiStyle::Plain, UiStyle::Go,     UiStyle::Online, UiStyle::Settings, UiStyle::Close,    UiStyle::Exit,
      UiStyle::Coin,  UiStyle::Heart,  UiStyle::Sound,  UiStyle::Privacy,  UiStyle::Language, UiStyle::Woman,
      UiStyle::Man,   UiStyle::Cards,  UiStyle::Home,   UiStyle::Shop,     UiStyle::Retry,    UiStyle::Cancel,
      UiStyle::Buy,   UiStyle::Reward, UiStyle::Skip,   UiStyle::Action,   UiStyle::Proceed,
  };

  // The style's name in the skin's table: "go", "close"...
  static std::string_view Name(UiStyle style);
  static std::optional<UiStyle> Named(std::string_view name);

  // Marks the object with the style (in its tag, "ui.<name>"); the skin reads it back.
  static void Set(engine::GameObject& object, UiStyle style);
  // Plain for an object never marked (or tagged for something else).
  static UiStyle Of(const engine::GameObject& object);
};

// The widget, marked: `Styled(SceneKit::Button(...), UiStyle::Close)`.
template <class Widget>
Widget& Styled(Widget& widget, UiStyle style) {
  UiStyles::Set(widget.gameObject(), style);
  return widget;
}

}  // namespace shell
