/*
 * Runs an action at once on the main thread and queues it from any other, in a static list guarded
 * by one mutex. Tick empties that list in the Input phase.
 */
#include "shell/utilities/BraskThreadExecutor.h"

#include <mutex>
#include <thread>
#include <vector>

namespace shell {

namespace {

std::mutex mutex;
std::vector<std::function<void()>> pending;
// Set during static initialisation, which runs on the thread that starts main().
std::thread::id mainThread = std::this_thread::get_id();

}  // namespace

BraskThreadExecutor::BraskThreadExecutor() {
  // Other threads read mainThread in IsMainThread, so the write takes the same lock.
  std::lock_guard lock(mutex);
  mainThread = std::this_thread::get_id();
}

bool BraskThreadExecutor::IsMainThread() {
  std::lock_guard lock(mutex);
  return std::this_thread::get_id() == mainThread;
}

void BraskThreadExecutor::Execute(std::function<void()> action) {
  if (!action) return;
  // IsMainThread has released the mutex by the time the action runs. It isn't recursive, so an
  // action that calls Execute would otherwise deadlock.
  if (IsMainThread()) {
    action();
    return;
  }
  std::lock_guard lock(mutex);
  pending.push_back(std::move(action));
}

void BraskThreadExecutor::RunPending() {
  std::vector<std::function<void()>> taken;
  {
    std::lock_guard lock(mutex);
    // The swap leaves pending empty, so an action queued while these run waits for the next call.
    taken.swap(pending);
  }
  for (auto& action : taken) action();
}

void BraskThreadExecutor::Tick(engine::FramePhase phase) {
  if (phase == engine::FramePhase::Input) RunPending();
}

}  // namespace shell
