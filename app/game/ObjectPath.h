#pragma once

#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

// The first active object (in creation order) named by the path's last name whose
// ancestors include the path's earlier names in order, not necessarily as direct
// parents: "NavBar/Shop" finds Canvas/NavBar/NavBarRoot/Shop. Null when none.
engine::GameObject* FindByPath(const engine::World& world, std::string_view path);

}  // namespace app
