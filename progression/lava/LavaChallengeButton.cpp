#include "progression/lava/LavaChallengeButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "progression/LavaChallengeMgr.h"

namespace progression::LavaChallenge {
namespace {

using Rules = LavaChallengeRules;
using State = Rules::EntryState;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void LavaChallengeButton::Init(LavaChallengeMgr& manager) {
  _manager = &manager;
  if (button) {
    const engine::Ref<LavaChallengeMgr> mgr(&manager);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([mgr] {
      if (mgr) mgr->OpenLavaChallenge();
    });
  }
  if (gameObject().activeInHierarchy()) {
    StopAllRoutines();
    StartRoutine(Tick());
  }
}

void LavaChallengeButton::OnEnable() {
  if (_manager) StartRoutine(Tick());
}

void LavaChallengeButton::OnDestroy() {
  if (button) button->onClick.RemoveAllListeners();
}

State LavaChallengeButton::Apply() {
  const bool active = LavaChallengeMgr::IsLavaActive();
  _state = Rules::Entry(match::LevelMgr::Current(), active, _manager && _manager->IsCoolDownActive());
  Show(body, _state != State::Hidden);
  if (_state == State::Hidden) return _state;
  if (button) button->SetInteractable(_state != State::CoolDown);
  Show(startObj, _state == State::Ready);
  if (coolDownText) coolDownText->gameObject().SetActive(_state != State::Ready);
  if (_state == State::CoolDown) Show(notification, false);
  if (_state == State::Ready) Show(notification, true);
  return _state;
}

engine::Routine LavaChallengeButton::Tick() {
  for (;;) {
    const State state = Apply();
    if (state == State::CoolDown && coolDownText && _manager)
      coolDownText->SetText(_manager->GetCoolDownTime());
    // The first second of a run would read 00:00 (sixty whole minutes); it is left as it was.
    if (state == State::RunActive && RunTimeLeft() < Rules::PassTicks) WriteRunTime();
    co_await engine::Wait(1.0f);
    if (state != State::RunActive || !_manager) continue;
    if (_manager->IsRunTimedOut()) {
      _manager->TimeOutFromButton();
      continue;
    }
    WriteRunTime();
  }
}

std::int64_t LavaChallengeButton::RunTimeLeft() const {
  return _manager ? Rules::RunTimeLeft(_manager->LastLavaStarted, LavaChallengeMgr::NowTicks()) : 0;
}

void LavaChallengeButton::WriteRunTime() {
  if (coolDownText) coolDownText->SetText(Rules::MinutesSeconds(RunTimeLeft()));
}

void LavaChallengeButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(button);
  map.Remap(body);
  map.Remap(coolDownText);
  map.Remap(startObj);
  map.Remap(notification);
}

}  // namespace progression::LavaChallenge
