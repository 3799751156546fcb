#pragma once

namespace engine {
class GameObject;
}

namespace board {

// The board tags every tween with the transform it moves; these reach all the
// tweens of an object and its children at once.
struct TreeTweens {
  // Jumps them to their end (completion callbacks run) and stops them.
  static void Complete(const engine::GameObject& root);
  static bool Any(const engine::GameObject& root);
};

}  // namespace board
