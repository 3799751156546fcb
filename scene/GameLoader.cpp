/*
 * Runs the boot in a fixed order. Awake puts the loading screen up and waits for the SDK's init
 * event; OnInitFinished then saves the country code, copies the settings, starts the bar and
 * starts the routine that ends the boot. The bar and the routine meet in allowLoad: the bar's end
 * sets it and the routine polls it each frame. The scene root is switched on only after its flags
 * are set, so its components can read them as they wake.
 */
#include "scene/GameLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "platform/QuickActions.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sdk/RemoteSettingsV10InternetChecker.h"
#include "shell/sdk/RemoteSettingsV12BonusOnFirstPurchase.h"
#include "shell/sdk/RemoteSettingsV15GrayVisual.h"
#include "shell/sdk/RemoteSettingsV15MoneyBox.h"
#include "shell/sdk/RemoteSettingsV15NewBotLogic.h"

namespace scene {

using shell::GameSystem;
using shell::Prefs;
using shell::QuenlooTavelle;
using shell::QuenlooTavelleInitCallbackResult;
using shell::RemoteSettingsV10InternetChecker;
using shell::RemoteSettingsV12BonusOnFirstPurchase;
using shell::RemoteSettingsV15GrayVisual;
using shell::RemoteSettingsV15MoneyBox;
using shell::RemoteSettingsV15NewBotLogic;
using shell::SceneKit;

void GameLoader::BuildLoadingScreen(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& screen = SceneKit::Panel(world, "LoadingScreen", canvas);
  // Opaque, so the screens that come up behind it stay hidden until it goes.
  SceneKit::Picture(world, "Backdrop", screen.transform(), {1242, 2688}).SetColor({0.55f, 0.8f, 1.0f, 1.0f});
  SceneKit::Text(world, "Title", screen.transform(), "Zelvanor", {0, 300});
  SceneKit::Picture(world, "Track", screen.transform(), {900, 60}).SetColor({1.0f, 1.0f, 1.0f, 0.6f});
  // Same size as the track and made after it, so it is drawn over it. The horizontal fill starts
  // at 0 and grows to 1.
  engine::Image& bar = SceneKit::Picture(world, "Fill", screen.transform(), {900, 60});
  bar.SetColor({1.0f, 0.8f, 0.1f, 1.0f});
  bar.type = engine::ImageType::Filled;
  bar.fillMethod = engine::FillMethod::Horizontal;
  bar.SetFillAmount(0);
  LoadingScreen = &screen;
  fill = &bar;
}

// A wrongly prepared scene is logged and the boot goes on. The screen is switched on and the bar
// emptied here whatever state they were saved in.
void GameLoader::Awake() {
  if (!TargetGameSystem || TargetGameSystem->gameObject().activeSelf()) {
    engine::Log::Error("GameSystem should be off before game starts");
  }
  if (!LoadingScreen || !LoadingScreen->activeSelf()) {
    engine::Log::Error("LoadingScreen should be on before game starts");
  }
  if (LoadingScreen) LoadingScreen->SetActive(true);
  if (fill) fill->SetFillAmount(0);
  // The event may arrive after this loader is gone, so the callback holds a Ref and tests it
  // instead of capturing this.
  engine::Ref<GameLoader> self = engine::Ref<GameLoader>(this);
  QuenlooTavelle::SubscribeOnInitFinishedEvent([self](const QuenlooTavelleInitCallbackResult& result) {
    if (self) self->OnInitFinished(result.CountryCode);
  });
  AddQuickActions();
}

void GameLoader::AddQuickActions() {
  platform::QuickActions& actions = platform::QuickActions::Instance();
  const platform::QuickActionItem items[] = {
      {"Quit", "😭 Quitting Zelvanor?", "What will your parents think...", "favourite", ""},
      {"LastPuzzle", "😉 One Last Match?", "Just a quick one!", "play", ""},
  };
  for (const auto& item : items) {
    // The check by id keeps an action that is already registered from being added twice when a
    // loader wakes again.
    if (!actions.Find(item.id)) actions.Add(item);
  }
}

void GameLoader::OnInitFinished(const std::string& countryCode) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  Prefs().SetString(GameSystem::PlayerCountryKey, countryCode).IgnoreError();
  LoadGame();
  ShowLoadingAnimation();
  // Comes after ShowLoadingAnimation, which resets allowLoad; the routine would otherwise test a
  // value left from before.
  StartRoutine(LoadAsyncScene());
}

// Each setting is fetched before its config is read, and the results are written while the root is
// still off.
void GameLoader::LoadGame() {
  if (!TargetGameSystem) return;  // an unprepared scene was reported in Awake
  GameSystem& root = *TargetGameSystem;
  RemoteSettingsV10InternetChecker::Fetch();
  root.IsInternetCheckerEnabled = RemoteSettingsV10InternetChecker::GetConfig().IsInternetCheckerEnabled;
  RemoteSettingsV12BonusOnFirstPurchase::Fetch();
  root.IsBonusOnFirstPurchaseEnabled =
      RemoteSettingsV12BonusOnFirstPurchase::GetConfig().IsBonusOnFirstPurchaseEnabled;
  // The fifteen-digit loadout fed by gift boxes and puzzles, unless the debug
  // menu's saved switch asked for the merge mode.
  root.IsNewChessUpgradeSystemEnabled = Prefs().GetInt(GameSystem::MergeModeSwitchKey, 0) != 0;
  RemoteSettingsV15GrayVisual::Fetch();
  root.IsGrayVisualEnabled = RemoteSettingsV15GrayVisual::GetConfig().IsGrayVisualEnabled;
  RemoteSettingsV15MoneyBox::Fetch();
  root.IsNewMoneyBoxEnabled = RemoteSettingsV15MoneyBox::GetConfig().IsNewMoneyBoxEnabled;
  RemoteSettingsV15NewBotLogic::Fetch();
  root.IsNewBotLogic = RemoteSettingsV15NewBotLogic::GetConfig().IsNewBotLogic;
}

// Both ways end in the same callback after LoadingBarSeconds, so the routine always gets its
// signal while the loader lives.
void GameLoader::ShowLoadingAnimation() {
  allowLoad = false;
  engine::Ref<GameLoader> self = engine::Ref<GameLoader>(this);
  auto done = [self] {
    if (self) self->allowLoad = true;
  };
  // Without its bar the boot still takes the bar's time.
  if (!fill) {
    engine::Tweens::DelayedCall(LoadingBarSeconds, done);
    return;
  }
  engine::DoFillAmount(*fill, 1.0f, LoadingBarSeconds).SetEase(engine::Ease::InOutSine).OnComplete(done);
}

// With the bar's 2 seconds the screen stays for about 2.5 seconds after init. The root wakes
// behind it, and the half second gives the game time to appear before the screen goes. A missing
// root still lets the screen close.
engine::Routine GameLoader::LoadAsyncScene() {
  while (!allowLoad) co_await engine::NextFrame();
  if (TargetGameSystem) TargetGameSystem->gameObject().SetActive(true);
  co_await engine::Wait(HideLoadingDelay);
  QuenlooTavelle::OnGameInteractable();
  if (LoadingScreen) LoadingScreen->SetActive(false);
}

}  // namespace scene
