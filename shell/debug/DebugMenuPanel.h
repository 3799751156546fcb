#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine
namespace platform::debugger {
class Screen;
struct Widget;
}  // namespace platform::debugger

namespace shell {

// Shows the SDK debug menu's screens on the game's canvas: a list of
// titles, then the widgets of the chosen screen, dragged up and down when
// they are more than the screen holds. The desktop front end toggles it
// with a key.
class DebugMenuPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> content;

  void Toggle();
  void ShowList();
  void ShowScreen(const std::string& title);
  bool IsOpen() const;

  // The panel, switched off, under `canvas`.
  static DebugMenuPanel& Build(engine::GameObject& canvas);

 private:
  void Clear();
  void AddRow(engine::GameObject& row);
  void FitContent();
  void Draw(platform::debugger::Screen& screen);
  // A toggle or checkbox: a row with the label and a box ticked while on.
  engine::Toggle& AddSwitch(platform::debugger::Screen& screen, const platform::debugger::Widget& widget,
                            const std::string& name);

  float _nextY = 0;
};

}  // namespace shell
