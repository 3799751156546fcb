#include "economy/MoneyRoomMgr.h"

#include <algorithm>
#include <cmath>

#include "economy/CoinCounter.h"
#include "economy/LivesMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "match/MoneyMgr.h"
#include "match/ScoreMgr.h"
#include "platform/Reachability.h"
#include "progression/BoosterStreakMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "shell/GameSettingsMgr.h"
#include "shell/GameSystem.h"
#include "shell/InternetChecker.h"
#include "shell/NavBar.h"
#include "shell/NavBarEvents.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"

namespace economy {
namespace {

std::int64_t NetWorth() { return match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetTotal() : 0; }

void ShowNavBar(bool show) {
  if (shell::NavBar* bar = shell::NavBar::Instance()) bar->ShowNavBar(show);
}

}  // namespace

MoneyRoomMgr::Built MoneyRoomMgr::Build(engine::World& world, engine::Transform& canvas) {
  using shell::SceneKit;
  engine::GameObject& room = SceneKit::Panel(world, "MoneyRoom", canvas);
  auto& mgr = room.AddComponent<MoneyRoomMgr>();
  engine::GameObject& ui = SceneKit::Panel(world, "UI", room.transform());
  mgr.uiContainer = &ui;
  mgr.netWorthOutput = &SceneKit::Text(world, "NetWorth", ui.transform(), "0$", {0, 900});
  engine::GameObject& buttons = SceneKit::Panel(world, "ActionButtons", ui.transform());
  mgr.actionButtonsV2 = &buttons;
  mgr.startButtonV2 = &SceneKit::Button(world, "StartButton", buttons.transform(), "PLAY");
  mgr.startOnlineButton =
      &SceneKit::Button(world, "StartOnlineButton", buttons.transform(), "ONLINE", {0, 250}).gameObject();
  engine::GameObject& lives =
      SceneKit::Button(world, "LivesCounter", ui.transform(), "5", {-450, 1200}).gameObject();
  engine::Label& coins = SceneKit::Text(world, "CoinCounter", ui.transform(), "0", {450, 1200});
  auto& coinCounter = coins.gameObject().AddComponent<CoinCounter>();
  coinCounter.coinsText = &coins;
  engine::Button& coinButton =
      SceneKit::Button(world, "CoinButton", coins.transform(), "+", {260, 0}, {100, 100});
  engine::GameObject& streakMenu = SceneKit::Panel(world, "StreakMenu", ui.transform(), {600, 120});
  SceneKit::Button(world, "SettingsButton", ui.transform(), "SETTINGS", {0, -1150}, {400, 120})
      .onClick.AddListener([] {
        if (shell::GameSettingsMgr::Agent) shell::GameSettingsMgr::Agent->ShowSettingsMenu();
      });
  return {mgr, lives, coinCounter, coinButton, streakMenu};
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
  const engine::Ref<MoneyRoomMgr> self = engine::Ref<MoneyRoomMgr>(this);
  startButtonV2->onClick.AddListener([self] {
    if (self) self->StartGame();
  });
}

void MoneyRoomMgr::OnEnable() {
  if (progression::BoosterStreakMgr::Agent) progression::BoosterStreakMgr::Agent->ShowStreakMenu();
  if (LivesMgr::Agent) LivesMgr::Agent->ShowLivesCounter();
  const shell::GameSystem* root = shell::GameSystem::Agent;
  if (startButtonV2 && root && !root->IsNewMetaEnabled) {
    const bool rich = match::ScoreMgr::Agent && match::ScoreMgr::Agent->GetFreeCash() >= 10000;
    const bool tutorial =
        progression::ChessUpgradeMgr::Agent && progression::ChessUpgradeMgr::Agent->NeedTutorial();
    startButtonV2->gameObject().SetActive(!(rich && tutorial));
  }
}

void MoneyRoomMgr::OnDisable() {
  const int level = match::LevelMgr::Agent ? match::LevelMgr::Agent->GetLevel() : 1;
  if (level >= 8 && progression::BoosterStreakMgr::Agent)
    progression::BoosterStreakMgr::Agent->HideStreakMenu();
  if (LivesMgr::Agent) LivesMgr::Agent->HideLivesCounter();
}

void MoneyRoomMgr::Init(std::function<void()> onInitComplete) {
  if (uiContainer) uiContainer->SetActive(true);
  _totalNetWorth = 0;
  UpdateMoneyBox(true, [onInitComplete = std::move(onInitComplete)] {
    if (onInitComplete) onInitComplete();
  });
}

void MoneyRoomMgr::ReInit() {
  gameObject().SetActive(true);
  // Through the room's own reference: the manager's Agent is set by this Init.
  if (MoneyMgr) MoneyMgr->Init();
  const std::string blocker = gameObject().name();
  shell::NavBarEvents::BlockInput.Raise(blocker);
  UpdateMoneyBox(false, [blocker] { shell::NavBarEvents::UnblockInput.Raise(blocker); });
}

void MoneyRoomMgr::ShowButtonsAndBar() {
  if (actionButtonsV2) actionButtonsV2->SetActive(true);
  ShowNavBar(true);
}

void MoneyRoomMgr::UpdateMoneyBox(bool isImmediate, std::function<void()> callback) {
  const std::int64_t target = NetWorth();
  if (isImmediate) {
    _totalNetWorth = target;
    WriteCounter(target);
    ShowButtonsAndBar();
    if (callback) callback();
    return;
  }
  if (target == _totalNetWorth) {
    ShowButtonsAndBar();
    if (callback) callback();
    return;
  }
  if (actionButtonsV2) actionButtonsV2->SetActive(false);
  ShowNavBar(false);
  StartRoutine(CountTo(target, std::move(callback)));
}

engine::Routine MoneyRoomMgr::CountTo(std::int64_t target, std::function<void()> callback) {
  const std::int64_t start = _totalNetWorth;
  float t = 0;
  while (t < 1) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime() / RemainderCountSeconds;
    const float k = std::clamp(t, 0.0f, 1.0f);
    WriteCounter(start + static_cast<std::int64_t>(std::nearbyint(k * static_cast<float>(target - start))));
  }
  _totalNetWorth = target;
  WriteCounter(target);
  ShowButtonsAndBar();
  if (callback) callback();
}

void MoneyRoomMgr::WriteCounter(std::int64_t amount) {
  if (netWorthOutput) netWorthOutput->SetText(NetWorthText(amount));
}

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
