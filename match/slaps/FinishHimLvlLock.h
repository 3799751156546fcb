#pragma once

#include "engine/scene/Component.h"

namespace match {

// One step of the finish-him levels: current while the game level is below
// `minLevel`; it opens `textId` labels and fills the two progress bars.
class FinishHimLvlLock : public engine::Component {
 public:
  int minLevel = 0;
  int textId = 0;
  float fillerCurValue = 0.0f;
  float fillerNextValue = 0.0f;
};

}  // namespace match
