/*
 * Keeps the race's streak multiplier in a static value, saves it and announces its changes. Race
 * events lead to IncreaseStreak or ResetStreak, and both end in SetStreak, where StreakRules
 * decides whether the value changes at all. The UI hears of a change through onStreakChanged and
 * answers with onStreakDisplayed.
 */
#include "progression/liveops/StreakSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "progression/liveops/RaceSystem.h"
#include "progression/liveops/StreakSystemUI.h"
#include "progression/liveops/TessivarGameplay.h"
#include "progression/rules/StreakRules.h"
#include "shell/saved/Stores.h"

namespace progression::Tessivar {
namespace {
constexpr const char* Tag = "Tessivar";
}

// The saved value is read before the UI's Init, which copies it. The displayed value starts at 1,
// so a saved streak of 3 is first animated up from 1.
void StreakSystem::Init() {
  streak = shell::Prefs().GetFloat(StreakKey, 1);
  lastDisplayedStreak = 1;
  TessivarGameplay::onWin.UnsubscribeOwner(this);
  TessivarGameplay::onLose.UnsubscribeOwner(this);
  TessivarGameplay::onFinishRace.UnsubscribeOwner(this);
  TessivarGameplay::onStartRace.UnsubscribeOwner(this);
  onStreakDisplayed.UnsubscribeOwner(this);
  TessivarGameplay::onWin.Subscribe([this] { IncreaseStreak(); }, this);
  TessivarGameplay::onLose.Subscribe([this] { ResetStreak(); }, this);
  TessivarGameplay::onFinishRace.Subscribe([this] { ResetStreak(); }, this);
  TessivarGameplay::onStartRace.Subscribe([this] { ResetStreak(); }, this);
  onStreakDisplayed.Subscribe([] { StreakDisplayed(); }, this);
  if (streakSystemUI) streakSystemUI->Init();
}

void StreakSystem::IncreaseStreak() { SetStreak(streak + StreakRules::Step); }

void StreakSystem::ResetStreak() { SetStreak(StreakRules::Min); }

void StreakSystem::SetStreak(float newStreak) {
  engine::Log::Info("set steralk", Tag);
  const bool running = RaceSystem::Agent && RaceSystem::Agent->IsRaceRunning();
  // An empty result means no change: nothing is saved or raised. Otherwise the static is set
  // before the event, so listeners that read it see the new value.
  const auto next = StreakRules::Next(streak, newStreak, running);
  if (!next) return;
  engine::Log::Info("set steralk!!!!", Tag);
  streak = *next;
  // A refused write is the store's own failure notice to the player.
  shell::Prefs().SetFloat(StreakKey, streak).IgnoreError();
  onStreakChanged.Raise(streak);
}

// The statics outlive this object and are put back by hand. The saved value stays, so the next
// Init picks it up.
void StreakSystem::OnDestroy() {
  streak = 1;
  lastDisplayedStreak = 1;
  TessivarGameplay::onWin.UnsubscribeOwner(this);
  TessivarGameplay::onLose.UnsubscribeOwner(this);
  TessivarGameplay::onFinishRace.UnsubscribeOwner(this);
  TessivarGameplay::onStartRace.UnsubscribeOwner(this);
  onStreakDisplayed.UnsubscribeOwner(this);
}

void StreakSystem::RemapReferences(const engine::CloneMap& map) { map.Remap(streakSystemUI); }

}  // namespace progression::Tessivar
