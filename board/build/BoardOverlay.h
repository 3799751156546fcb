#pragma once

#include "board/tutorial/Tutorial.h"
#include "board/tutorial/TutorialOperations.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace board {

// The board's screens on a canvas of their own: the tutorial overlay (a text
// panel and a finger) and the operation explainer popup.
struct BoardOverlay {
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<Tutorial> tutorial;
  engine::Ref<TutorialOperations> explainer;

  // The tutorial overlay, hidden, with the tutorial levels of the assets.
  static BoardOverlay BuildTutorial(engine::World& world);
  // The explainer popup, hidden, under `canvas`, with the explainer data of the assets.
  static TutorialOperations& BuildExplainer(engine::World& world, engine::Transform& canvas);
};

}  // namespace board
