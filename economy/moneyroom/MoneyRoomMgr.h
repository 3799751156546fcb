#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/moneyroom/MoneyRoomScaleSetting.h"
#include "economy/rules/MoneyRoomGrid.h"
#include "economy/rules/MoneyRoomLevels.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class GameObject;
class Label;
class ProceduralMesh;
class Transform;
class World;
}  // namespace engine

namespace match {
class MoneyMgr;
}
namespace shell {
class PartsPool;
}
namespace progression {
class ChallengesMgr;
namespace DailyReward {
class DailyRewardMgr;
}
}  // namespace progression

namespace economy {

class ActionButtonsV2;
class CoinCounter;
class IMoneyRoomStrategy;
class LeaderboardMgr;
class MoneyRoomPack;
class MoneyRoomWalls;

// The screen between matches: the player's net worth as columns of bill
// packs in a money box that grows by levels, the counter, the leaderboard,
// and the start buttons. The screen sits on the canvas; the box, its packs
// and its plinth stand in `roomSpace`, a world-space object shown with it.
//
// States:
//   not built  before Init: enabling the room touches only its widgets
//   idle       the box shows the net worth of the last update
//   updating   from UpdateMoneyBox to its callback: the buttons and the
//              navigation bar are hidden (and, from ReInit, its input blocked);
//              a request meanwhile waits for the running update to end
// The grid only ever grows; the room keeps it across matches.
class MoneyRoomMgr : public engine::Component {
 public:
  static constexpr float PackCountSeconds = 0.05f;
  static constexpr float RemainderCountSeconds = 0.7f;
  static constexpr float ColumnMoveSeconds = 0.5f;
  static constexpr float CameraMoveSeconds = 0.4f;
  static constexpr float FadeWaitSeconds = 0.5f;
  static constexpr float LevelStepPause = 0.1f;
  static constexpr std::int64_t DevelopmentGift = 10000;
  static constexpr float CellWidth = 0.5f;
  static constexpr float CellDepth = 0.75f;
  static constexpr float GridFloor = 2.0f;

  std::vector<MoneyRoomScaleSetting> scaleSettings;
  engine::Vector3 cameraPosition{0, 7.5f, -8};
  engine::Vector3 cameraRotationAngles{32, 0, 0};
  engine::Color cameraBackgroundColor{0.56f, 0.80f, 0.98f, 1};

  engine::Ref<engine::GameObject> roomSpace;
  engine::Ref<engine::ProceduralMesh> moneyBox;     // the closed box
  engine::Ref<engine::ProceduralMesh> newMoneyBox;  // the open box
  engine::Ref<shell::PartsPool> moneyPacksPool;
  engine::Ref<shell::PartsPool> flyingBillsPool;
  engine::Ref<engine::Transform> platformParent;
  engine::Ref<economy::MoneyRoomWalls> MoneyRoomWalls;
  engine::Ref<economy::LeaderboardMgr> LeaderboardMgr;
  engine::Ref<match::MoneyMgr> MoneyMgr;  // the money stacks, reset when the room is rebuilt
  engine::Ref<engine::Label> netWorthOutput;
  engine::Ref<engine::GameObject> uiContainer;
  engine::Ref<ActionButtonsV2> actionButtonsV2;
  engine::Ref<engine::Button> startButtonV2;
  engine::Ref<engine::GameObject> startOnlineButton;
  // The live events the room brings up and refreshes when it is shown.
  engine::Ref<progression::DailyReward::DailyRewardMgr> dailyRewardMgr;
  engine::Ref<progression::ChallengesMgr> challengesMgr;

  // The room's screen and what sits on it for other managers to drive.
  struct Built {
    MoneyRoomMgr& room;
    engine::GameObject& livesCounter;
    CoinCounter& coinCounter;
    engine::Button& coinButton;
    engine::GameObject& streakMenu;
  };
  // The room under `canvas` (net worth, leaderboard, start buttons, lives and
  // coin counters, the booster streak's menu, the settings button) and its
  // box in world space.
  static Built Build(engine::World& world, engine::Transform& canvas);

  MoneyRoomMgr();
  ~MoneyRoomMgr() override;
  MoneyRoomMgr(const MoneyRoomMgr&) = delete;

  void SetDefaultValues();
  void Init(std::function<void()> onInitComplete);
  void ReInit();
  void UpdateMoneyBox(bool isImmediate, std::function<void()> callback);
  // Packs for the amount on the grid's level, at once.
  void FillMatrixSync(std::int64_t targetNetWorth);
  void FillImmediateAllLevels(int currentDimI, int finalDimI, std::int64_t targetNetWorth);
  void StartGame();
  void TryRun();
  void CreateStrategy();
  void SetCameraScale(float value);
  engine::Vector3 GetPackPosition(int x, int z) const;

  std::int64_t ShownNetWorth() const { return _totalNetWorth; }
  bool IsUpdating() const { return _updating; }
  bool IsBuilt() const { return static_cast<bool>(_strategy); }
  const MoneyRoomGrid& Grid() const { return _grid; }
  IMoneyRoomStrategy* Strategy() const { return _strategy.get(); }
  // The column standing in a cell; empty until its first pack lands.
  MoneyRoomPack* PackAt(int x, int z) const;
  static std::string NetWorthText(std::int64_t amount);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  using Callback = std::function<void()>;

  // The daily tasks set up once (their window opened on the first run of a
  // day) and the challenge list's button refreshed.
  void InitLiveEvents(bool firstShow);
  void BuildLevelZero();
  bool AddPack(bool isImmediate);
  void MoveGridToLevel(int s);
  void PlaceColumns();
  int CurrentLevel(int finalDimI) const;
  void FillAllLevels(int currentDimI, int finalDimI, std::int64_t targetNetWorth);
  void FinishUpdate();
  void SettleNow();
  void ShowCounter(std::int64_t amount, bool updateTable);
  void ShowButtonsAndBar();
  void PlaceCamera();
  engine::Routine UpdateSequence(std::int64_t netWorth);
  engine::Routine CountTo(std::int64_t target);
  engine::Routine MoveColumns();
  engine::Routine MoveCamera(float scale);

  std::unique_ptr<IMoneyRoomStrategy> _strategy;
  MoneyRoomLevels _levels{{}};
  std::int64_t _totalNetWorth = 0;
  MoneyRoomGrid _grid;
  std::vector<engine::Ref<MoneyRoomPack>> _packs;
  engine::Random::State rState;
  bool _updating = false;
  float _timeScale = 1;
  Callback _runningCallback;
  std::vector<Callback> _waiting;
};

}  // namespace economy
