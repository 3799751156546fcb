#include "progression/daily/DailyRewardTimer.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Label.h"
#include "progression/rules/DailyRewardRules.h"

namespace progression::DailyReward {

std::int64_t DailyRewardTimer::SecondsToMidnight() {
  const engine::DateTime now = engine::DateTime::Now();
  const engine::DateTime midnight = now.Date().AddDays(1);
  return (midnight - now).Ticks() / engine::TimeSpan::TicksPerSecond;
}

void DailyRewardTimer::OnEnable() { StartRoutine(Tick()); }

engine::Routine DailyRewardTimer::Tick() {
  while (true) {
    if (timerText) timerText->SetText(DailyRewardRules::ClockText(SecondsToMidnight()));
    co_await engine::Wait(1);
  }
}

void DailyRewardTimer::RemapReferences(const engine::CloneMap& map) { map.Remap(timerText); }

}  // namespace progression::DailyReward
