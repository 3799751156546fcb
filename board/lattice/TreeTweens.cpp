/*
 * Lists the transforms of an object's whole tree, then ends or looks for the tweens tagged with
 * each of them.
 */
#include "board/lattice/TreeTweens.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace board {

namespace {
void Collect(const engine::Transform& t, std::vector<const engine::Transform*>& out) {
  out.push_back(&t);
  for (const engine::Transform* child : t.children()) Collect(*child, out);
}
}  // namespace

void TreeTweens::Complete(const engine::GameObject& root) {
  std::vector<const engine::Transform*> transforms;
  // Collected once, before any callback runs, so children added by a callback are not covered.
  Collect(root.transform(), transforms);
  // A completion callback may start another tween on the same tree; a few passes settle it.
  for (int pass = 0; pass < 4; ++pass) {
    int killed = 0;
    for (const engine::Transform* t : transforms) killed += engine::Tweens::Kill(t, true);
    // A pass that ends nothing means the tree is settled. The pass limit stops a callback that
    // keeps restarting its tween from looping forever.
    if (killed == 0) break;
  }
}

bool TreeTweens::Any(const engine::GameObject& root) {
  std::vector<const engine::Transform*> transforms;
  Collect(root.transform(), transforms);
  for (const engine::Transform* t : transforms)
    if (engine::Tweens::IsTweening(t)) return true;
  return false;
}

}  // namespace board
