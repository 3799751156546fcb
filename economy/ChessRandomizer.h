/*
 * Provides a component whose ShowChess routine finishes without using its arguments, and a Build
 * function that creates a child object under the given parent and attaches the component.
 */
#pragma once
// Stand-in until the real chip game lands.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"

namespace match {
class Player;
}
namespace economy {
class ChessRandomizer : public engine::Component {
 public:
  engine::Routine ShowChess(match::Player&, bool, bool) { co_return; }
  static ChessRandomizer& Build(engine::World& world, engine::Transform& parent) {
    return world.CreateObject("ChessRandomizer", &parent).AddComponent<ChessRandomizer>();
  }
};
}  // namespace economy
