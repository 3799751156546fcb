#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
namespace platform::debugger {
class Screen;
}

namespace shell {

// Shows the SDK debug menu's screens on the game's canvas: a list of
// titles, then the widgets of the chosen screen. The desktop front end
// toggles it with a key.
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
  void Draw(platform::debugger::Screen& screen);

  float _nextY = 0;
};

}  // namespace shell
