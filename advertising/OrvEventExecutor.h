#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace advertising {

// Runs the advert network's events on the main thread: any thread queues an
// action, and the executor's object (made once, kept across scene loads)
// runs everything queued so far at its next frame, in the order queued. The
// queue outlives the executor: what is queued before one exists waits for it.
//
// The lock is held only to append and to take the queue, never while an
// action runs, so an action may queue more (they run at the next frame). An
// action that throws is logged and the next one still runs.
class OrvEventExecutor : public engine::Component {
 public:
  static constexpr const char* ObjectName = "OrvEventExecutor";

  // Makes the executor's object in the running world unless one exists.
  static void InitializeIfNeeded();
  static bool Exists();
  // A null action is ignored.
  static void ExecuteOnMainThread(std::function<void()> action);
  // Drops everything queued (the library's end).
  static void Discard();

  void Update() override;
  void OnDisable() override;

 private:
  static void RunQueued();
};

}  // namespace advertising
