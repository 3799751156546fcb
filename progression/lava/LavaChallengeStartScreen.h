#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Label;
class RectTransform;
class Transform;
}  // namespace engine

namespace progression::LavaChallenge {

class LavaChallengePool;

// The run's opening: players gather into a pyramid, the player's icon at its foot,
// while a counter runs to 100; then the continue button leads to the tower.
//
// Steps of Show: fade in (0.5 s); the icon, title and counter's box come in; the
// rows of icons grow one after another (delayTime apart) and hop; the counter runs
// over the rows' time; the end effect; after 1 s the continue button.
class LavaChallengeStartScreen : public engine::Component {
 public:
  static constexpr float TitleHiddenY = 1000;
  static constexpr float TitleShownY = -150;
  static constexpr float IconStep = 100;  // canvas units per layout step

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> titleText;
  engine::Ref<engine::Transform> mainIcon;
  engine::Ref<engine::Transform> findPlayersRoot;
  engine::Ref<engine::Label> findPlayersText;
  engine::Ref<engine::Transform> playerIconsRoot;
  engine::Ref<engine::GameObject> endCountPlayerEffect;
  engine::Ref<engine::Button> tapToContinueBtn;
  float delayTime = 0.2f;
  float yStep = 1;
  float xStep = 1;
  int poolCount = 35;

  void Init();
  void Show();

  void OnDestroy() override;

 private:
  engine::Routine Intro();
  int PlaceIcons();
  void Continue();

  engine::Ref<LavaChallengePool> _pool;
  engine::EventToken _started = 0;
};

}  // namespace progression::LavaChallenge
