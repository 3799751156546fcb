/*
 * Fills the money box up to the player's net worth and grows it level by level. Init creates the
 * strategy and has to come first; it builds the room at once, and ReInit later plays what has
 * changed since. Both go through UpdateMoneyBox, which either calls FillAllLevels or starts
 * UpdateSequence. _totalNetWorth is the amount already shown, _grid holds the counts and _packs
 * the column objects under the grid's index, so grid and packs have to change together. One update
 * runs at a time: later requests wait until FinishUpdate or SettleNow takes them along.
 */
#include "economy/moneyroom/MoneyRoomMgr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "economy/CoinMgr.h"
#include "economy/lives/LivesMgr.h"
#include "economy/moneyroom/ActionButtonsV2.h"
#include "economy/moneyroom/IMoneyRoomStrategy.h"
#include "economy/moneyroom/LeaderboardMgr.h"
#include "economy/moneyroom/MoneyRoomPack.h"
#include "economy/moneyroom/MoneyRoomScene.h"
#include "economy/moneyroom/MoneyRoomWalls.h"
#include "economy/moneyroom/NewMoneyBoxStrategy.h"
#include "economy/moneyroom/NewMoneyRoomStrategy.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "match/MoneyMgr.h"
#include "match/ScoreMgr.h"
#include "match/rules/LevelGates.h"
#include "platform/Reachability.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/challenges/ChallengesMgr.h"
#include "progression/daily/DailyRewardMgr.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "shell/GameSystem.h"
#include "shell/NavBar.h"
#include "shell/NavBarEvents.h"
#include "shell/SceneServices.h"
#include "shell/pools/PartsPool.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/web/InternetChecker.h"

namespace economy {
namespace {

constexpr const char* Tag = "MoneyRoomMgr";

std::int64_t NetWorth() { return match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetTotal() : 0; }

void ShowNavBar(bool show) {
  if (shell::NavBar* bar = shell::NavBar::Instance()) bar->ShowNavBar(show);
}

// The grid draws its cells through the engine's shared generator, so setting that generator's
// state before an update settles where packs go.
int DrawRange(int low, int highExclusive) { return engine::Random::Range(low, highExclusive); }

void CashSound(bool on) {
  shell::SoundsMgr* sounds = shell::SoundsMgr::Agent.Get();
  if (!sounds) return;
  if (on) {
    sounds->StartMoneyRoomCashSound();
  } else {
    sounds->StopMoneyRoomCashSound();
  }
}

LevelDimensions OneCell() { return {1, 1, 1, 1, 0}; }

}  // namespace

MoneyRoomMgr::MoneyRoomMgr() = default;
MoneyRoomMgr::~MoneyRoomMgr() = default;

MoneyRoomMgr::Built MoneyRoomMgr::Build(engine::World& world, engine::Transform& canvas) {
  return MoneyRoomScene::Build(world, canvas);
}

std::string MoneyRoomMgr::NetWorthText(std::int64_t amount) {
  return engine::NumberFormat::ToString(amount, "N0") + "$";
}

void MoneyRoomMgr::SetDefaultValues() {
  if (startOnlineButton) startOnlineButton->SetActive(false);
  if (startButtonV2)
    static_cast<engine::RectTransform&>(startButtonV2->transform()).SetAnchoredPosition({0, 450});
}

void MoneyRoomMgr::Start() {
  if (!startButtonV2) return;
  // The listener can outlive the room, so it holds a reference that can be tested, not a bare
  // this.
  const engine::Ref<MoneyRoomMgr> self(this);
  startButtonV2->onClick.AddListener([self] {
    if (self) self->StartGame();
  });
}

void MoneyRoomMgr::OnEnable() {
  if (progression::BoosterStreakMgr::Agent) progression::BoosterStreakMgr::Agent->ShowStreakMenu();
  // A match hides the coin counter when it starts; the room brings it back.
  if (CoinMgr::Agent) CoinMgr::Agent->ShowCoinCounter(true);
  if (LivesMgr::Agent) LivesMgr::Agent->ShowLivesCounter();
  const shell::GameSystem* root = shell::GameSystem::Agent;
  // Without the new meta, the start button goes away when both conditions hold: with 12000 free
  // cash and the tutorial due it is hidden, with 9999 it stays.
  if (startButtonV2 && root && !root->IsNewMetaEnabled) {
    const bool rich = match::ScoreMgr::Agent && match::ScoreMgr::Agent->GetFreeCash() >= 10000;
    const bool tutorial =
        progression::ChessUpgradeMgr::Agent && progression::ChessUpgradeMgr::Agent->NeedTutorial();
    startButtonV2->gameObject().SetActive(!(rich && tutorial));
  }
  if (!_strategy) return;
  if (roomSpace) roomSpace->SetActive(true);
  PlaceCamera();
  SetCameraScale(_levels.GetCameraScale(_levels.ResolveDimensions(_totalNetWorth).dimI));
}

void MoneyRoomMgr::OnDisable() {
  // Leaving the room mid-update: the box is finished at once, so nothing is
  // left half-built or waiting.
  SettleNow();
  if (_strategy) _strategy->Settle();
  if (roomSpace) roomSpace->SetActive(false);
  const int level = match::LevelMgr::Current();
  if (level >= match::rules::LevelGates::BoosterStreakWidget && progression::BoosterStreakMgr::Agent)
    progression::BoosterStreakMgr::Agent->HideStreakMenu();
  if (LivesMgr::Agent) LivesMgr::Agent->HideLivesCounter();
}

void MoneyRoomMgr::Update() {
  // Development aid: the up arrow adds money to watch the box grow.
  if (!_strategy || !engine::Input::Current().GetKeyDown(engine::KeyCode::UpArrow)) return;
  if (match::ScoreMgr::Agent) match::ScoreMgr::Agent->AddScore(DevelopmentGift);
  UpdateMoneyBox(false, {});
}

void MoneyRoomMgr::CreateStrategy() {
  const shell::GameSystem* root = shell::GameSystem::Agent;
  _levels = MoneyRoomLevels(MoneyRoomScaleSetting::Levels(scaleSettings));
  if (root && root->IsNewMoneyBoxEnabled) {
    _strategy =
        std::make_unique<NewMoneyBoxStrategy>(newMoneyBox, scaleSettings, MoneyRoomWalls, flyingBillsPool);
  } else {
    _strategy = std::make_unique<NewMoneyRoomStrategy>(moneyBox, scaleSettings, MoneyRoomWalls);
  }
}

void MoneyRoomMgr::Init(std::function<void()> onInitComplete) {
  CreateStrategy();
  if (LeaderboardMgr) LeaderboardMgr->Init();
  _totalNetWorth = 0;
  _updating = false;
  _waiting.clear();
  PlaceCamera();
  const bool open = shell::GameSystem::Agent && shell::GameSystem::Agent->IsNewMoneyBoxEnabled;
  if (moneyBox) moneyBox->gameObject().SetActive(!open);
  if (newMoneyBox) newMoneyBox->gameObject().SetActive(open);
  if (moneyPacksPool) moneyPacksPool->Init();
  if (uiContainer) uiContainer->SetActive(true);
  if (platformParent) platformParent->SetLocalScale({1, 0.3f, 1});
  if (roomSpace) roomSpace->SetActive(isActiveAndEnabled());
  BuildLevelZero();
  // The first build of a net worth always has the same layout.
  const engine::Random::State saved = engine::Random::state();
  // The immediate update runs its callback before it returns, so the seeded state lasts just for
  // this fill. Its end state is kept in rState for ReInit, and the generator gets its former state
  // back.
  engine::Random::InitState(0);
  UpdateMoneyBox(true, [this, saved, onInitComplete = std::move(onInitComplete)] {
    rState = engine::Random::state();
    engine::Random::SetState(saved);
    if (onInitComplete) onInitComplete();
  });
  InitLiveEvents(true);
}

void MoneyRoomMgr::InitLiveEvents(bool firstShow) {
  if (challengesMgr) challengesMgr->Init();
  // The daily reward belongs to the first show; a return to the room refreshes the challenges
  // alone.
  if (!firstShow || !dailyRewardMgr) return;
  dailyRewardMgr->Init();
  if (dailyRewardMgr->NeedToOpenDailyReward) dailyRewardMgr->Show();
}

void MoneyRoomMgr::BuildLevelZero() {
  const LevelDimensions level = _levels.GetDimensionsForLevel(0);
  _grid.Reset(level);
  // One empty slot for each cell of the floor, 6 for 3 by 2; AddPack fills a slot when the column
  // gets its first pack.
  _packs.assign(static_cast<std::size_t>(level.w) * static_cast<std::size_t>(level.l), {});
  SetCameraScale(_levels.GetCameraScale(0));
  _strategy->ApplyBoxSize(level.w, level.h, level.l, 0, true);
}

void MoneyRoomMgr::ReInit() {
  gameObject().SetActive(true);
  InitLiveEvents(false);
  // Through the room's own reference: the manager's Agent is set by this Init.
  if (MoneyMgr) MoneyMgr->Init();
  PlaceCamera();
  const std::string blocker = gameObject().name();
  shell::NavBarEvents::BlockInput.Raise(blocker);
  // This branch leaves the generator alone, since a running update may still be drawing from it.
  if (!_strategy || _updating) {
    // The running update takes this one along when it ends.
    UpdateMoneyBox(false, [blocker] { shell::NavBarEvents::UnblockInput.Raise(blocker); });
    return;
  }
  const engine::Random::State saved = engine::Random::state();
  // Goes on from where the first build stopped; the callback hands the former state back.
  engine::Random::SetState(rState);
  const int shownLevel = _levels.ResolveDimensions(_totalNetWorth).dimI;
  SetCameraScale(_levels.GetCameraScale(shownLevel));
  const LevelDimensions below = shownLevel <= 0 ? OneCell() : _levels.GetDimensionsForLevel(shownLevel - 1);
  _grid.SetBlockBelow(below.w, below.h, below.l);
  UpdateMoneyBox(false, [blocker, saved] {
    shell::NavBarEvents::UnblockInput.Raise(blocker);
    engine::Random::SetState(saved);
  });
}

void MoneyRoomMgr::ShowButtonsAndBar() {
  if (actionButtonsV2) actionButtonsV2->gameObject().SetActive(true);
  ShowNavBar(true);
}

void MoneyRoomMgr::UpdateMoneyBox(bool isImmediate, std::function<void()> callback) {
  if (!_strategy) {
    if (callback) callback();
    return;
  }
  if (_updating) {
    // An empty callback is queued too: its place in the list is what makes FinishUpdate run
    // another update for the newer net worth.
    _waiting.push_back(std::move(callback));
    return;
  }
  const std::int64_t netWorth = NetWorth();
  // An immediate update goes on even with an equal amount, so a net worth of 0 still gets its box,
  // camera and counter.
  if (netWorth == _totalNetWorth && !isImmediate) {
    ShowButtonsAndBar();
    if (callback) callback();
    return;
  }
  _timeScale = engine::Time::timeScale();
  if (actionButtonsV2) actionButtonsV2->gameObject().SetActive(false);
  ShowNavBar(false);
  if (isImmediate) {
    const int finalDimI = _levels.ResolveDimensions(netWorth).dimI;
    // The bar is shown once, below: each showing opens the main tab again.
    FillAllLevels(CurrentLevel(finalDimI), finalDimI, netWorth);
    ShowButtonsAndBar();
    if (callback) callback();
    return;
  }
  // Has to be set before SettleNow, which does nothing while no update is running.
  _updating = true;
  _runningCallback = std::move(callback);
  // An inactive room cannot play the routine, so the update is completed on the spot.
  if (!isActiveAndEnabled()) {
    SettleNow();
    return;
  }
  StartRoutine(UpdateSequence(netWorth));
}

// Finds the level the box stands at, which can lag behind the net worth. If the amount points to
// level 4, also the final one, while the grid still has the shape of level 3, the scan returns 3
// and the growth to 4 is not skipped. The amount is raised to at least 1, and its level serves
// when no shape fits.
int MoneyRoomMgr::CurrentLevel(int finalDimI) const {
  int current = _levels.ResolveDimensions(std::max<std::int64_t>(_totalNetWorth, 1)).dimI;
  if (_levels.GetDimensionsForLevel(current).SameShape(_grid.w(), _grid.h(), _grid.l())) return current;
  for (int i = 0; i < finalDimI; ++i) {
    if (_levels.GetDimensionsForLevel(i).SameShape(_grid.w(), _grid.h(), _grid.l())) return i;
  }
  return current;
}

engine::Routine MoneyRoomMgr::UpdateSequence(std::int64_t netWorth) {
  co_await engine::Wait(FadeWaitSeconds);
  if (LeaderboardMgr && LeaderboardMgr->isActiveAndEnabled())
    LeaderboardMgr->StartRoutine(LeaderboardMgr->ChangeFaderCoroutine(0, 1));
  co_await engine::Wait(FadeWaitSeconds);
  const int finalDimI = _levels.ResolveDimensions(netWorth).dimI;
  const int current = CurrentLevel(finalDimI);
  if (_levels.GetDimensionsForLevel(finalDimI).SameShape(_grid.w(), _grid.h(), _grid.l())) {
    co_await CountTo(netWorth);
  } else {
    // From level 2 to level 4 this counts to the capacity of 2, grows to 3, counts to the capacity
    // of 3, grows to 4, then counts to the net worth.
    for (int s = current + 1;; ++s) {
      if (s > finalDimI) {
        co_await CountTo(netWorth);
        break;
      }
      co_await CountTo(_levels.GetCumulativeCapacity(s - 1));
      // The grid changes first because the growth, the walls and the columns' targets all read its
      // new size; the columns themselves stay put until MoveColumns.
      MoveGridToLevel(s);
      co_await engine::Wait(LevelStepPause);
      co_await _strategy->AnimateExpand(_grid.w(), _grid.h(), _grid.l(), s);
      if (MoneyRoomWalls) MoneyRoomWalls->SetSize(_grid.w(), _grid.h(), _grid.l(), false);
      // Not awaited: the camera moves while the columns do.
      StartRoutine(MoveCamera(_levels.GetCameraScale(s)));
      co_await MoveColumns();
      co_await engine::Wait(LevelStepPause);
    }
  }
  if (LeaderboardMgr && LeaderboardMgr->isActiveAndEnabled())
    LeaderboardMgr->StartRoutine(LeaderboardMgr->ChangeFaderCoroutine(1, 0));
  co_await engine::Wait(FadeWaitSeconds);
  FinishUpdate();
}

void MoneyRoomMgr::FinishUpdate() {
  // Cleared before the callbacks, so an update one of them asks for starts at once and is not
  // queued.
  _updating = false;
  ShowButtonsAndBar();
  engine::Time::SetTimeScale(_timeScale);
  // The member is emptied before the call, since the callback may start an update that stores its
  // own.
  if (auto callback = std::exchange(_runningCallback, nullptr)) callback();
  if (_waiting.empty()) return;
  // One further update serves all that waited: three requests made during a count end in a single
  // fill.
  UpdateMoneyBox(false, [waiting = std::exchange(_waiting, {})] {
    for (const Callback& callback : waiting) {
      if (callback) callback();
    }
  });
}

// The update cut short: the box jumps to the net worth and every waiting
// callback runs, as if the count had played out.
void MoneyRoomMgr::SettleNow() {
  if (!_updating) return;
  CashSound(false);
  const std::int64_t netWorth = NetWorth();
  const int finalDimI = _levels.ResolveDimensions(netWorth).dimI;
  // A cut during growth can find the grid already at level 3 while the amount shown still belongs
  // to level 2; the higher one is taken so the grid is not moved to level 3 twice.
  FillAllLevels(std::max(_grid.level(), CurrentLevel(finalDimI)), finalDimI, netWorth);
  if (LeaderboardMgr && LeaderboardMgr->fader)
    LeaderboardMgr->fader->SetColor(engine::Color::white().WithAlpha(0));
  _updating = false;
  engine::Time::SetTimeScale(_timeScale);
  if (auto callback = std::exchange(_runningCallback, nullptr)) callback();
  // These need no further update, since the fill above already used the current net worth.
  for (const Callback& callback : std::exchange(_waiting, {})) {
    if (callback) callback();
  }
}

// Adds packs one by one while the counter climbs, then counts whatever single packs cannot cover.
// The box keeps its level here; moving up is the caller's part.
engine::Routine MoneyRoomMgr::CountTo(std::int64_t target) {
  const std::int64_t packSize = _grid.packSize();
  if (packSize <= 0) {
    engine::Log::Error(
        "[MoneyRoomMgr] packSize <= 0 (" + std::to_string(packSize) + "). Проверь scaleSettings в Inspector!",
        Tag);
    co_return;
  }
  _grid.BeginRun();
  const std::int64_t packs = _levels.PacksFor(_grid.level(), target);
  while (_grid.usedCells() < packs) {
    CashSound(true);
    // A full grid ends the packs early, and the count below covers the rest.
    if (!AddPack(false)) break;
    shell::SceneServices::LightHaptic();
    const std::int64_t start = _totalNetWorth;
    float t = 0;
    while (true) {
      t += engine::Time::deltaTime() / PackCountSeconds;
      if (t >= 1) break;
      // With a pack worth 500, half the time shows 250 more. The cap matters on the last pack: 950
      // plus 100 towards 1000 stops at 1000.
      const auto counted =
          static_cast<std::int64_t>(std::trunc(static_cast<double>(t) * static_cast<double>(packSize)));
      ShowCounter(std::min(start + counted, target), false);
      co_await engine::NextFrame();
    }
    _totalNetWorth = std::min(_totalNetWorth + packSize, target);
    ShowCounter(_totalNetWorth, false);
  }
  if (_totalNetWorth != target) {
    // What is left below one pack, or a drop of the net worth.
    const std::int64_t start = _totalNetWorth;
    float t = 0;
    while (true) {
      t += engine::Time::deltaTime() / RemainderCountSeconds;
      // Works in both directions: from 430 down to 400, half the time gives 430 - 15 = 415. Packs
      // are not taken out on a drop.
      const float share = engine::Mathf::Clamp01(t) * static_cast<float>(target - start);
      ShowCounter(start + static_cast<std::int64_t>(std::nearbyint(share)), false);
      if (t >= 1) break;
      co_await engine::NextFrame();
    }
  }
  CashSound(false);
  _totalNetWorth = target;
  ShowCounter(target, true);
}

void MoneyRoomMgr::ShowCounter(std::int64_t amount, bool updateTable) {
  if (netWorthOutput) netWorthOutput->SetText(NetWorthText(amount));
  if (LeaderboardMgr) LeaderboardMgr->SetMoneyAmount(amount, updateTable);
}

// CountTo's filling without the time. It leaves _totalNetWorth alone, which is for the caller to
// set.
void MoneyRoomMgr::FillMatrixSync(std::int64_t targetNetWorth) {
  if (_grid.packSize() <= 0) return;
  _grid.BeginRun();
  const std::int64_t packs = _levels.PacksFor(_grid.level(), targetNetWorth);
  while (_grid.usedCells() < packs && AddPack(true)) {
  }
}

// Each lower level is filled to its capacity before the grid moves up: from 1 to 3 that is fill 1,
// move, fill 2, move, then fill 3 to the target. With currentDimI at or above finalDimI just the
// last fill runs.
void MoneyRoomMgr::FillAllLevels(int currentDimI, int finalDimI, std::int64_t targetNetWorth) {
  for (int s = currentDimI + 1; s <= finalDimI; ++s) {
    const std::int64_t capacity = _levels.GetCumulativeCapacity(s - 1);
    FillMatrixSync(capacity);
    _totalNetWorth = capacity;
    MoveGridToLevel(s);
    PlaceColumns();
  }
  FillMatrixSync(targetNetWorth);
  PlaceColumns();  // a move between levels cut short leaves none halfway
  _strategy->ApplyBoxSize(_grid.w(), _grid.h(), _grid.l(), _grid.level(), true);
  if (MoneyRoomWalls) MoneyRoomWalls->SetSize(_grid.w(), _grid.h(), _grid.l(), true);
  SetCameraScale(_levels.GetCameraScale(_grid.level()));
  _totalNetWorth = targetNetWorth;
  ShowCounter(targetNetWorth, true);
}

void MoneyRoomMgr::FillImmediateAllLevels(int currentDimI, int finalDimI, std::int64_t targetNetWorth) {
  FillAllLevels(currentDimI, finalDimI, targetNetWorth);
  ShowNavBar(true);
}

// Returns false when the grid has no cell to give. A column has one object whatever its height:
// the first pack fetches it from the pool, later ones raise its count. If the pool has none, the
// pack still counts in the grid, so the money goes on without a picture.
bool MoneyRoomMgr::AddPack(bool isImmediate) {
  const auto cell = _grid.AddPack(DrawRange);
  if (!cell) return false;
  _strategy->SetFillRatio(_grid.FillRatio());
  engine::Ref<MoneyRoomPack>& slot = _packs[_grid.Index(cell->x, cell->z)];
  if (!slot && moneyPacksPool) {
    if (engine::GameObject* part = moneyPacksPool->GetPart()) {
      part->transform().SetLocalPosition(GetPackPosition(cell->x, cell->z));
      part->SetActive(true);
      if (MoneyRoomPack* pack = part->GetComponent<MoneyRoomPack>()) {
        _strategy->ApplyPackMaterial(*pack, cell->x, cell->z);
        slot = pack;
      }
    }
  }
  if (slot) _strategy->OnPackAdded(*this, *slot, _grid.Count(cell->x, cell->z), isImmediate);
  return true;
}

void MoneyRoomMgr::MoveGridToLevel(int s) {
  const LevelDimensions level = _levels.GetDimensionsForLevel(s);
  const LevelDimensions below = s <= 0 ? OneCell() : _levels.GetDimensionsForLevel(s - 1);
  // Carry needs the old width and length, so it has to run before the grid moves.
  _packs = MoneyRoomGrid::Carry(_packs, _grid.w(), _grid.l(), level.w, level.l);
  _grid.MoveToLevel(level, below);
}

void MoneyRoomMgr::PlaceColumns() {
  for (int x = 0; x < _grid.w(); ++x) {
    for (int z = 0; z < _grid.l(); ++z) {
      if (MoneyRoomPack* pack = PackAt(x, z)) pack->transform().SetLocalPosition(GetPackPosition(x, z));
    }
  }
}

MoneyRoomPack* MoneyRoomMgr::PackAt(int x, int z) const {
  if (x < 0 || z < 0 || x >= _grid.w() || z >= _grid.l()) return nullptr;
  const std::size_t index = _grid.Index(x, z);
  return index < _packs.size() ? _packs[index].Get() : nullptr;
}

// Start and end points are taken once, before the first frame: the targets already follow the new
// grid while the columns stand where the old one put them.
engine::Routine MoneyRoomMgr::MoveColumns() {
  struct Move {
    engine::Ref<MoneyRoomPack> pack;
    engine::Vector3 from, to;
  };
  std::vector<Move> moves;
  for (int x = 0; x < _grid.w(); ++x) {
    for (int z = 0; z < _grid.l(); ++z) {
      if (MoneyRoomPack* pack = PackAt(x, z))
        moves.push_back({pack, pack->transform().localPosition(), GetPackPosition(x, z)});
    }
  }
  float t = 0;
  while (true) {
    t += engine::Time::deltaTime() / ColumnMoveSeconds;
    if (t >= 1) break;
    for (const Move& move : moves) {
      if (move.pack) move.pack->transform().SetLocalPosition(engine::Vector3::Lerp(move.from, move.to, t));
    }
    co_await engine::NextFrame();
  }
  for (const Move& move : moves) {
    if (move.pack) move.pack->transform().SetLocalPosition(move.to);
  }
}

engine::Routine MoneyRoomMgr::MoveCamera(float scale) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) co_return;
  const engine::Ref<engine::Camera> target(camera);
  const engine::Vector3 from = camera->transform().position();
  const engine::Vector3 to = cameraPosition * scale;
  float t = 0;
  while (true) {
    t += engine::Time::deltaTime() / CameraMoveSeconds;
    if (t >= 1 || !target) break;
    target->transform().SetPosition(engine::Vector3::Lerp(from, to, t));
    co_await engine::NextFrame();
  }
  if (target) target->transform().SetPosition(to);
}

void MoneyRoomMgr::PlaceCamera() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  camera->transform().SetPosition(cameraPosition);
  camera->transform().SetRotation(engine::Quaternion::Euler(cameraRotationAngles));
  camera->SetBackgroundColor(cameraBackgroundColor);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
}

// Scales the position from the origin and leaves the rotation: (0, 4, -10) at 1.5 gives (0, 6,
// -15), farther off along the same line.
void MoneyRoomMgr::SetCameraScale(float value) {
  if (engine::Camera* camera = engine::Camera::main())
    camera->transform().SetPosition(cameraPosition * value);
}

// The centre of a cell, with the grid centred on x = 0 and z = 0. For w = 4, x runs from -1.5 to
// 1.5 cell widths; for l = 2, cell z = 0 lies at 0.5 cell depths and z = 1 at -0.5, so z counts
// towards the negative side.
engine::Vector3 MoneyRoomMgr::GetPackPosition(int x, int z) const {
  const auto w = static_cast<float>(_grid.w());
  const auto l = static_cast<float>(_grid.l());
  return {(static_cast<float>(x) + 0.5f) * CellWidth - w * CellWidth / 2, GridFloor,
          l * CellDepth / 2 - (static_cast<float>(z) + 0.5f) * CellDepth};
}

// With the checker on and no connection, the game waits for the checker's callback; otherwise
// TryRun goes ahead at once.
void MoneyRoomMgr::StartGame() {
  const shell::GameSystem* root = shell::GameSystem::Agent;
  if (root && root->IsInternetCheckerEnabled && root->InternetChecker &&
      !platform::Reachability::IsReachable()) {
    const engine::Ref<MoneyRoomMgr> self(this);
    root->InternetChecker->Show([self] {
      if (self) self->TryRun();
    });
    return;
  }
  TryRun();
}

void MoneyRoomMgr::TryRun() {
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (!root) return;
  root->GameType = shell::GameType::Default;
  // Tested here and not in StartGame, so it also holds after the connection check.
  if (LivesMgr::Agent && LivesMgr::Agent->GetLives() <= 0) {
    LivesMgr::Agent->ShowLivesPanel();
    return;
  }
  shell::SceneServices::LightHaptic();
  shell::SceneServices::PlayButtonSound();
  ShowNavBar(false);
  root->InitGame(false);
}

}  // namespace economy
