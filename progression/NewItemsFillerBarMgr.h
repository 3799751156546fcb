#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
namespace match {
class MoneyStack;
}

namespace progression {

// The in-match bar whose completed parts become rings after a bot match.
class NewItemsFillerBarMgr : public engine::Component {
 public:
  int curPart = 0;
  std::vector<engine::Ref<engine::GameObject>> fillerParts;
  void Init(match::MoneyStack*) {}
  bool IsTutorialNeeded() const { return false; }
  void Show() {}
  void Hide() {}
};

}  // namespace progression
