#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class CloneMap;
class GameObject;
class InputField;
class Label;
class Transform;
class World;
}  // namespace engine

namespace online {

class CountDown;

// One panel of the PvP page: a name and a level.
class PVPPrePagePlayerContainer : public engine::Component {
 public:
  engine::Ref<engine::Label> playerNameOutput;
  engine::Ref<engine::Label> levelOutput;

  void InitPartial(int level);
  void InitFull(int level, const std::string& name);
  void RemapReferences(const engine::CloneMap& map) override;
};

// The PvP pre-game page over the money room: the player's panel with an editable
// name, the opponent's panel, play and close. Play stores the name, slides the
// panels together, waits and closes; it starts no match.
//
// The page's object is `container`, so each opening of the page (the money room's
// PvP button switches it on) shows the pre-game content afresh.
//
// Steps of play: wait 1-2 s; the panels meet in 0.5 s; wait 1-2 s; the page hides.
// The 3-2-1 countdown starts with the press of play and is hidden whenever the page
// opens.
class PvPMenuMgr : public engine::Component {
 public:
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::GameObject> closeButtonContainer;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::GameObject> noInternetPlaceholder;
  engine::Ref<engine::GameObject> PreGameMenu;
  engine::Ref<PVPPrePagePlayerContainer> playerContainer;
  engine::Ref<PVPPrePagePlayerContainer> opponentContainer;
  engine::Ref<engine::Label> vsText;
  engine::Ref<engine::Button> PlayButton;
  engine::Ref<engine::InputField> PlayerNameInput;
  engine::Ref<CountDown> countDown;

  static PvPMenuMgr& Build(engine::World& world, engine::Transform& canvas);

  void Init();
  void Show();
  void HandleClose();
  void HandlePlay();
  bool IsPlaying() const { return _play.running(); }

  void Awake() override;
  void OnEnable() override { Show(); }
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ShowPreGame();
  void PlaceSlide(float t);
  engine::Routine PlayRoutine();

  engine::RoutineHandle _play;
};

}  // namespace online
