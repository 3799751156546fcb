/*
 * Reuses copies of a base object instead of creating and destroying them. A part moves between two
 * lists: GetPart takes it from the available ones, or makes a new copy, and lists it as active;
 * Return moves a single part back, and Recycle moves back those that have been switched off. Free
 * parts are kept inactive under the pool's own transform.
 */
#include "shell/pools/PartsPool.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace shell {

// Does not take the part off the active list; Init clears that list itself after its loop, since
// erasing inside the loop would upset the iteration.
void PartsPool::Free(engine::GameObject& part) {
  part.SetActive(false);
  part.transform().SetParent(&transform());
  _availableParts.emplace_back(part);
}

void PartsPool::Init() {
  if (basePart) basePart->SetActive(false);  // so that every later copy starts inactive
  CheckInit();
  for (const auto& part : _activeParts) {
    if (part) Free(*part);
  }
  _activeParts.clear();
  // Runs after the active parts were freed, so those are destroyed too and the pool starts empty.
  if (CleanOnInit) {
    for (const auto& part : _availableParts) {
      if (part) engine::Destroy(part.Get());
    }
    _availableParts.clear();
  }
}

engine::GameObject* PartsPool::GetPart() {
  CheckInit();
  engine::GameObject* part = nullptr;
  while (part == nullptr && !_availableParts.empty()) {
    engine::Ref<engine::GameObject> first = _availableParts.front();
    _availableParts.erase(_availableParts.begin());
    // A part that is gone or about to be destroyed is dropped from the list, and the loop tries
    // the next one.
    if (first && !first->IsDestroyRequested()) part = first.Get();
  }
  if (part == nullptr) {
    // Null comes back only when no free part is usable and there is no base to copy, so callers
    // must check.
    if (!basePart) return nullptr;
    part = &world().Instantiate(*basePart, &transform());
    // Parts put back by the pool were switched off, so a new copy is made to match; the caller
    // activates what it gets.
    if (part->activeSelf()) part->SetActive(false);
  }
  _activeParts.emplace_back(*part);
  return part;
}

void PartsPool::Return(engine::GameObject* part) {
  CheckInit();
  if (part == nullptr) return;
  const auto found =
      std::find_if(_activeParts.begin(), _activeParts.end(),
                   [part](const engine::Ref<engine::GameObject>& ref) { return ref.Get() == part; });
  // Ignores parts that are not active here, so returning one twice cannot list it as free twice
  // and hand it to two callers.
  if (found == _activeParts.end()) return;
  _activeParts.erase(found);
  _availableParts.emplace_back(*part);
  part->transform().SetParent(&transform());
  part->SetActive(false);
}

// The copies are not entered in either list: the caller keeps them, and Return ignores them.
PartsPool::Parts PartsPool::CloneActive(engine::Transform& target) {
  Parts copies;
  for (const auto& part : _activeParts) {
    if (part) copies.emplace_back(world().Instantiate(*part, &target));
  }
  return copies;
}

// Collects parts that their users merely switched off. With A on, B off and C on, B becomes
// available and A and C stay active in that order; empty references are dropped.
void PartsPool::Recycle() {
  CheckInit();
  if (_activeParts.empty()) return;
  _recycleBuffer.clear();
  for (const auto& part : _activeParts) {
    if (!part) continue;
    if (part->activeSelf()) {
      _recycleBuffer.push_back(part);
    } else {
      part->transform().SetParent(&transform());
      _availableParts.push_back(part);
    }
  }
  // Swapping instead of copying lets both vectors keep their storage for the next call.
  std::swap(_activeParts, _recycleBuffer);
  _recycleBuffer.clear();
}

// The parts stay on the active list; a later Recycle makes them available.
void PartsPool::DeactivateAll() {
  for (const auto& part : _activeParts) {
    if (part) part->SetActive(false);
  }
}

// A copied pool owns only the copies of its own children; the parts handed
// out by the original stay the original's.
void PartsPool::RemapReferences(const engine::CloneMap& map) {
  map.Remap(basePart);
  Parts copiedFree;
  for (const auto& part : _availableParts) {
    // Find gives a copy only for parts that were cloned along with the pool; the others are left
    // out, so two pools never share a free part.
    if (engine::GameObject* copy = map.Find(part.Get())) copiedFree.emplace_back(*copy);
  }
  _availableParts = std::move(copiedFree);
  _activeParts.clear();
  _recycleBuffer.clear();
}

}  // namespace shell
