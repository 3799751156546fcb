/*
 * Gives each of six scene references a setter of its own that shows or hides the object behind it.
 * The setters forward to the static SetActive overloads, chosen by whether the field refers to a
 * game object or a transform, and these skip empty references, so a scene may leave fields unset.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace shell {

// Switches parts of the board scene off for the debug menu.
class DebugVisual : public engine::Component {
 public:
  engine::Ref<engine::GameObject> newGamePlace;
  engine::Ref<engine::GameObject> gameTable;
  engine::Ref<engine::Transform> centerParent;
  engine::Ref<engine::Transform> nodeParent;
  engine::Ref<engine::Transform> lineParent;
  engine::Ref<engine::GameObject> newLight;

  void SetNewGamePlace(bool visible) { SetActive(newGamePlace, visible); }
  void SetGameTable(bool visible) { SetActive(gameTable, visible); }
  void SetCenters(bool visible) { SetActive(centerParent, visible); }
  void SetNodes(bool visible) { SetActive(nodeParent, visible); }
  void SetLines(bool visible) { SetActive(lineParent, visible); }
  void SetNewLight(bool visible) { SetActive(newLight, visible); }

  static void SetActive(const engine::Ref<engine::GameObject>& object, bool visible);
  static void SetActive(const engine::Ref<engine::Transform>& parent, bool visible);
};

}  // namespace shell
