#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace match {

// The panel of the three sign buttons. It slides up into place (anchored y
// 0) and, once the player has picked, slides back down off the screen
// (anchored y -1000) and hides.
class RPSContainer : public engine::Component {
 public:
  static constexpr float ShownY = 0.0f;
  static constexpr float HiddenY = -1000.0f;
  static constexpr float SlideSeconds = 0.3f;
  static constexpr float PauseBeforeLeaving = 0.05f;

  void Appear();
  // Waits for the panel to have arrived before it leaves.
  void Disappear();

  bool IsAppeared() const { return _isAppeared; }

 private:
  engine::Routine DisappearRoutine();

  bool _isAppeared = false;
};

}  // namespace match
