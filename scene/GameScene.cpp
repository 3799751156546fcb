#include "scene/GameScene.h"

#include <utility>

#include "board/ChessPool.h"
#include "economy/CoinCounter.h"
#include "economy/CoinMgr.h"
#include "economy/lives/LivesMgr.h"
#include "economy/lives/LivesPanelUI.h"
#include "economy/moneyroom/ActionButtonsV2.h"
#include "economy/moneyroom/MoneyRoomMgr.h"
#include "economy/store/PurchaseService.h"
#include "economy/store/ShopMgr.h"
#include "economy/store/ShopProducts.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "match/LevelMgr.h"
#include "match/MoneyMgr.h"
#include "match/ScoreMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "online/MatchmakingManager.h"
#include "online/MatchmakingUI.h"
#include "online/OnlineMenusScene.h"
#include "online/OnlineMgr.h"
#include "online/PvPMenuMgr.h"
#include "online/PvPMgr.h"
#include "online/nettest/NetworkTestDebugger.h"
#include "platform/DebugMenu.h"
#include "platform/SdkOverlays.h"
#include "progression/AchievementMgr.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/CharacterSelectionMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/MetaWorldMgr.h"
#include "progression/achievements/BoardScore.h"
#include "progression/achievements/CloudLeaderBoardMgr.h"
#include "progression/cards/BoxSettingsFile.h"
#include "progression/cards/ChessUpgradeBoard.h"
#include "progression/levels/LevelsOutputContainer.h"
#include "progression/newitems/NewItemsFillerBarMgr.h"
#include "progression/pregame/PreGameBoosterMgr.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakController.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "scene/GameLoader.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/GameSystemRoot.h"
#include "scene/NavBarManager.h"
#include "shell/SceneKit.h"
#include "shell/debug/DebugMenuPanel.h"
#include "shell/localisation/Localization.h"
#include "shell/pools/VfxPool.h"
#include "shell/quality/NewVisualMgr.h"
#include "shell/quality/QualityManager.h"
#include "shell/quality/VisualMgr.h"
#include "shell/saved/SaveFailureNotice.h"
#include "shell/sound/GameSettingsMgr.h"
#include "shell/sound/SettingsMenu.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/wallet/ResourcesMgr.h"
#include "shell/web/InternetChecker.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::World;
using shell::GameSettingsMgr;
using shell::InternetChecker;
using shell::NewVisualMgr;
using shell::QualityManager;
using shell::ResourcesMgr;
using shell::SceneKit;
using shell::SettingsMenu;
using shell::SoundsMgr;
using shell::VfxPool;
using shell::VisualMgr;

template <typename T>
T& Manager(World& world, const char* name, Transform& parent) {
  return world.CreateObject(name, &parent).AddComponent<T>();
}

struct Screens {
  engine::Ref<engine::Transform> canvas;
  engine::Ref<GameSettingsMgr> settings;
  engine::Ref<InternetChecker> internetChecker;
  engine::Ref<economy::MoneyRoomMgr> moneyRoom;
  engine::Ref<progression::CharacterSelectionMgr> characterSelection;
  engine::Ref<NavBarManager> navBar;
  engine::Ref<engine::GameObject> shop;
  engine::Ref<engine::GameObject> shopClose;
  engine::Ref<engine::GameObject> chessUpgrade;
  engine::Ref<engine::GameObject> tutorialFinger;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::Button> handExit;
  engine::Ref<engine::GameObject> livesCounter;
  engine::Ref<economy::LivesPanelUI> livesPanel;
  engine::Ref<economy::CoinCounter> coinCounter;
  engine::Ref<engine::Button> coinButton;
  engine::Ref<engine::GameObject> streakMenu;
};

void BuildSideScreens(World& world, Transform& canvas, Screens& s) {
  GameObject& shop = SceneKit::Hidden(SceneKit::Panel(world, "Shop", canvas));
  // Opaque: the room must not show through the products.
  shop.AddComponent<engine::Image>().SetColor({0.10f, 0.14f, 0.30f, 1.0f});
  // Its own canvas lets it draw over the screen that opens it (ShopMgr).
  shop.AddComponent<engine::Canvas>();
  s.shop = &shop;
  s.shopClose = &SceneKit::Button(world, "CloseButton", shop.transform(), "X", {500, 1200}).gameObject();
  economy::ShopProducts::Build(world, shop.transform());
  GameObject& chess = SceneKit::Hidden(SceneKit::Panel(world, "ChessUpgrade", canvas));
  s.chessUpgrade = &chess;
  // Above the board, clear of the pieces.
  static_cast<engine::RectTransform&>(progression::BoardScore::Build(world, chess.transform()).transform())
      .SetAnchoredPosition({0, 880});
  s.tutorialFinger = &SceneKit::Hidden(SceneKit::Panel(world, "TutorialFinger", canvas, {120, 120}));
  GameObject& hand = SceneKit::Hidden(SceneKit::Panel(world, "HandCustomization", canvas));
  s.hand = &hand;
  s.handExit =
      &SceneKit::TranslatedButton(world, "ExitButton", hand.transform(), "Ui.result.continue", {0, -1000});
  s.livesPanel = &economy::LivesPanelUI::BuildTemplate(world, canvas);
  // No screen of the game opens it; the debug menu does.
  progression::PreGameBoosterMgr::Build(world, canvas).Init();
}

template <typename Mgr>
engine::Ref<match::GameMgr> MatchTemplate(World& world, const char* name, Transform& parent,
                                          bool withItemsBar) {
  // Templates stay off: InitGame switches on a copy.
  GameObject& object = SceneKit::Hidden(world.CreateObject(name, &parent));
  auto& mgr = object.AddComponent<Mgr>();
  if (withItemsBar) {
    GameObject& barCanvas = world.CreateUIObject("ItemsBarCanvas", &object.transform());
    barCanvas.AddComponent<engine::Canvas>().sortingOrder = 6;
    mgr.NewItemsFillerBarMgr = &progression::NewItemsFillerBarMgr::Build(world, barCanvas.transform());
  }
  return &mgr;
}

void WireManagers(World& world, shell::GameSystem& root, const Screens& s) {
  Transform& t = root.transform();
  root.resourcesMgr = &Manager<ResourcesMgr>(world, "ResourcesMgr", t);
  root.GameSettingsMgr = s.settings;
  root.SoundsMgr = &Manager<SoundsMgr>(world, "SoundsMgr", t);
  root.ScoreMgr = &Manager<match::ScoreMgr>(world, "ScoreMgr", t);
  Manager<match::LevelMgr>(world, "LevelMgr", t);
  auto& money = Manager<match::MoneyMgr>(world, "MoneyMgr", t);
  root.MoneyRoomMgr = s.moneyRoom;
  root.MoneyRoomMgr->MoneyMgr = &money;
  root.TwoPlayersGameMgrBase = MatchTemplate<match::TwoPlayersGameMgr>(world, "TwoPlayersGameMgr", t, true);
  root.OnlineMgr = MatchTemplate<online::OnlineMgr>(world, "OnlineMgr", t, false);
  for (match::GameMgr* mgr : {root.TwoPlayersGameMgrBase.Get(), root.OnlineMgr.Get()}) mgr->MoneyMgr = &money;
  auto& shop = Manager<economy::ShopMgr>(world, "ShopMgr", t);
  shop.shopPanel = static_cast<engine::RectTransform*>(&s.shop->transform());
  shop.closeButton = s.shopClose;
  root.ShopMgr = &shop;
  auto& coins = Manager<economy::CoinMgr>(world, "CoinMgr", t);
  coins.CoinCounter = s.coinCounter;
  coins.coinBtn = s.coinButton;
  root.CoinMgr = &coins;
  auto& lives = Manager<economy::LivesMgr>(world, "LivesMgr", t);
  lives.lifeCounterButton = s.livesCounter;
  lives.livesPanelPrefab = s.livesPanel;
  root.LivesMgr = &lives;
  root.GoldStreakMgr = &Manager<progression::GoldStreakMgr>(world, "GoldStreakMgr", t);
  auto& hand = Manager<progression::HandCustomizationMgr>(world, "HandCustomizationMgr", t);
  hand.screen = s.hand;
  hand.exitButton = s.handExit;
  root.HandCustomizationMgr = &hand;
  auto& streak = Manager<progression::BoosterStreakMgr>(world, "BoosterStreakMgr", t);
  progression::BoosterStreakMgr::BuildStreakMenu(world, *s.streakMenu, *s.canvas, streak);
  root.BoosterStreakMgr = &streak;
  root.CharacterSelectionMgr = s.characterSelection;
  auto& upgrades = Manager<progression::ChessUpgradeMgr>(world, "ChessUpgradeMgr", t);
  progression::ChessUpgradeBoard::Build(world, *s.chessUpgrade, upgrades, progression::LoadGiftBoxSettings());
  upgrades.ChessTutorialFinger = s.tutorialFinger;
  root.chessUpgradeMgr = &upgrades;
  auto& vfx = Manager<VfxPool>(world, "VfxPool", t);
  for (auto [name, ref] :
       {std::pair{"StarVfx", &vfx.starVfx}, std::pair{"OpenVfx", &vfx.openVfx},
        std::pair{"UpgradeVfx", &vfx.upgradeVfx}, std::pair{"MergeImpactVfx", &vfx.mergeImpactVfx}}) {
    *ref =
        &SceneKit::Hidden(world.CreateObject(name, &vfx.transform())).AddComponent<engine::ParticleSystem>();
  }
  root.VfxPool = &vfx;
  // The table set-ups they switch arrive with the board scene.
  root.VisualMgr = &Manager<VisualMgr>(world, "VisualMgr", t);
  root.NewVisualMgr = &Manager<NewVisualMgr>(world, "NewVisualMgr", t);
  root.ChessPool = &Manager<board::ChessPool>(world, "ChessPool", t);
  auto& lava = Manager<progression::LavaChallenge::LavaChallengeMgr>(world, "LavaChallengeMgr", t);
  lava.DebugButtons = &world.CreateObject("DebugButtons", &lava.transform());
  root.LavaChallengeMgr = &lava;
  root.AvatarSelectMgr = &Manager<progression::AvatarSelectMgr>(world, "AvatarSelectMgr", t);
  root.NavBarManager = s.navBar;
  root.InternetChecker = s.internetChecker;
  root.PurchaseService = &Manager<economy::PurchaseService>(world, "PurchaseService", t);
  root.AchievementMgr = &Manager<progression::AchievementMgr>(world, "AchievementMgr", t);
  Manager<progression::CloudLeaderBoardMgr>(world, "CloudLeaderBoardMgr", t);
  auto& matchmaking = Manager<online::MatchmakingManager>(world, "MatchmakingManager", t);
  matchmaking.ui = &online::MatchmakingUI::Build(world, *s.canvas);
  online::OnlineMenusScene::Build(world, *matchmaking.ui, *s.moneyRoom->startOnlineButton);
  Manager<online::PvPMgr>(world, "PvPMgr", t).Init();
  s.moneyRoom->actionButtonsV2->PvPMenuMgr = &online::PvPMenuMgr::Build(world, *s.canvas).gameObject();
  root.MatchmakingManager = &matchmaking;
  root.MetaWorldMgr = &Manager<progression::MetaWorldMgr>(world, "MetaWorldMgr", t);
}

}  // namespace

GameScene BuildGameScene(World& world) {
  platform::debugger::DebugMenu::Instance().RegisterOnce<GameProgressCustomDebugger>();
  platform::debugger::DebugMenu::Instance().RegisterOnce<online::NetworkTestDebugger>();
  GameScene scene;
  // The SDK's privacy screen speaks the game's language.
  platform::SdkOverlays::SetTranslator(
      [](const std::string& key) { return shell::Localization::GetTranslation(key); });
  // The device's quality tier is set before anything draws.
  world.CreateObject("QualityManager").AddComponent<QualityManager>();
  GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();

  GameObject& canvas = world.CreateUIObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  scene.canvas = &canvas;

  Screens screens;
  screens.canvas = &canvas.transform();
  const economy::MoneyRoomMgr::Built room = economy::MoneyRoomMgr::Build(world, canvas.transform());
  screens.moneyRoom = &room.room;
  screens.livesCounter = &room.livesCounter;
  screens.coinCounter = &room.coinCounter;
  screens.coinButton = &room.coinButton;
  screens.streakMenu = &room.streakMenu;
  progression::LevelsOutputContainer::Build(world, room.room.uiContainer->transform());
  progression::GoldStreakController::Build(world, room.room.uiContainer->transform());
  BuildSideScreens(world, canvas.transform(), screens);
  screens.characterSelection = &progression::CharacterSelectionMgr::Build(world, canvas.transform());
  screens.navBar = &NavBarManager::Build(world, canvas.transform());
  // The settings panel opens over the bar, under the canvas like every screen.
  auto& settings = world.CreateUIObject("Settings", &canvas.transform()).AddComponent<GameSettingsMgr>();
  settings.settingsMenu = &SceneKit::Hidden(SettingsMenu::BuildTemplate(world, &settings.transform()));
  screens.settings = &settings;
  screens.internetChecker = &InternetChecker::Build(world, &canvas.transform());

  GameObject& rootObject = SceneKit::Hidden(world.CreateObject("GameSystem"));
  GameSystemRoot& root = rootObject.AddComponent<GameSystemRoot>();
  WireManagers(world, root, screens);
  scene.root = &root;

  // The boot object comes last and wakes up with everything in place.
  GameObject& bootObject = SceneKit::Hidden(world.CreateObject("GameLoader"));
  GameLoader& loader = bootObject.AddComponent<GameLoader>();
  loader.TargetGameSystem = &root;
  loader.BuildLoadingScreen(world, canvas.transform());
  scene.loader = &loader;
  // Says once, over everything but the debug menu, when progress cannot be saved.
  shell::SaveFailureNotice::Build(world, &canvas.transform());
  // Over everything, off until asked for.
  scene.debugMenu = &shell::DebugMenuPanel::Build(canvas);
  bootObject.SetActive(true);
  return scene;
}

}  // namespace scene
