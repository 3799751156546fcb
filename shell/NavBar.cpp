/*
 * Looks the bar up when none is registered and remembers it for later calls.
 */
#include "shell/NavBar.h"

#include "engine/scene/World.h"

namespace shell {

NavBar* NavBar::Instance() {
  if (!_instance) _instance = engine::World::Current()->FindObjectOfType<NavBar>(true);
  return _instance.Get();
}

}  // namespace shell
