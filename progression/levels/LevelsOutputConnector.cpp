/*
 * Tints the bar's Image by completion; without an Image on the object, Init does nothing.
 */
#include "progression/levels/LevelsOutputConnector.h"

#include "engine/ui/Image.h"

namespace progression {

void LevelsOutputConnector::Init(bool isComplete) {
  if (auto* image = GetComponent<engine::Image>())
    image->SetColor(isComplete ? completeColor : incompleteColor);
}

}  // namespace progression
