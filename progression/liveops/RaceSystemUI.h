#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progression/liveops/TessivarGameplayUI.h"
#include "progression/rules/RaceSettings.h"
#include "shell/pools/FlagPool.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Label;
class Transform;
class World;
}  // namespace engine

namespace progression::Tessivar {

class RaceRewardsScreeen;
class RaceSystemProgressElement;
class StreakSystemUI;
struct RaceParticipant;

// The race's screen. It shows exactly one of: the progress screen (a race
// is started), the start screen with the cooldown (no race, cooldown on) or
// the start screen with the start button. The finished popup and the reward
// screen lie above it from the result until the reset. While rows are added
// the navigation bar is held under the screen's name; while the reward
// screen is up, under "RaceRewards".
class RaceSystemUI : public TessivarGameplayUI {
 public:
  static constexpr const char* CooldownVideoTag = "SKIP_RACE_COOLDOWN";
  static constexpr int SortingOrder = 600;
  static constexpr float PopupSeconds = 0.2f;
  static constexpr float RewardsDelay = 0.25f;

  engine::Event<> onShowRace;
  engine::Event<> onHideRace;
  engine::Event<> onHideRacePopup;

  engine::Ref<engine::GameObject> _raceProgressScreen;
  engine::Ref<RaceSystemProgressElement> _progressElement;
  engine::Ref<RaceSystemProgressElement> _playerProgressElement;
  engine::Ref<engine::GameObject> _separator;
  engine::Ref<engine::Transform> _elementsParent;
  engine::Ref<engine::Button> _buttonStartRace;
  engine::Ref<engine::CanvasGroup> _popupRaceFinished;
  engine::Ref<engine::Label> _textRank;
  engine::Ref<engine::Button> _buttonPopup;
  engine::Ref<engine::GameObject> _searchingForPlayers;
  engine::Ref<engine::Label> _coolDownText;
  engine::Ref<engine::GameObject> _raceStartScreen;
  engine::Ref<engine::GameObject> _coolDownParent;
  engine::Ref<engine::Button> resetCoolDownBtn;
  engine::Ref<RaceRewardsScreeen> _rewardsScreen;
  engine::Ref<engine::Button> closeButton;
  shell::FlagPool flagPool;

  struct Built {
    RaceSystemUI& ui;
    StreakSystemUI& streak;
  };
  // The screen, off, over the screens under `canvas`.
  static Built Build(engine::World& world, engine::Transform& canvas);

  void Init() override;
  void OnShow();
  void StartRace(std::vector<RaceParticipant>& participants);
  void LoadSavedRace(std::vector<RaceParticipant>& participants);
  void ResetRace();
  void SetPopupData(int rank, const Rewardlist& rewards);
  void ShowRaceFinishedPopup() { DisplayRaceFinishedPopup(true); }
  void DisplayRaceFinishedPopup(bool display);
  void HideRaceFinishedPopup();
  void ResetCoolDown();
  static engine::Color GetRankColor(int rank);
  bool IsAddingRows() const { return _addingRows; }
  int RowCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  RaceSystemProgressElement& MakeRow(const RaceParticipant& participant, int position);
  engine::Routine AddRows(std::vector<RaceParticipant>* participants);
  engine::Routine CoolDown();
  void ClearRows();

  engine::RoutineHandle _coolDown;
  bool _addingRows = false;
  std::vector<engine::Ref<engine::GameObject>> _rows;
};

}  // namespace progression::Tessivar
