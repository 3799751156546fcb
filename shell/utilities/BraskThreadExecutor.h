#pragma once

#include "engine/scene/WorldSystem.h"

#include <functional>

namespace shell {

// Runs work on the main thread. Execute from the main thread runs the
// action at once; from any other thread it queues it, and the queue is run
// once per frame, in the order the actions were added. The lock is held only
// while adding or taking actions, never while running them.
class BraskThreadExecutor : public engine::WorldSystem {
 public:
  // The thread that makes the executor becomes the main thread.
  BraskThreadExecutor();

  static void Execute(std::function<void()> action);
  static bool IsMainThread();
  // Takes everything queued so far and runs it; main thread only.
  static void RunPending();

  void Tick(engine::FramePhase phase) override;
};

}  // namespace shell
