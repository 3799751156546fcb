/*
 * Passes actions from any thread to the main thread through one locked vector. An atomic flag
 * beside it lets a frame with nothing queued return without touching the lock. The update takes
 * the whole vector in one swap and runs it unlocked. Queue and flag belong to no component, so the
 * executor only drains them.
 */
#include "advertising/OrvEventExecutor.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

namespace advertising {

namespace {

OrvEventExecutor* instance = nullptr;  // main thread only
std::mutex queueMutex;
std::vector<std::function<void()>> eventQueue;
// Read without the lock each frame; a missed update only delays the actions by a frame.
std::atomic<bool> isQueueEmpty{true};

void LogFailure(const std::string& what) {
  engine::Log::Error(std::string("[") + OrvEventExecutor::ObjectName +
                     "] Exception during event execution: " + what);
}

}  // namespace

// Without a current world this does nothing, so a later call has to make the executor.
void OrvEventExecutor::InitializeIfNeeded() {
  engine::World* world = engine::World::Current();
  if (instance || !world) return;
  engine::GameObject& object = world->CreateObject(ObjectName);
  object.DontDestroyOnLoad();
  instance = &object.AddComponent<OrvEventExecutor>();
}

bool OrvEventExecutor::Exists() { return instance != nullptr; }

void OrvEventExecutor::ExecuteOnMainThread(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(queueMutex);
  eventQueue.push_back(std::move(action));
  isQueueEmpty.store(false);
}

// Actions that RunQueued has already swapped out are not affected.
void OrvEventExecutor::Discard() {
  std::lock_guard lock(queueMutex);
  eventQueue.clear();
  isQueueEmpty.store(true);
}

void OrvEventExecutor::RunQueued() {
  if (isQueueEmpty.load()) return;
  std::vector<std::function<void()>> actions;
  {
    std::lock_guard lock(queueMutex);
    actions.swap(eventQueue);
    // Set under the same lock as the swap: otherwise an action queued between the two would sit
    // behind a true flag until the next append.
    isQueueEmpty.store(true);
  }
  for (auto& action : actions) {
    if (!action) continue;
    try {
      action();
    } catch (const std::exception& e) {
      LogFailure(e.what());
    } catch (...) {
      LogFailure("unknown exception");
    }
  }
}

void OrvEventExecutor::Update() { RunQueued(); }

void OrvEventExecutor::OnDisable() {
  if (instance == this) instance = nullptr;
}

}  // namespace advertising
