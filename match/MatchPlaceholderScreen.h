#pragma once

#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace match {

// The least screen of a match while the table and its seats are not built:
// a title and a finish button that hands control back to the scene root.
struct MatchPlaceholderScreen {
  static engine::Ref<engine::GameObject> Build(const std::string& title, const std::string& subtitle = {});
};

}  // namespace match
