#pragma once

#include <vector>

#include "board/rules/HexCoord.h"
#include "board/rules/User.h"
#include "board/tutorial/TutorialLevel.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Label.h"

namespace board {

class MainService;

// The board tutorial: an overlay that shows one panel per step and, on the
// steps where the player draws, a finger sliding from the step's start node to
// its end node. While it runs the board takes only the step's line from the
// player.
//
// Steps: idle (overlay hidden) -> started (overlay shown, listening for lines,
// step 0) -> one panel per step, the next after every line or booster use;
// IsRunning ends on reaching the last step -> after the last step the panel
// slides out and the overlay hides.
class Tutorial : public engine::Component {
 public:
  std::vector<TutorialLevel> Levels;
  engine::Ref<engine::Label> text;
  engine::Ref<engine::RectTransform> tutorialFinger;
  // The glow on the step's start node (the "glowing dot" the first step's text speaks of),
  // shown and hidden with the finger, pulsing where the finger starts.
  engine::Ref<engine::RectTransform> startGlow;
  engine::Ref<engine::RectTransform> tutorialPanel;
  int index = 0;
  engine::Sequence sequence;
  engine::Tween glowPulse;
  TutorialLevel currentTutorialLevel;
  engine::Ref<MainService> mainService;
  bool IsRunning = false;

  // Started by the board's level show in level matches against the bot.
  void TryStartTutorial(MainService& main, int level);
  bool NeedTutorial(int playerLevel);
  HexCoord GetStartNode() const;
  HexCoord GetEndNode() const;
  // Advances one step (after a line, or a booster use).
  void CompleteLine(User user, float delay);
  // The board is going: stop listening, stop the finger and hide.
  void Stop();
  bool IsListening() const { return subscription_ != 0; }

  void OnDestroy() override { Unsubscribe(); }
  // The glow stays on its node while the camera moves to the drawing pose.
  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine StepRoutine(float delay);
  void NextScreen();
  void ShowFinger(const TutorialPart& part);
  void HideFinger();
  // Where the node itself (not the point above it the finger hovers at) is on the overlay.
  engine::Vector2 NodeOnOverlay(HexCoord c, const engine::RectTransform& overlay) const;
  void Unsubscribe();
  const TutorialPart* CurrentPart() const;

  int level_ = 0;
  engine::EventToken subscription_ = 0;
};

}  // namespace board
