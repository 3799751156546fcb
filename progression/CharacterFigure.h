#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace progression {

// The figures of the character choice, built from the engine's primitive shapes: a man in a
// blue shirt and a woman in a pink dress, each about 5.5 units tall (before the choice scales them) standing
// on y = 0 and facing -z (towards the choice's camera).
struct CharacterFigure {
  static void Build(engine::World& world, engine::GameObject& model, bool woman);
};

}  // namespace progression
