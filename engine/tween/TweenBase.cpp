#include "engine/tween/TweenBase.h"

#include <limits>

#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager* TweenBase::Manager() const { return manager_ ? *manager_ : nullptr; }

TweenState* TweenBase::State() const {
  TweenManager* manager = Manager();
  if (manager == nullptr) return nullptr;
  TweenState* state = manager->Resolve(slot_, generation_);
  return state != nullptr && state->phase != TweenPhase::Killed ? state : nullptr;
}

TweenState* TweenBase::UnplacedState() const {
  TweenState* state = State();
  // A nested tween's length is fixed once its place in the sequence is.
  return state != nullptr && state->parent == kNoTweenSlot ? state : nullptr;
}

bool TweenBase::IsActive() const { return State() != nullptr; }

bool TweenBase::IsPlaying() const {
  const TweenState* state = State();
  if (state == nullptr || state->phase == TweenPhase::Complete) return false;
  if (state->parent == kNoTweenSlot) return state->phase == TweenPhase::Playing;
  const TweenState& root = Manager()->Root(*const_cast<TweenState*>(state));
  return root.phase == TweenPhase::Playing;
}

bool TweenBase::IsComplete() const {
  const TweenState* state = State();
  return state != nullptr && state->phase == TweenPhase::Complete;
}

bool TweenBase::IsNested() const {
  const TweenState* state = State();
  return state != nullptr && state->parent != kNoTweenSlot;
}

float TweenBase::Duration(bool includeLoops) const {
  const TweenState* state = State();
  if (state == nullptr || (state->speedBased && !state->started)) return 0.0f;
  if (!includeLoops) return state->duration;
  if (state->loops < 0) return std::numeric_limits<float>::infinity();
  return state->duration * static_cast<float>(state->loops);
}

float TweenBase::Elapsed(bool includeLoops) const {
  const TweenState* state = State();
  if (state == nullptr) return 0.0f;
  if (!includeLoops) return state->position;
  const int loops = state->phase == TweenPhase::Complete ? state->completedLoops - 1 : state->completedLoops;
  return static_cast<float>(loops) * state->duration + state->position;
}

int TweenBase::CompletedLoops() const {
  const TweenState* state = State();
  return state != nullptr ? state->completedLoops : 0;
}

void TweenBase::Play() const {
  if (TweenState* state = State()) Manager()->PlayTween(*state);
}

void TweenBase::Pause() const {
  TweenState* state = UnplacedState();
  if (state != nullptr && state->phase == TweenPhase::Playing) state->phase = TweenPhase::Paused;
}

void TweenBase::TogglePause() const {
  if (TweenState* state = UnplacedState()) {
    if (state->phase == TweenPhase::Playing) {
      state->phase = TweenPhase::Paused;
    } else {
      Manager()->PlayTween(*state);
    }
  }
}

void TweenBase::Rewind() const {
  if (TweenState* state = State()) Manager()->RewindTween(*state);
}

void TweenBase::Restart() const {
  if (TweenState* state = State()) {
    Manager()->RewindTween(*state);
    Manager()->PlayTween(*state);
  }
}

void TweenBase::Complete() const {
  if (TweenState* state = State()) Manager()->CompleteTween(*state);
}

void TweenBase::Kill(bool complete) const {
  TweenState* state = UnplacedState();
  if (state != nullptr) Manager()->KillTween(*state, complete);
}

void TweenBase::AddEndListener(std::function<void()> listener) const {
  TweenState* state = State();
  if (state == nullptr || state->endNotified) {
    if (listener) listener();
    return;
  }
  state->endListeners.push_back(std::move(listener));
}

}  // namespace engine
