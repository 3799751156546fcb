#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class Transform;
}  // namespace engine

namespace progression::LavaChallenge {

class LavaChallengePool;
namespace PlayerIcon {
class LavaChallengePlayerIcon;
}

// The tower of 7 levels over the lava. The player's icon leads a crowd; at each
// passed level two others drop into the lava and the rest climb one level. A lost
// round drops the player's icon too and leaves only the close button.
//
// Steps of Show (L the saved level): the ribbon slides in, the tower's crowd is made
// when it has none, the level's climb or the failure plays once, level 7 hands over to
// the final screen after 2 s, the run timer restarts and the players-left count shows.
// The crowd lasts while the game runs; a reset of the run sends it back to the pool.
class LavaChallengeMainScreen : public engine::Component {
 public:
  static constexpr float RibbonHiddenY = 500;
  static constexpr float RibbonShownY = -100;
  // The canvas counts in pixels: the jumps' height in its units.
  static constexpr float JumpHeight = 160;
  static constexpr float SpreadX = 50;
  static constexpr float CrowdStepY = 5;

  engine::Ref<engine::RectTransform> topRibbon;
  engine::Ref<engine::Label> playersLeft;
  engine::Ref<engine::Label> levelsPassed;
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::Button> startBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Transform> failImg;
  std::vector<engine::Ref<engine::Transform>> LevelPivots;  // levels 0 to 7
  std::vector<engine::Ref<engine::Transform>> LosePivots;   // points in the lava
  engine::Ref<engine::GameObject> LavaParticles;
  // Where the crowd stands (under the buttons); the screen itself when unset.
  engine::Ref<engine::Transform> crowdRoot;
  int currentLevel = 0;
  float scaleOffsetWhenJump = 0.3f;

  static int GetPlayerCountForLevel(int level);

  void Init();
  void Show();
  // The icons on the tower, the player's first.
  const std::vector<engine::Ref<PlayerIcon::LavaChallengePlayerIcon>>& Icons() const { return _icons; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CreateIcons();
  void ClearTower();
  void PlayProgression(int level);
  void PlayFailure(int level);
  void DropIntoLava(PlayerIcon::LavaChallengePlayerIcon& icon, int lavaPoint);
  void Climb(int level, bool randomOffsets, std::size_t from);
  void Squash(engine::Transform& t, float delay);
  engine::Vector3 PivotOf(int level) const;
  engine::Vector3 Spread(engine::Vector3 at, std::size_t index) const;
  PlayerIcon::LavaChallengePlayerIcon* TakeRandomOther();
  engine::Routine RunTimer();
  engine::Routine HandOver();
  engine::Routine ShowFailure();

  engine::Ref<LavaChallengePool> _pool;
  std::vector<engine::Ref<PlayerIcon::LavaChallengePlayerIcon>> _icons;
  engine::RoutineHandle _runTimer;
  engine::EventToken _show = 0;
  engine::EventToken _reset = 0;
};

}  // namespace progression::LavaChallenge
