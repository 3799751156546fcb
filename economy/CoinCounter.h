#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace economy {

// The coin balance on screen; it counts up or down to every new balance.
class CoinCounter : public engine::Component {
 public:
  static constexpr float CountSeconds = 0.3f;

  engine::Ref<engine::Label> coinsText;
  // The look of the coins that fly to this counter (a hidden template).
  engine::Ref<engine::Image> flyCoin;

  void Init();
  void UpdateCoins(int value);

  void OnDestroy() override;

 private:
  engine::Routine CountTo(int value);

  engine::RoutineHandle _count;
  engine::EventToken _subscription = 0;
};

}  // namespace economy
