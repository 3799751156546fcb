#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Label;
}

namespace progression::DailyReward {

// Shows, every second while it is on, the time left until the next local
// midnight as hh:mm:ss.
class DailyRewardTimer : public engine::Component {
 public:
  engine::Ref<engine::Label> timerText;

  static std::int64_t SecondsToMidnight();

  void OnEnable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine Tick();
};

}  // namespace progression::DailyReward
