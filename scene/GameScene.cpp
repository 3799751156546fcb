#include "scene/GameScene.h"

#include <memory>
#include <utility>

#include "advertising/OrvDebugScreens.h"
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
#include "online/OnlineHelper.h"
#include "online/OnlineMainService.h"
#include "online/OnlineMenusScene.h"
#include "online/OnlineMgr.h"
#include "online/PvPMenuMgr.h"
#include "online/PvPMgr.h"
#include "online/nettest/NetworkTestDebugger.h"
#include "platform/DebugMenu.h"
#include "platform/PublisherSdk.h"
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
#include "progression/challenges/ChallengesMgr.h"
#include "progression/daily/DailyRewardButton.h"
#include "progression/daily/DailyRewardMainWindow.h"
#include "progression/daily/DailyRewardMgr.h"
#include "progression/globe/GlobeScreen.h"
#include "progression/hand/HandCustomizationScreen.h"
#include "progression/levels/LevelsOutputContainer.h"
#include "progression/liveops/TessivarGameplay.h"
#include "progression/meta/MetaScreen.h"
#include "progression/newitems/NewItemsFillerBarMgr.h"
#include "progression/pregame/PreGameBoosterMgr.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakController.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "scene/AdvertNetworkHandover.h"
#include "scene/GameLoader.h"
#include "scene/GameProgressCustomDebugger.h"
#include "scene/GameSystemRoot.h"
#include "scene/MetaWorldDebugger.h"
#include "scene/NavBarManager.h"
#include "shell/SceneKit.h"
#include "shell/debug/DebugMenuPanel.h"
#include "shell/localisation/Localization.h"
#include "shell/pools/VfxPool.h"
#include "shell/quality/NewVisualMgr.h"
#include "shell/quality/QualityManager.h"
#include "shell/quality/VisualMgr.h"
#include "shell/saved/SaveFailureNotice.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sound/GameSettingsMgr.h"
#include "shell/sound/SettingsMenu.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/style/UiStyle.h"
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

// Where the live events' buttons sit in the money room: either side of the box.
constexpr engine::Vector2 LiveEventButtonsAt{0, 60};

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
  engine::Ref<engine::GameObject> livesCounter;
  engine::Ref<economy::LivesPanelUI> livesPanel;
  engine::Ref<economy::CoinCounter> coinCounter;
  engine::Ref<engine::Button> coinButton;
  engine::Ref<engine::GameObject> streakMenu;
  engine::Ref<progression::LavaChallenge::LavaChallengeMgr> lavaChallenge;
  engine::Ref<engine::Transform> roomWidgets;
};

void BuildSideScreens(World& world, Transform& canvas, Screens& s) {
  GameObject& shop = SceneKit::Hidden(SceneKit::Panel(world, "Shop", canvas));
  // Opaque: the room must not show through the products.
  shop.AddComponent<engine::Image>().SetColor({0.10f, 0.14f, 0.30f, 1.0f});
  // Its own canvas lets it draw over the screen that opens it (ShopMgr).
  shop.AddComponent<engine::Canvas>();
  s.shop = &shop;
  s.shopClose = &shell::Styled(SceneKit::Button(world, "CloseButton", shop.transform(), "X", {500, 1200}),
                               shell::UiStyle::Close)
                     .gameObject();
  economy::ShopProducts::Build(world, shop.transform());
  GameObject& chess = SceneKit::Hidden(SceneKit::Panel(world, "ChessUpgrade", canvas));
  s.chessUpgrade = &chess;
  // Above the board, clear of the pieces.
  static_cast<engine::RectTransform&>(progression::BoardScore::Build(world, chess.transform()).transform())
      .SetAnchoredPosition({0, 880});
  s.tutorialFinger = &SceneKit::Hidden(SceneKit::Panel(world, "TutorialFinger", canvas, {120, 120}));
  s.hand = &SceneKit::Hidden(SceneKit::Panel(world, "HandCustomization", canvas));
  s.livesPanel = &economy::LivesPanelUI::BuildTemplate(world, canvas);
  // No screen of the game opens it; the debug menu does.
  progression::PreGameBoosterMgr::Build(world, canvas).Init();
}

// The money room's ways into the build-the-level meta and the globe, beside its settings button.
void BuildMetaEntries(World& world, Transform& roomUi) {
  auto& meta = progression::MetaLevel::MetaScreen::Build(world);
  engine::Button& open = shell::Styled(
      SceneKit::TranslatedButton(world, "MetaButton", roomUi, "Meta.open", {-430, -960}, {300, 110}),
      shell::UiStyle::Cards);
  open.onClick.AddListener([screen = engine::Ref<progression::MetaLevel::MetaScreen>(&meta)] {
    if (screen) screen->Open();
  });
  auto& globe = progression::Globe::GlobeScreen::Build(world);
  engine::Button& spin = shell::Styled(
      SceneKit::TranslatedButton(world, "GlobeButton", roomUi, "Globe.open", {430, -960}, {300, 110}),
      shell::UiStyle::Sound);
  spin.onClick.AddListener([screen = engine::Ref<progression::Globe::GlobeScreen>(&globe)] {
    if (screen) screen->Open();
  });
}

template <typename Mgr>
engine::Ref<match::GameMgr> MatchTemplate(World& world, const char* name, Transform& parent,
                                          bool withItemsBar) {
  // Templates stay off: InitGame switches on a copy.
  GameObject& object = SceneKit::Hidden(world.CreateObject(name, &parent));
  auto& mgr = object.AddComponent<Mgr>();
  if (withItemsBar) {
    // Under the match's own canvas (order 5): its search screen, hints, revive offer and
    // result screens cover the bar's column; the bar's tutorial draws over them itself.
    GameObject& barCanvas = world.CreateUIObject("ItemsBarCanvas", &object.transform());
    barCanvas.AddComponent<engine::Canvas>().sortingOrder = 4;
    mgr.NewItemsFillerBarMgr = &progression::NewItemsFillerBarMgr::Build(world, barCanvas.transform());
  }
  return &mgr;
}

// The daily tasks, the challenge list and the race: their screens over the
// others, their managers under the root, their entry buttons in the money room.
void BuildLiveEvents(World& world, Transform& root, const Screens& s) {
  using progression::DailyReward::DailyRewardMgr;
  Transform& ui = s.moneyRoom->uiContainer->transform();
  auto& window = progression::DailyReward::DailyRewardMainWindow::Build(world, *s.canvas);
  window.so = DailyRewardMgr::LoadTaskList();
  auto& daily = Manager<DailyRewardMgr>(world, "DailyRewardMgr", root);
  daily.DailyRewardsSo = window.so;
  daily.dailyRewardMainWindow = &window;
  daily.dailyRewardButton = &progression::DailyReward::DailyRewardButton::Build(world, ui);
  s.moneyRoom->dailyRewardMgr = &daily;
  GameObject& buttons = SceneKit::Panel(world, "LiveEventButtons", ui, {1100, 150});
  static_cast<engine::RectTransform&>(buttons.transform()).SetAnchoredPosition(LiveEventButtonsAt);
  auto& challenges = progression::ChallengesMgr::Build(world, *s.canvas, buttons.transform());
  static_cast<engine::RectTransform&>(challenges.OpenChallengesMenu->transform())
      .SetAnchoredPosition({-420, 0});
  s.moneyRoom->challengesMgr = &challenges;
  engine::Button& race =
      SceneKit::TranslatedButton(world, "RaceButton", buttons.transform(), "Race.open", {420, 0}, {330, 130});
  if (auto* image = race.gameObject().GetComponent<engine::Image>()) image->SetColor({0.95f, 0.45f, 0.2f, 1});
  race.onClick.AddListener([] { progression::Tessivar::TessivarGameplay::onDisplayRace.Raise(); });
  progression::Tessivar::TessivarGameplay::Build(world, &root, *s.canvas);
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
  progression::HandCustomizationScreen::Build(world, *s.hand, hand);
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
  root.LavaChallengeMgr = s.lavaChallenge;
  root.AvatarSelectMgr = &progression::AvatarSelectMgr::Build(world, t, *s.canvas, *s.roomWidgets);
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
  // The online match's networked objects, found by name on both peers.
  Manager<online::OnlineMainService>(world, "OnlineMainService", t);
  Manager<online::OnlineHelper>(world, "OnlineHelper", t);
  root.MetaWorldMgr = &progression::MetaWorldMgr::Build(world, t, *s.canvas);
  BuildLiveEvents(world, t, s);
}

}  // namespace

GameScene BuildGameScene(World& world) {
  platform::debugger::DebugMenu::Instance().RegisterOnce<GameProgressCustomDebugger>();
  platform::debugger::DebugMenu::Instance().RegisterOnce<online::NetworkTestDebugger>();
  // The SDK serves its adverts through the in-house advert network from the start.
  AdvertNetworkHandover::Build(world);
  platform::debugger::DebugMenu::Instance().RegisterOnce<MetaWorldDebugger>();
  advertising::OrvDebugScreens::Register();
  GameScene scene;
  // The SDK's overlays speak the game's language.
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
  screens.roomWidgets = &room.room.uiContainer->transform();
  progression::LevelsOutputContainer::Build(world, room.room.uiContainer->transform());
  progression::GoldStreakController::Build(world, room.room.uiContainer->transform());
  BuildMetaEntries(world, room.room.uiContainer->transform());
  BuildSideScreens(world, canvas.transform(), screens);
  screens.characterSelection = &progression::CharacterSelectionMgr::Build(world, canvas.transform());
  screens.navBar = &NavBarManager::Build(world, canvas.transform());
  // Its entry sits on the room; its screens draw over the bar.
  screens.lavaChallenge = &progression::LavaChallenge::LavaChallengeMgr::Build(
      world, canvas.transform(), room.room.uiContainer->transform());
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
