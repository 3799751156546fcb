/*
 * Drives tweens as world routines. Start launches Steps, which advances the progress, applies the
 * eased value, waits a frame and at the end runs atEnd and Kill(true). The static list shares
 * ownership of a tween until Kill removes it, and m_Run tells a waiting routine to stop.
 */
#include "shell/tween/Tween.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace shell {

std::vector<std::shared_ptr<Tween>> Tween::_Tweens;

Tween& Tween::OnComplete(std::function<void()> callback) {
  m_OnComplete.clear();
  AddOnComplete(std::move(callback));
  return *this;
}

uint64_t Tween::AddOnComplete(std::function<void()> handler) {
  // Tokens start at 1, so 0 can mean that nothing was added.
  if (!handler) return 0;
  m_OnComplete.emplace_back(++m_LastHandler, std::move(handler));
  return m_LastHandler;
}

bool Tween::RemoveOnComplete(uint64_t token) {
  return std::erase_if(m_OnComplete, [token](const auto& entry) { return entry.first == token; }) > 0;
}

Tween& Tween::SetInterpolator(std::function<float(float)> interpolator) {
  m_Interpolator = interpolator ? std::move(interpolator) : [](float p) { return p; };
  return *this;
}

void Tween::Kill(bool playOnComplete) {
  const std::shared_ptr<Tween> keep = shared_from_this();  // the live list may hold the last owner
  m_Run = false;
  m_Task = {};
  // Moved out first, so a handler may add handlers or call Kill again without disturbing this loop
  // or running twice.
  const auto handlers = std::move(m_OnComplete);
  m_OnComplete.clear();
  std::erase(_Tweens, keep);
  if (!playOnComplete) return;
  for (const auto& [token, handler] : handlers) handler();
}

bool Tween::Guarded(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("tween callback failed: ") + error.what());
  } catch (...) {
    engine::Log::Error("tween callback failed");
  }
  Kill(false);
  return false;
}

void Tween::Start(float duration, std::function<void(float)> apply, std::function<void()> atEnd) {
  engine::World* world = engine::World::Current();
  if (world == nullptr) {
    engine::Log::Warning("a tween was played outside any world; it does not run");
    return;
  }
  m_Run = true;
  engine::RoutineHandle task =
      world->StartRoutine(Steps(shared_from_this(), duration, std::move(apply), std::move(atEnd)));
  // The first step may already have run and killed the tween; storing the task then would undo the
  // reset in Kill.
  if (m_Run) m_Task = task;
}

engine::Routine Tween::Steps(std::shared_ptr<Tween> self, float duration, std::function<void(float)> apply,
                             std::function<void()> atEnd) {
  float p = 0.0f;
  self->m_Run = true;
  while (self->m_Run) {
    // A duration of 0 or less goes straight to 1 without dividing. With 0.5 seconds, a frame of
    // 0.1 adds 0.2.
    p = duration > 0.0f ? std::clamp(p + engine::Time::deltaTime() / duration, 0.0f, 1.0f) : 1.0f;
    if (apply && !self->Guarded([&] { apply(self->m_Interpolator(p)); })) co_return;
    co_await engine::NextFrame();
    // Kill may have been called during the wait.
    if (!self->m_Run) co_return;
    if (p >= 1.0f) {
      if (atEnd && !self->Guarded(atEnd)) co_return;
      self->Guarded([&] { self->Kill(true); });
      co_return;
    }
  }
}

}  // namespace shell
