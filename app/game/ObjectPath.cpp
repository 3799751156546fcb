/*
 * Finds an active object by a slash-separated path that may leave out levels. The last name picks
 * candidates, and AncestorsMatch checks the earlier names on the way up to the root.
 */
#include "app/game/ObjectPath.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace app {
namespace {

// Needs at least one name, or the subtraction below wraps round.
bool AncestorsMatch(const engine::GameObject& object, const std::vector<std::string_view>& names) {
  // Walk up from the parent, matching the names from the last but one backwards.
  std::size_t want = names.size() - 1;
  for (const engine::Transform* t = object.transform().parent(); t != nullptr && want > 0; t = t->parent()) {
    // Ancestors that don't match are passed over.
    if (t->gameObject().name() == names[want - 1]) --want;
  }
  return want == 0;
}

}  // namespace

engine::GameObject* FindByPath(const engine::World& world, std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    // Empty names are dropped: "/NavBar//Shop" reads as NavBar, Shop.
    if (slash != 0) names.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  if (names.empty()) return nullptr;
  for (const auto& object : world.objects()) {
    if (!object->activeInHierarchy() || object->name() != names.back()) continue;
    if (AncestorsMatch(*object, names)) return object.get();
  }
  return nullptr;
}

}  // namespace app
