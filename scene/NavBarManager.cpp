/*
 * Switches between the cards, main menu and shop screens and keeps the tabs' lock and notification
 * marks. OpenMenu records the new menu, updates the marks and raises OnScrollFromTo; the manager's
 * own handler for that event, subscribed in Init, then hides the old screen and shows the new one.
 * Changes to the marks are announced through OnNavBarStatus. Build creates the bar and its tabs
 * but leaves Init to the caller.
 */
#include "scene/NavBarManager.h"

#include <algorithm>

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "economy/store/ShopMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/ScoreMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/MetaWorldMgr.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "scene/NavBarButton.h"
#include "scene/NavBarLockRules.h"
#include "scene/NavBarView.h"
#include "shell/GameSystem.h"
#include "shell/NavBarEvents.h"
#include "shell/SceneKit.h"
#include "shell/style/PanelStyle.h"
#include "shell/style/UiStyle.h"

namespace scene {
namespace {

using shell::GameSystem;
using shell::NavBarEvents;
using shell::SceneKit;
using shell::ScrollMenuType;

// Without a score manager the player counts as having nothing, which falls below the unlock
// threshold.
std::int64_t FreeCash() { return match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetFreeCash() : 0; }

progression::ChessUpgradeMgr* Upgrades() { return progression::ChessUpgradeMgr::Agent; }

// Without an upgrade board no tutorial is pending, so ShowNavBar does not lock the cards tab then.
bool TutorialPending() { return Upgrades() && Upgrades()->NeedTutorial(); }

void ShowStreakMenu(bool show) {
  progression::BoosterStreakMgr* streak = progression::BoosterStreakMgr::Agent;
  if (!streak) return;
  if (show) {
    streak->ShowStreakMenu();
  } else {
    streak->HideStreakMenu();
  }
}

void ShowTutorialFinger(bool show) {
  if (Upgrades() && Upgrades()->ChessTutorialFinger) Upgrades()->ChessTutorialFinger->SetActive(show);
}

bool NewMeta() { return GameSystem::Agent && GameSystem::Agent->IsNewMetaEnabled; }

}  // namespace

// Gives null when there is no bar or when the current one is of another type, so callers have to
// test the result.
NavBarManager* NavBarManager::Instance() { return dynamic_cast<NavBarManager*>(NavBar::Instance()); }

// A second bar destroys its own object and returns before it subscribes, so each scroll is handled
// by one manager. The handler holds a Ref, which makes an event that arrives after the bar's
// destruction do nothing.
void NavBarManager::Init() {
  if (_instance && _instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  if (!gameObject().transform().parent()) gameObject().DontDestroyOnLoad();
  engine::Ref<NavBarManager> self(this);
  _instance = self;
  if (View) View->Init();
  _scrollSubscription =
      NavBarEvents::OnScrollFromTo.Subscribe([self](ScrollMenuType from, ScrollMenuType to) {
        if (self) self->OnScrollFromTo(from, to);
      });
}

// A duplicate turned away by Init has no subscription and is not _instance, so its destruction
// leaves the real bar untouched.
void NavBarManager::OnDestroy() {
  if (_scrollSubscription) NavBarEvents::OnScrollFromTo.Unsubscribe(_scrollSubscription);
  if (_instance.Get() == this) _instance = {};
}

// NextInitialIndex works for one call: set to Shop, it makes this call choose Shop and the next
// one InitialIndex again. No event is raised, so the choice alone opens no screen.
void NavBarManager::InitMenu() {
  CurrentMenuType = NextInitialIndex != ScrollMenuType::None ? NextInitialIndex : InitialIndex;
  NextInitialIndex = ScrollMenuType::None;
}

// The event is raised even if the set did not change, so listeners should expect repeated calls
// with the same state.
void NavBarManager::SetLocked(ScrollMenuType type, bool locked) {
  if (locked) {
    LockedButtons.insert(type);
  } else {
    LockedButtons.erase(type);
  }
  NavBarEvents::OnNavBarStatus.Raise();
}

void NavBarManager::SetNotification(ScrollMenuType type, bool enable) {
  if (enable) {
    NotifiedButtons.insert(type);
  } else {
    NotifiedButtons.erase(type);
  }
  NavBarEvents::OnNavBarStatus.Raise();
}

// CurrentMenuType changes before any event goes out, so listeners that read it see the new menu;
// the old one travels as from.
void NavBarManager::OpenMenu(ScrollMenuType type) {
  const ScrollMenuType from = CurrentMenuType;
  CurrentMenuType = type;
  switch (type) {
    case ScrollMenuType::Shop:
      SetNotification(ScrollMenuType::Cards, false);
      ShowStreakMenu(false);
      break;
    case ScrollMenuType::MainMenu:
      // Exactly 10000 unlocks here although ShowNavBar locks at that sum while the tutorial is
      // pending; as ShowNavBar opens the main menu after locking, the tab ends up unlocked. With
      // 9999 the lock and the marks stay as they were.
      if (NavBarLockRules::UnlockCardsOnMainMenu(FreeCash())) {
        SetLocked(ScrollMenuType::Cards, false);
        const bool tutorial = TutorialPending();
        // A pending tutorial flags the tab by itself, and the board is asked for its own
        // notification only when there is none. The finger appears for the tutorial alone.
        SetNotification(ScrollMenuType::Cards,
                        NavBarLockRules::CardsNotification(
                            tutorial, !tutorial && Upgrades() && Upgrades()->NeedToShowNotification()));
        ShowTutorialFinger(tutorial);
      }
      ShowStreakMenu(true);
      break;
    // Visiting the tab counts as having seen it, so its mark and the tutorial finger go away.
    case ScrollMenuType::Cards:
      ShowStreakMenu(false);
      SetNotification(ScrollMenuType::Cards, false);
      ShowTutorialFinger(false);
      break;
    case ScrollMenuType::None:
      break;
  }
  // Raised after the marks are settled, as this is what makes OnScrollFromTo change the screens.
  NavBarEvents::OnScrollFromTo.Raise(from, type);
}

// The old screen is hidden before the new one is shown, so a move from Shop to Shop closes the
// shop and opens it again. Leaving the main menu has no branch of its own: the money room is
// switched off only on the way to Cards and stays on behind the shop.
void NavBarManager::OnScrollFromTo(ScrollMenuType from, ScrollMenuType to) {
  if (from == ScrollMenuType::Shop && economy::ShopMgr::Agent) economy::ShopMgr::Agent->HideShop(false);
  if (from == ScrollMenuType::Cards) {
    if (NewMeta()) {
      if (progression::MetaWorldMgr::Agent) progression::MetaWorldMgr::Agent->Hide();
    } else if (Upgrades()) {
      Upgrades()->HideChessMenu();
    }
  }
  economy::MoneyRoomMgr* room = GameSystem::Agent ? GameSystem::Agent->MoneyRoomMgr.Get() : nullptr;
  switch (to) {
    case ScrollMenuType::Cards:
      if (room) room->gameObject().SetActive(false);
      if (NewMeta()) {
        if (progression::MetaWorldMgr::Agent) progression::MetaWorldMgr::Agent->Show();
      } else if (Upgrades()) {
        Upgrades()->ShowChessUpgrade();
      }
      break;
    case ScrollMenuType::Shop:
      if (economy::ShopMgr::Agent) economy::ShopMgr::Agent->ShowShop({}, false);
      break;
    case ScrollMenuType::MainMenu:
      if (room) room->gameObject().SetActive(true);
      break;
    case ScrollMenuType::None:
      break;
  }
}

// Hiding is immediate and leaves CurrentMenuType alone, which is how a later call can tell that
// the player was on the board.
void NavBarManager::ShowNavBar(bool show) {
  engine::Log::Info("ShowNavBar");
  if (!navBarRoot) return;
  if (!show) {
    navBarRoot->gameObject().SetActive(false);
    return;
  }
  // The upgrade board's screens bring the bar back over the board itself: the
  // player stays on its tab, which is open and so not locked.
  const bool onBoard = CurrentMenuType == ScrollMenuType::Cards;
  if (!onBoard)
    SetLocked(ScrollMenuType::Cards, NavBarLockRules::LockCardsOnShow(FreeCash(), TutorialPending()));
  // Stops a slide that may still be running from an earlier call, so that two tweens do not move
  // the bar at once.
  engine::Tweens::Kill(navBarRoot.Get());
  navBarRoot->gameObject().SetActive(true);
  engine::DoAnchorPosY(*navBarRoot, 0.0f, ShowSeconds);
  // Runs even if the main menu is already current. It must follow the lock above, because it can
  // lift that lock again when there is enough cash.
  if (!onBoard) OpenMenu(ScrollMenuType::MainMenu);
}

// The bar object stays active to carry the components, while navBarRoot with the tabs under it is
// hidden until ShowNavBar(true).
NavBarManager& NavBarManager::Build(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& bar = world.CreateUIObject("NavBar", &canvas);
  // The bar rests along the bottom edge whatever the screen's shape.
  auto& edge = static_cast<engine::RectTransform&>(bar.transform());
  edge.SetAnchorMin({0.5f, 0.0f});
  edge.SetAnchorMax({0.5f, 0.0f});
  edge.SetPivot({0.5f, 0.0f});
  edge.SetSizeDelta({1242, 260});
  edge.SetAnchoredPosition({0, 0});
  auto& mgr = bar.AddComponent<NavBarManager>();
  auto& view = bar.AddComponent<NavBarView>();
  mgr.View = &view;
  engine::GameObject& root =
      SceneKit::Hidden(SceneKit::Panel(world, "NavBarRoot", bar.transform(), {1242, 260}));
  mgr.navBarRoot = static_cast<engine::RectTransform*>(&root.transform());
  // Three tabs of 414 fill the 1242 width exactly: centred on -414, 0 and 414, they reach from
  // -621 to 621.
  const struct {
    const char* name;
    ScrollMenuType type;
    const char* key;
    float x;
    shell::UiStyle style;
  } tabs[] = {{"Cards", ScrollMenuType::Cards, "Navbar.cards", -414, shell::UiStyle::Cards},
              {"MainMenu", ScrollMenuType::MainMenu, "Navbar.main", 0, shell::UiStyle::Home},
              {"Shop", ScrollMenuType::Shop, "Navbar.shop", 414, shell::UiStyle::Shop}};
  for (const auto& tab : tabs) {
    engine::Button& button = shell::Styled(
        SceneKit::Button(world, tab.name, root.transform(), "", {tab.x, 0}, {414, 260}), tab.style);
    auto& nav = button.gameObject().AddComponent<NavBarButton>();
    nav.ScrollMenuType = tab.type;
    nav.TitleLocalizationKey = tab.key;
    nav.CanBeClickedWhenSelected = tab.type == ScrollMenuType::Shop;
    // On selection the icon grows from 120 to 160 high and is scaled by 1.2, so one with a resting
    // scale of 1 appears 192 high.
    nav.SelectedIconHeight = 160;
    nav.SelectedIconScaleMultiply = 1.2f;
    nav.Title = &SceneKit::Text(world, "Title", button.transform(), tab.name, {0, -90});
    nav.Icon = &SceneKit::Picture(world, "Icon", button.transform(), {120, 120});
    nav.SelectedPanel = &SceneKit::Hidden(SceneKit::Panel(world, "Selected", button.transform(), {414, 260}));
    nav.LockedPanel = &SceneKit::Hidden(SceneKit::Panel(world, "Locked", button.transform(), {414, 260}));
    // Starts visible while the locked panel starts hidden, matching a new button's unlocked state.
    nav.AvailablePanel = &SceneKit::Panel(world, "Available", button.transform(), {414, 260});
    nav.Notification =
        &SceneKit::Hidden(SceneKit::Panel(world, "Notification", button.transform(), {40, 40}));
    // Above its tab, moved in from the screen's edges (the design is 1242 wide).
    constexpr float kTooltipWidth = 520, kReach = 621 - 16 - kTooltipWidth / 2;
    engine::GameObject& tooltip =
        SceneKit::Hidden(SceneKit::Panel(world, "LockedTooltip", button.transform(), {kTooltipWidth, 150}));
    // kReach is 621 - 16 - 260 = 345, the farthest the tooltip's centre may lie from the middle.
    // For Cards at -414 the range is 69 to 759, so the offset is 69 and the left edge lands at
    // -605, 16 inside the screen. The main tab keeps 0 and Shop gets -69.
    static_cast<engine::RectTransform&>(tooltip.transform())
        .SetAnchoredPosition({std::clamp(0.0f, -kReach - tab.x, kReach - tab.x), 230});
    // The tooltip lies over other content, so it lets taps through to what is beneath it.
    tooltip.AddComponent<engine::Image>().raycastTarget = false;
    shell::PanelStyles::Set(tooltip, shell::PanelStyle::Tooltip);
    nav.LockedTooltipPanel = &tooltip;
    engine::Label& tip = SceneKit::TranslatedText(world, "Text", tooltip.transform(), "Navbar.locked");
    static_cast<engine::RectTransform&>(tip.transform()).SetSizeDelta({kTooltipWidth - 40, 130});
    tip.wordWrap = true;
    tip.raycastTarget = false;
    nav.LockedTooltipText = &tip;
    // The listener belongs to the button and not to nav, so it holds a Ref and ignores clicks once
    // nav is gone.
    const engine::Ref<NavBarButton> ref(&nav);
    button.onClick.AddListener([ref] {
      if (ref) ref->OnClick();
    });
    // The view gets its tabs here, in the order of the table, so the list is complete before Init
    // calls View->Init.
    view.Buttons.emplace_back(&nav);
  }
  return mgr;
}

}  // namespace scene
