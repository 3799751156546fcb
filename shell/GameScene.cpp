/*
 * Builds the game scene in code: camera, canvas and screens, the GameSystem root with its
 * managers, and the boot object. The Build functions make the screens first and leave references
 * to them in a Screens struct; WireManagers then creates the managers under the root and gives
 * them those references. The root and the boot object are created switched off so that their
 * fields can be filled in first. Only the boot object is switched on here, as the last step, and
 * the root is left to the loader, which holds a reference to it.
 */
#include "shell/GameScene.h"

#include <memory>
#include <tuple>
#include <utility>

#include "board/ChessPool.h"
#include "economy/CoinCounter.h"
#include "economy/CoinMgr.h"
#include "economy/LivesMgr.h"
#include "economy/MoneyRoomMgr.h"
#include "economy/PurchaseService.h"
#include "economy/ShopMgr.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "match/MoneyMgr.h"
#include "match/ScoreMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "online/MatchmakingManager.h"
#include "online/OnlineMgr.h"
#include "platform/DebugMenu.h"
#include "progression/AchievementMgr.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/BoosterStreakMgr.h"
#include "progression/CharacterSelectionMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/GoldStreakMgr.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/MetaWorldMgr.h"
#include "progression/NewItemsFillerBarMgr.h"
#include "shell/DebugMenuPanel.h"
#include "shell/GameLoader.h"
#include "shell/GameProgressCustomDebugger.h"
#include "shell/GameSettingsMgr.h"
#include "shell/GameSystem.h"
#include "shell/InternetChecker.h"
#include "shell/NavBarButton.h"
#include "shell/NavBarManager.h"
#include "shell/NavBarView.h"
#include "shell/NewVisualMgr.h"
#include "shell/QualityManager.h"
#include "shell/ResourcesMgr.h"
#include "shell/SceneKit.h"
#include "shell/SettingsMenu.h"
#include "shell/SoundsMgr.h"
#include "shell/VfxPool.h"
#include "shell/VisualMgr.h"

namespace shell {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::World;

// Gives each manager a child object of its own under `parent` and returns the component, so that
// the caller can fill in its fields straight away.
template <typename T>
T& Manager(World& world, const char* name, Transform& parent) {
  return world.CreateObject(name, &parent).AddComponent<T>();
}

// Returns its argument so that creating and switching off fit in one expression. A component added
// to the result is added to an object that is already off, which the match templates and the
// effects rely on.
engine::GameObject& Hidden(GameObject& object) {
  object.SetActive(false);
  return object;
}

// Carries what the Build functions made over to WireManagers. That function dereferences shop and
// moneyRoom and copies the fields it uses as they stand, so one left empty would reach its manager
// empty.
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
  engine::Ref<engine::GameObject> livesPanel;
  engine::Ref<economy::CoinCounter> coinCounter;
  engine::Ref<engine::Button> coinButton;
  engine::Ref<engine::GameObject> streakMenu;
};

void BuildLoadingScreen(World& world, Transform& canvas, GameLoader& loader) {
  GameObject& screen = SceneKit::Panel(world, "LoadingScreen", canvas);
  SceneKit::Text(world, "Title", screen.transform(), "Zelvanor", {0, 300});
  engine::Image& fill = SceneKit::Picture(world, "Fill", screen.transform(), {900, 60});
  // The bar starts at nothing; the loader is given the image below and can raise the amount from
  // there.
  fill.SetFillAmount(0);
  loader.LoadingScreen = &screen;
  loader.fill = &fill;
}

// Returns the room's manager and also fills the lives, coin and streak fields of `s`: those
// widgets sit in this room but belong to managers that are created later.
engine::Ref<economy::MoneyRoomMgr> BuildMoneyRoom(World& world, Transform& canvas, Screens& s) {
  GameObject& room = SceneKit::Panel(world, "MoneyRoom", canvas);
  auto& mgr = room.AddComponent<economy::MoneyRoomMgr>();
  // The labels and buttons all hang under this one panel, so switching off uiContainer takes them
  // away together while the room and its manager stay on.
  GameObject& ui = SceneKit::Panel(world, "UI", room.transform());
  mgr.uiContainer = &ui;
  mgr.netWorthOutput = &SceneKit::Text(world, "NetWorth", ui.transform(), "0$", {0, 900});
  GameObject& buttons = SceneKit::Panel(world, "ActionButtons", ui.transform());
  mgr.actionButtonsV2 = &buttons;
  mgr.startButtonV2 = &SceneKit::Button(world, "StartButton", buttons.transform(), "PLAY");
  mgr.startOnlineButton =
      &SceneKit::Button(world, "StartOnlineButton", buttons.transform(), "ONLINE", {0, 250}).gameObject();
  s.livesCounter = &SceneKit::Button(world, "LivesCounter", ui.transform(), "5", {-450, 1200}).gameObject();
  engine::Label& coins = SceneKit::Text(world, "CoinCounter", ui.transform(), "0", {450, 1200});
  s.coinCounter = &coins.gameObject().AddComponent<economy::CoinCounter>();
  s.coinCounter->coinsText = &coins;
  // A child of the coin label, so its position is an offset from the label and it moves along with
  // it.
  s.coinButton = &SceneKit::Button(world, "CoinButton", coins.transform(), "+", {260, 0}, {100, 100});
  s.streakMenu = &SceneKit::Panel(world, "StreakMenu", ui.transform(), {600, 120});
  SceneKit::Button(world, "SettingsButton", ui.transform(), "SETTINGS", {0, -1150}, {400, 120})
      .onClick.AddListener([] {
        // Agent is looked up at each click and not captured, because the settings manager is
        // created after this room. A click while there is none does nothing.
        if (GameSettingsMgr::Agent) GameSettingsMgr::Agent->ShowSettingsMenu();
      });
  return &mgr;
}

// Only the outer panels are switched off and the buttons inside are left alone, so a screen is
// opened by switching on a single object. Two of the buttons are kept in `s` as well, since the
// shop and the hand managers need them.
void BuildSideScreens(World& world, Transform& canvas, Screens& s) {
  GameObject& shop = Hidden(SceneKit::Panel(world, "Shop", canvas));
  s.shop = &shop;
  s.shopClose = &SceneKit::Button(world, "CloseButton", shop.transform(), "X", {500, 1200}).gameObject();
  GameObject& chess = Hidden(SceneKit::Panel(world, "ChessUpgrade", canvas));
  s.chessUpgrade = &chess;
  s.tutorialFinger = &Hidden(SceneKit::Panel(world, "TutorialFinger", canvas, {120, 120}));
  GameObject& hand = Hidden(SceneKit::Panel(world, "HandCustomization", canvas));
  s.hand = &hand;
  s.handExit = &SceneKit::Button(world, "ExitButton", hand.transform(), "CONTINUE", {0, -1000});
  s.livesPanel = &Hidden(SceneKit::Panel(world, "LivesPanel", canvas, {900, 900}));
}

// The outer object starts off with its first step ready inside: Container1 with the choice of MAN
// or WOMAN is on, and Container2 with START is off until its turn.
engine::Ref<progression::CharacterSelectionMgr> BuildCharacterSelection(World& world, Transform& canvas) {
  GameObject& selection = Hidden(world.CreateUIObject("CharacterSelection", &canvas));
  auto& mgr = selection.AddComponent<progression::CharacterSelectionMgr>();
  GameObject& visual = SceneKit::Panel(world, "Visual", selection.transform());
  mgr.visual = &visual;
  GameObject& choose = SceneKit::Panel(world, "Container1", visual.transform());
  mgr.Container1 = &choose;
  mgr.manButton = &SceneKit::Button(world, "ManButton", choose.transform(), "MAN", {-300, -900});
  mgr.womanButton = &SceneKit::Button(world, "WomanButton", choose.transform(), "WOMAN", {300, -900});
  GameObject& start = Hidden(SceneKit::Panel(world, "Container2", visual.transform()));
  mgr.Container2 = &start;
  mgr.startButton = &SceneKit::Button(world, "StartButton", start.transform(), "START", {0, -900});
  // One controller is shared by both models, hence the shared_ptr. The states and the parameter
  // are added before the transition that names them.
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle").AddState("Waving", 2.0f, false);
  controller->AddParameter(progression::CharacterSelectionMgr::Waving,
                           engine::AnimatorParameterType::Trigger);
  controller->AddTransition("Idle", "Waving", progression::CharacterSelectionMgr::Waving);
  // Each tuple holds the address of a manager field, which the loop fills with the model it makes.
  // The man stands at x = -2 and the woman at 2, on the same sides as their buttons.
  for (const auto& [name, x, ref] :
       {std::tuple{"ManV2", -2.0f, &mgr.manV2}, std::tuple{"WomanV2", 2.0f, &mgr.womanV2}}) {
    GameObject& model = world.CreateObject(name, &visual.transform());
    model.transform().SetLocalPosition({x, 0, 0});
    model.AddComponent<engine::Animator>(controller);
    *ref = &model;
  }
  return &mgr;
}

// The manager and the view sit on the bar object, which stays on; only the inner panel with the
// tabs starts off, so the bar can be hidden without switching off its own manager.
engine::Ref<NavBarManager> BuildNavBar(World& world, Transform& canvas) {
  GameObject& bar = world.CreateUIObject("NavBar", &canvas);
  auto& mgr = bar.AddComponent<NavBarManager>();
  auto& view = bar.AddComponent<NavBarView>();
  mgr.View = &view;
  GameObject& root = Hidden(SceneKit::Panel(world, "NavBarRoot", bar.transform(), {1242, 260}));
  // The cast is unchecked, so the panel's transform has to be a RectTransform.
  mgr.navBarRoot = static_cast<engine::RectTransform*>(&root.transform());
  const struct {
    const char* name;
    ScrollMenuType type;
    const char* key;
    float x;
  } tabs[] = {{"Cards", ScrollMenuType::Cards, "Navbar.cards", -414},
              {"MainMenu", ScrollMenuType::MainMenu, "Navbar.main", 0},
              {"Shop", ScrollMenuType::Shop, "Navbar.shop", 414}};
  // Three tabs of 414 fill the 1242 of the panel exactly: centred at -414, 0 and 414, they reach
  // from -621 to 621. Another tab means new widths and positions for all of them.
  for (const auto& tab : tabs) {
    engine::Button& button = SceneKit::Button(world, tab.name, root.transform(), "", {tab.x, 0}, {414, 260});
    auto& nav = button.gameObject().AddComponent<NavBarButton>();
    nav.ScrollMenuType = tab.type;
    nav.TitleLocalizationKey = tab.key;
    // True for the shop tab alone; the other two take no click while they are selected.
    nav.CanBeClickedWhenSelected = tab.type == ScrollMenuType::Shop;
    nav.SelectedIconHeight = 160;
    nav.SelectedIconScaleMultiply = 1.2f;
    nav.Title = &SceneKit::Text(world, "Title", button.transform(), tab.name, {0, -90});
    nav.Icon = &SceneKit::Picture(world, "Icon", button.transform(), {120, 120});
    // Of the state panels only Available starts on, so a tab nobody has updated yet looks open,
    // unselected and without a notification.
    nav.SelectedPanel = &Hidden(SceneKit::Panel(world, "Selected", button.transform(), {414, 260}));
    nav.LockedPanel = &Hidden(SceneKit::Panel(world, "Locked", button.transform(), {414, 260}));
    nav.AvailablePanel = &SceneKit::Panel(world, "Available", button.transform(), {414, 260});
    nav.Notification = &Hidden(SceneKit::Panel(world, "Notification", button.transform(), {40, 40}));
    GameObject& tooltip = Hidden(SceneKit::Panel(world, "LockedTooltip", button.transform(), {500, 120}));
    nav.LockedTooltipPanel = &tooltip;
    nav.LockedTooltipText = &SceneKit::Text(world, "Text", tooltip.transform(), "Earn $10,000 to unlock");
    // The listener keeps a Ref and not a plain reference, so a click that comes after the
    // component is gone tests false and is dropped.
    const engine::Ref<NavBarButton> ref(&nav);
    button.onClick.AddListener([ref] {
      if (ref) ref->OnClick();
    });
    // The view's list follows the order of the table above: Cards, MainMenu, Shop.
    view.Buttons.emplace_back(&nav);
  }
  return &mgr;
}

// Makes a match manager with its filler bar as a switched-off template. It is returned as the base
// type, so Mgr has to derive from match::GameMgr and have a NewItemsFillerBarMgr field.
template <typename Mgr>
engine::Ref<match::GameMgr> MatchTemplate(World& world, const char* name, Transform& parent) {
  // Templates stay off: InitGame switches on a copy.
  GameObject& object = Hidden(world.CreateObject(name, &parent));
  auto& mgr = object.AddComponent<Mgr>();
  GameObject& barObject = world.CreateObject("NewItemsFillerBar", &object.transform());
  auto& bar = barObject.AddComponent<progression::NewItemsFillerBarMgr>();
  for (const char* part : {"Part1", "Part2", "Part3"})
    bar.fillerParts.emplace_back(&world.CreateObject(part, &barObject.transform()));
  mgr.NewItemsFillerBarMgr = &bar;
  return &mgr;
}

// Creates the managers as children of the root and links them to each other and to the screens. It
// has to run while the root is still off, since many fields are set only after their component has
// been added.
void WireManagers(World& world, GameSystem& root, const Screens& s) {
  Transform& t = root.transform();
  root.resourcesMgr = &Manager<ResourcesMgr>(world, "ResourcesMgr", t);
  root.GameSettingsMgr = s.settings;
  root.SoundsMgr = &Manager<SoundsMgr>(world, "SoundsMgr", t);
  root.ScoreMgr = &Manager<match::ScoreMgr>(world, "ScoreMgr", t);
  // No reference is kept here; the object simply stays as a child of the root.
  Manager<match::LevelMgr>(world, "LevelMgr", t);
  auto& money = Manager<match::MoneyMgr>(world, "MoneyMgr", t);
  root.MoneyRoomMgr = s.moneyRoom;
  // The room's manager was made with the screens, before there was a MoneyMgr, so the link is
  // closed here.
  root.MoneyRoomMgr->MoneyMgr = &money;
  root.TwoPlayersGameMgrBase = MatchTemplate<match::TwoPlayersGameMgr>(world, "TwoPlayersGameMgr", t);
  root.OnlineMgr = MatchTemplate<online::OnlineMgr>(world, "OnlineMgr", t);
  // Both templates share the MoneyMgr the money room uses. The loop dereferences the two fields,
  // so it has to follow the lines that set them.
  for (match::GameMgr* mgr : {root.TwoPlayersGameMgrBase.Get(), root.OnlineMgr.Get()}) mgr->MoneyMgr = &money;
  auto& shop = Manager<economy::ShopMgr>(world, "ShopMgr", t);
  // Needs s.shop to be set already, and its transform to be a RectTransform.
  shop.shopPanel = static_cast<engine::RectTransform*>(&s.shop->transform());
  shop.closeButton = s.shopClose;
  root.ShopMgr = &shop;
  auto& coins = Manager<economy::CoinMgr>(world, "CoinMgr", t);
  // The counter and its button were built into the money room; here they get the manager that
  // works them.
  coins.CoinCounter = s.coinCounter;
  coins.coinBtn = s.coinButton;
  root.CoinMgr = &coins;
  auto& lives = Manager<economy::LivesMgr>(world, "LivesMgr", t);
  lives.lifeCounterButton = s.livesCounter;
  lives.livesPanel = s.livesPanel;
  root.LivesMgr = &lives;
  root.GoldStreakMgr = &Manager<progression::GoldStreakMgr>(world, "GoldStreakMgr", t);
  auto& hand = Manager<progression::HandCustomizationMgr>(world, "HandCustomizationMgr", t);
  hand.screen = s.hand;
  hand.exitButton = s.handExit;
  root.HandCustomizationMgr = &hand;
  auto& streak = Manager<progression::BoosterStreakMgr>(world, "BoosterStreakMgr", t);
  streak.streakMenuRoot = s.streakMenu;
  root.BoosterStreakMgr = &streak;
  root.CharacterSelectionMgr = s.characterSelection;
  auto& upgrades = Manager<progression::ChessUpgradeMgr>(world, "ChessUpgradeMgr", t);
  upgrades.chessUpgradeScreen = s.chessUpgrade;
  upgrades.ChessTutorialFinger = s.tutorialFinger;
  root.chessUpgradeMgr = &upgrades;
  auto& vfx = Manager<VfxPool>(world, "VfxPool", t);
  // The pairs hold addresses of the pool's own fields, because the loop variable is a copy: a
  // copied Ref would be filled in and lost. Each effect is created off, under the pool.
  for (auto [name, ref] :
       {std::pair{"StarVfx", &vfx.starVfx}, std::pair{"OpenVfx", &vfx.openVfx},
        std::pair{"UpgradeVfx", &vfx.upgradeVfx}, std::pair{"MergeImpactVfx", &vfx.mergeImpactVfx}}) {
    *ref = &Hidden(world.CreateObject(name, &vfx.transform())).AddComponent<engine::ParticleSystem>();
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
  // The bar and the connection checker live on the canvas and not under the root, so switching the
  // root on or off does not touch them.
  root.NavBarManager = s.navBar;
  root.InternetChecker = s.internetChecker;
  root.PurchaseService = &Manager<economy::PurchaseService>(world, "PurchaseService", t);
  root.AchievementMgr = &Manager<progression::AchievementMgr>(world, "AchievementMgr", t);
  root.MatchmakingManager = &Manager<online::MatchmakingManager>(world, "MatchmakingManager", t);
  root.MetaWorldMgr = &Manager<progression::MetaWorldMgr>(world, "MetaWorldMgr", t);
}

}  // namespace

// Makes the parts in the order of their needs: the screens before the managers that refer to them,
// the root before the loader that refers to it. The returned scene holds references to the canvas,
// the root, the loader and the debug menu.
GameScene BuildGameScene(World& world) {
  platform::debugger::DebugMenu::Instance().RegisterOnce<GameProgressCustomDebugger>();
  GameScene scene;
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
  // The call writes to other fields of `screens` while its result goes into this one, so the two
  // do not clash.
  screens.moneyRoom = BuildMoneyRoom(world, canvas.transform(), screens);
  BuildSideScreens(world, canvas.transform(), screens);
  screens.characterSelection = BuildCharacterSelection(world, canvas.transform());
  screens.navBar = BuildNavBar(world, canvas.transform());
  // The settings panel opens over the bar, under the canvas like every screen.
  auto& settings = world.CreateUIObject("Settings", &canvas.transform()).AddComponent<GameSettingsMgr>();
  // The manager stays on, while the menu it shows is switched off until it is asked for.
  settings.settingsMenu = &Hidden(SettingsMenu::BuildTemplate(world, &settings.transform()));
  screens.settings = &settings;
  screens.internetChecker = &InternetChecker::Build(world, &canvas.transform());

  // Switched off before GameSystem is added, so the component does not wake with its fields empty.
  // Nothing in this function switches it on again.
  GameObject& rootObject = Hidden(world.CreateObject("GameSystem"));
  GameSystem& root = rootObject.AddComponent<GameSystem>();
  WireManagers(world, root, screens);
  scene.root = &root;

  // The boot object comes last and wakes up with everything in place.
  GameObject& bootObject = Hidden(world.CreateObject("GameLoader"));
  GameLoader& loader = bootObject.AddComponent<GameLoader>();
  // What the loader is to start; the root is still off at this point and fully wired.
  loader.TargetGameSystem = &root;
  // Comes after the loader because it fills in the loader's LoadingScreen and fill fields, and
  // before the loader is switched on because they have to be there by then.
  BuildLoadingScreen(world, canvas.transform(), loader);
  scene.loader = &loader;
  // Over everything, off until asked for.
  scene.debugMenu = &DebugMenuPanel::Build(canvas);
  // Has to stay behind every assignment to the loader; moved up, it would wake the loader before
  // its screen or its game system is set.
  bootObject.SetActive(true);
  return scene;
}

}  // namespace shell
