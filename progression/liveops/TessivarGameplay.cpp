/*
 * Builds the live-ops hub with its race and streak objects and ties the game's static events to
 * them. Build only creates and wires the objects; the hub itself subscribes nothing until Init,
 * which has to follow and does its work once. Init adds log lines for the events, then starts the
 * race before the streak. OnDestroy takes the hub's handlers off again.
 */
#include "progression/liveops/TessivarGameplay.h"

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "progression/liveops/RaceSystem.h"
#include "progression/liveops/RaceSystemUI.h"
#include "progression/liveops/StreakSystem.h"
#include "progression/liveops/StreakSystemUI.h"

namespace progression::Tessivar {
namespace {
constexpr const char* Tag = "Tessivar";
}

TessivarGameplay& TessivarGameplay::Build(engine::World& world, engine::Transform* parent,
                                          engine::Transform& canvas) {
  const RaceSystemUI::Built screen = RaceSystemUI::Build(world, canvas);
  auto& hub = world.CreateObject("TessivarGameplay", parent).AddComponent<TessivarGameplay>();
  auto& race = world.CreateObject("RaceSystem", &hub.transform()).AddComponent<RaceSystem>();
  race.Apply(RaceSystem::LoadSettings());
  race._raceSystemUI = &screen.ui;
  auto& streak = world.CreateObject("StreakSystem", &hub.transform()).AddComponent<StreakSystem>();
  streak.streakSystemUI = &screen.streak;
  hub._raceSystem = &race;
  hub._streakSystem = &streak;
  return hub;
}

// The cast drops the fraction: a streak of 1.5 gives 1.
int TessivarGameplay::bonus() { return static_cast<int>(StreakSystem::streak); }

void TessivarGameplay::Awake() {
  // The first hub to wake takes the slot; Init takes it over regardless.
  if (!Instance) Instance = this;
}

void TessivarGameplay::Init() {
  if (_isInit) return;
  _isInit = true;
  Instance = this;
  if (!transform().parent()) gameObject().DontDestroyOnLoad();
  onWin.Subscribe([] { engine::Log::Info("Tessivar gameplay : Win", Tag); }, this);
  onLose.Subscribe([] { engine::Log::Info("Tessivar gameplay : Lose", Tag); }, this);
  if (_raceSystem) {
    onDisplayRace.Subscribe([] { engine::Log::Info("Tessivar gameplay : Display Race", Tag); }, this);
    _raceSystem->Init(*this);
    RaceSystem::onRaceFinished.Subscribe([] { engine::Log::Info("Tessivar gameplay : Race finished", Tag); },
                                         this);
  }
  if (_streakSystem) _streakSystem->Init();
}

void TessivarGameplay::OnDestroy() {
  // The events are static and outlive the hub, so its handlers have to be removed by owner here.
  onWin.UnsubscribeOwner(this);
  onLose.UnsubscribeOwner(this);
  onDisplayRace.UnsubscribeOwner(this);
  RaceSystem::onRaceFinished.UnsubscribeOwner(this);
  // A hub that does not hold the slot must not clear it for the one that does.
  if (Instance == this) Instance = nullptr;
}

void TessivarGameplay::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_raceSystem);
  map.Remap(_streakSystem);
}

}  // namespace progression::Tessivar
