#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace progression::LavaChallenge {

class LavaChallengePool;
namespace PlayerIcon {
class LavaChallengePlayerIcon;
}

// The winners of a finished run and the 166-coin reward.
//
// Steps: fade in (0.5 s); the chest and the congratulations come in and the other
// winners' icons grow one by one; 3 s later the coins are paid (once per run) and fly
// to the counter, and the close button shows. Close resets the run and closes the
// challenge.
class LavaChallengeFinalScreen : public engine::Component {
 public:
  static constexpr float CongratsHiddenY = 1000;
  static constexpr float CongratsShownY = -200;
  static constexpr int FlyingCoins = 10;
  static constexpr float WinnerStep = 130;

  engine::Ref<engine::CanvasGroup> thisCanvas;
  engine::Ref<engine::RectTransform> congratsText;
  engine::Ref<engine::Transform> userAvatarsRoot;
  engine::Ref<engine::Transform> chestRoot;
  engine::Ref<engine::Button> CloseBtn;

  void Init();
  void OnLavaChallengeFinished(int usersLeft);

  void OnDestroy() override;

 private:
  engine::Routine Present(int usersLeft);
  void Close();

  engine::Ref<LavaChallengePool> _pool;
  std::vector<engine::Ref<PlayerIcon::LavaChallengePlayerIcon>> _winners;
  engine::EventToken _finished = 0;
};

}  // namespace progression::LavaChallenge
