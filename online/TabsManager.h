#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
class Image;
}  // namespace engine

namespace online {

class BaseOnlineMenu;

// The matchmaking screen's tab switcher: the chosen tab shows and its button grows
// and takes the active picture; every other tab hides.
class TabsManager : public engine::Component {
 public:
  static constexpr float ResizeSeconds = 0.1f;

  std::vector<engine::Ref<BaseOnlineMenu>> tabs;
  std::vector<engine::Ref<engine::Image>> tabButtons;
  // Pictures by sprite id; empty: the buttons show as plain colours.
  std::string activeSprite;
  std::string inactiveSprite;
  engine::Color activeColor{0.98f, 0.76f, 0.18f, 1};
  engine::Color inactiveColor{0.55f, 0.60f, 0.70f, 1};
  engine::Vector2 activeSize{460, 150};
  engine::Vector2 inactiveSize{400, 130};

  void SwitchToTab(int index);
  int ActiveTab() const { return _active; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  int _active = -1;
};

}  // namespace online
