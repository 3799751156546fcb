#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace progression {

// The money a duplicate part paid, shown where its card was.
class OpenBoxMoney : public engine::Component {
 public:
  engine::Ref<engine::Label> moneyAmount;
  engine::Ref<engine::GameObject> moneyVfx;

  void SetAmount(std::int64_t amount);
};

}  // namespace progression
