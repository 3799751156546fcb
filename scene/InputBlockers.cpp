/*
 * Keeps the blocking names as copies in a short list searched from the front; unblocking a name
 * that is not held changes nothing.
 */
#include "scene/InputBlockers.h"

#include <algorithm>

namespace scene {

void InputBlockers::Block(std::string_view source) {
  if (!Contains(source)) names.emplace_back(source);
}

void InputBlockers::Unblock(std::string_view source) {
  std::erase_if(names, [source](const std::string& name) { return name == source; });
}

bool InputBlockers::Contains(std::string_view source) const {
  return std::ranges::find(names, source) != names.end();
}

}  // namespace scene
