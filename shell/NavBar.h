#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace shell {

// The navigation bar as the game folders see it. The bar itself
// (scene::NavBarManager) reads the managers of every game folder, so it sits
// with the scene root above them; a screen below only shows or hides it.
class NavBar : public engine::Component {
 public:
  // The registered bar, or the first one in the scene when none is.
  static NavBar* Instance();

  // Step 1 of the scene root's start: the buttons and the bar's subscriptions.
  virtual void Init() = 0;
  virtual void ShowNavBar(bool show) = 0;

 protected:
  NavBar() = default;
  NavBar(const NavBar&) = default;

  static inline engine::Ref<NavBar> _instance;
};

}  // namespace shell
