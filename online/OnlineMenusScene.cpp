#include "online/OnlineMenusScene.h"

#include <string>
#include <vector>

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "online/AcceptBetMenu.h"
#include "online/BetToggle.h"
#include "online/ConnectWindow.h"
#include "online/LeaderboardItem.h"
#include "online/MatchmakingManager.h"
#include "online/MatchmakingUI.h"
#include "online/OnlineLeaderboard.h"
#include "online/OnlineMenu.h"
#include "online/OnlinePalette.h"
#include "online/OnlineStrike.h"
#include "online/RatingState.h"
#include "online/StartOnlineBtn.h"
#include "online/StateHud.h"
#include "online/StatsVisual.h"
#include "online/TabsManager.h"
#include "online/UpdateWindow.h"
#include "online/WithFriendMenu.h"
#include "online/rules/JoinCodeField.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"

namespace online {

namespace {

using shell::SceneKit;

constexpr engine::Color kBackdrop{0.10f, 0.14f, 0.26f, 1};
constexpr engine::Color kCard{0.18f, 0.24f, 0.40f, 1};
constexpr engine::Color kGo{0.20f, 0.68f, 0.36f, 1};
constexpr engine::Color kStop{0.80f, 0.28f, 0.26f, 1};

constexpr auto& Rect = SceneKit::Rect;

engine::GameObject& Box(engine::World& world, const char* name, engine::Transform& parent,
                        engine::Vector2 size, engine::Vector2 at, engine::Color color) {
  engine::Image& image = SceneKit::Picture(world, name, parent, size);
  image.SetColor(color);
  Rect(image.gameObject()).SetAnchoredPosition(at);
  return image.gameObject();
}

engine::Label& Caption(engine::World& world, const char* name, engine::Transform& parent, const char* key,
                       engine::Vector2 at, engine::Vector2 size = {900, 110}, float fontSize = 56) {
  engine::Label& label = SceneKit::TranslatedText(world, name, parent, key, at);
  Rect(label.gameObject()).SetSizeDelta(size);
  label.SetFontSize(fontSize);
  label.SetColor(engine::Color::white());
  return label;
}

engine::Label& Plain(engine::World& world, const char* name, engine::Transform& parent, engine::Vector2 at,
                     engine::Vector2 size, float fontSize) {
  engine::Label& label = SceneKit::Text(world, name, parent, "", at);
  Rect(label.gameObject()).SetSizeDelta(size);
  label.SetFontSize(fontSize);
  label.SetColor(engine::Color::white());
  return label;
}

engine::Button& Action(engine::World& world, const char* name, engine::Transform& parent, const char* key,
                       engine::Vector2 at, engine::Vector2 size, engine::Color color) {
  engine::Button& button = SceneKit::TranslatedButton(world, name, parent, key, at, size);
  button.GetComponent<engine::Image>()->SetColor(color);
  if (auto* label = button.GetComponentInChildren<engine::Label>()) {
    label->SetColor(engine::Color::white());
    label->SetFontSize(52);
    label->SetBold(true);
  }
  return button;
}

// A stake button: the bet and the win, or what the player needs.
BetToggle& Stake(engine::World& world, engine::Transform& parent, StakeTier tier, engine::Vector2 at,
                 engine::Vector2 size) {
  engine::Button& button =
      SceneKit::Button(world, std::string("Bet") + std::string(StakeTierName(tier)), parent, "", at, size);
  button.GetComponent<engine::Image>()->SetColor(kGo);
  engine::GameObject& object = button.gameObject();
  object.AddComponent<engine::CanvasGroup>();
  auto& toggle = object.AddComponent<BetToggle>();
  toggle.StakeTier = tier;
  engine::GameObject& canBet = SceneKit::Panel(world, "CanBet", object.transform(), size);
  toggle.canBetRoot = &canBet;
  toggle.betText =
      &Plain(world, "BetText", canBet.transform(), {0, size.y * 0.2f}, {size.x - 60, size.y * 0.4f}, 56);
  toggle.winText =
      &Plain(world, "WinText", canBet.transform(), {0, -size.y * 0.22f}, {size.x - 60, size.y * 0.34f}, 44);
  toggle.winText->SetColor(kGold);
  engine::GameObject& noMoney = SceneKit::Panel(world, "NoMoney", object.transform(), size);
  toggle.noMoneyRoot = &noMoney;
  toggle.noMoneyText = &Plain(world, "NoMoneyText", noMoney.transform(), {}, {size.x - 60, size.y - 30}, 48);
  return toggle;
}

std::vector<engine::Ref<BetToggle>> StakeColumn(engine::World& world, engine::Transform& parent, float top,
                                                float step, engine::Vector2 size) {
  std::vector<engine::Ref<BetToggle>> toggles;
  float y = top;
  for (StakeTier tier : {StakeTier::K1, StakeTier::K10, StakeTier::K100, StakeTier::M1}) {
    toggles.emplace_back(&Stake(world, parent, tier, {0, y}, size));
    y -= step;
  }
  return toggles;
}

engine::GameObject& Tab(engine::World& world, const char* name, engine::Transform& parent) {
  engine::GameObject& tab = SceneKit::Panel(world, name, parent, {1242, 1900});
  Rect(tab).SetAnchoredPosition({0, -150});
  tab.AddComponent<engine::CanvasGroup>();
  return tab;
}

// The badge's pictures by rank, by level within the rank and for the ranks past the rings.
std::vector<std::string> Numbered(const char* stem, int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i) names.push_back(stem + std::to_string(i));
  return names;
}

engine::Image& Emblem(engine::World& world, const char* name, engine::Transform& parent, engine::Vector2 size,
                      engine::Vector2 at) {
  engine::Image& image = SceneKit::Picture(world, name, parent, size);
  Rect(image.gameObject()).SetAnchoredPosition(at);
  return image;
}

// The rating badge: the rank's emblem (the level's back, the rank's ring and piece, a stone
// past Platinum) at the left, the rank's name and the level's bar at the right, and the win
// streak's flame on the corner.
StatsVisual& Badge(engine::World& world, engine::Transform& parent, engine::Vector2 at) {
  engine::GameObject& card = Box(world, "StatsVisual", parent, {600, 180}, at, kCard);
  auto& badge = card.AddComponent<StatsVisual>();
  badge.debugKeys = false;
  const engine::Vector2 emblem{-205, 0};
  // The ring sits inside the back and holds the piece; the stone hangs on the back's tip.
  badge.backImg = &Emblem(world, "Back", card.transform(), {172, 172}, emblem);
  badge.frameImg = &Emblem(world, "Frame", card.transform(), {118, 118}, emblem);
  badge.chessImg = &Emblem(world, "Chess", card.transform(), {72, 72}, emblem);
  badge.stoneImg = &Emblem(world, "Stone", card.transform(), {56, 56}, {emblem.x, -66});
  badge.frameSprites = Numbered("rating_frame_", 0, 4);
  badge.chessSprites = Numbered("rating_piece_", 0, RatingState::MaxPoints / RatingState::PointsPerRank);
  badge.backSprites = Numbered("rating_back_", 0, RatingState::LevelsPerRank - 1);
  badge.stoneSprites = Numbered("rating_stone_", 5, RatingState::MaxPoints / RatingState::PointsPerRank);
  // Shown as a new player's until the tab opens on the saved rating.
  badge.backImg->SetSprite(badge.backSprites.front());
  badge.frameImg->SetSprite(badge.frameSprites.front());
  badge.chessImg->SetSprite(badge.chessSprites.front());
  badge.stoneImg->gameObject().SetActive(false);
  badge.ratingText = &Plain(world, "RatingText", card.transform(), {80, 24}, {380, 80}, 48);
  engine::Image& bar = SceneKit::Picture(world, "ProgressBack", card.transform(), {360, 26});
  Rect(bar.gameObject()).SetAnchoredPosition({80, -44});
  bar.SetColor(kBackdrop);
  engine::Image& progress = SceneKit::Picture(world, "Progress", bar.transform(), {360, 26});
  progress.SetColor(kGold);
  progress.type = engine::ImageType::Filled;
  badge.progressImg = &progress;

  engine::GameObject& tag = SceneKit::Panel(world, "Strike", card.transform(), {150, 70});
  Rect(tag).SetAnchoredPosition({250, 80});
  auto& strike = tag.AddComponent<OnlineStrike>();
  strike.strikeImage = &Emblem(world, "StrikeImage", tag.transform(), {64, 64}, {-40, 0});
  strike.strikeImage->SetSprite("fire");
  strike.strikeSprites = {"fire"};
  strike.strikeText = &Plain(world, "StrikeText", tag.transform(), {30, 0}, {90, 60}, 40);
  strike.strikeText->SetColor(kGold);
  badge.strike = &strike;
  return badge;
}

LeaderboardItem& LeaderRow(engine::World& world, const std::string& name, engine::Transform& parent,
                           float y) {
  engine::GameObject& row = SceneKit::Panel(world, name, parent, {860, 80});
  Rect(row).SetAnchoredPosition({0, y});
  auto& item = row.AddComponent<LeaderboardItem>();
  item.rankText = &Plain(world, "Rank", row.transform(), {-360, 0}, {120, 70}, 44);
  item.nameText = &Plain(world, "Name", row.transform(), {-40, 0}, {480, 70}, 44);
  item.scoreText = &Plain(world, "Score", row.transform(), {320, 0}, {200, 70}, 44);
  item.scoreText->SetColor(kGold);
  return item;
}

// The top-three panel under the stakes; nothing fills it, so it stays transparent.
OnlineLeaderboard& Leaderboard(engine::World& world, engine::Transform& tab) {
  engine::GameObject& panel = Box(world, "OnlineLeaderboard", tab, {900, 400}, {0, -820}, kCard);
  auto& board = panel.AddComponent<OnlineLeaderboard>();
  board.canvasGroup = &panel.AddComponent<engine::CanvasGroup>();
  for (int row = 0; row < OnlineLeaderboard::TopRows; ++row)
    board.leaderboardItems.emplace_back(&LeaderRow(world, "Row" + std::to_string(row), panel.transform(),
                                                   140.0f - 90.0f * static_cast<float>(row)));
  board.myScoreItem = &LeaderRow(world, "MyScore", panel.transform(), -140);
  return board;
}

OnlineMenu& PublicTab(engine::World& world, engine::Transform& screen) {
  engine::GameObject& tab = Tab(world, "OnlineMenu", screen);
  auto& menu = tab.AddComponent<OnlineMenu>();
  menu.canvasGroup = tab.GetComponent<engine::CanvasGroup>();
  menu.freeMoneyAmount = &Plain(world, "FreeMoney", tab.transform(), {0, 800}, {800, 110}, 72);
  menu.freeMoneyAmount->SetColor(kGold);
  menu.addMoneyBtn =
      &Action(world, "AddMoney", tab.transform(), "online.add_money", {0, 660}, {460, 110}, kCard);
  menu.statsVisual = &Badge(world, tab.transform(), {0, 500});
  menu.betToggles = StakeColumn(world, tab.transform(), 250, 250, {800, 200});
  Leaderboard(world, tab.transform());
  return menu;
}

AcceptBetMenu& StakePopup(engine::World& world, engine::Transform& screen) {
  engine::GameObject& popup = Box(world, "AcceptBetMenu", screen, {1000, 700}, {0, 0}, kCard);
  auto& menu = popup.AddComponent<AcceptBetMenu>();
  menu.stakeText = &Plain(world, "StakeText", popup.transform(), {0, 200}, {900, 140}, 60);
  menu.acceptBtn =
      &Action(world, "Accept", popup.transform(), "online.accept", {-230, -120}, {400, 150}, kGo);
  menu.declineBtn =
      &Action(world, "Decline", popup.transform(), "online.decline", {230, -120}, {400, 150}, kStop);
  menu.notEnoughMoney =
      &Caption(world, "NotEnoughMoney", popup.transform(), "online.not_enough", {0, 40}).gameObject();
  menu.notEnoughMoney->GetComponent<engine::Label>()->SetColor(kGold);
  SceneKit::Hidden(popup);
  return menu;
}

engine::GameObject& Window(engine::World& world, const char* name, engine::Transform& parent,
                           const char* key) {
  engine::GameObject& window = Box(world, name, parent, {1000, 520}, {}, kCard);
  Caption(world, "Caption", window.transform(), key, {0, 120});
  return SceneKit::Hidden(window);
}

StateHud& StatePopup(engine::World& world, engine::Transform& screen) {
  engine::GameObject& popup = SceneKit::Panel(world, "StateHud", screen);
  auto& hud = popup.AddComponent<StateHud>();
  engine::GameObject& connecting = Window(world, "Connecting", popup.transform(), "online.connecting");
  auto& connect = connecting.AddComponent<ConnectWindow>();
  engine::GameObject& spinner = Box(world, "Loading", connecting.transform(), {90, 90}, {-380, 120}, kGold);
  connect.loading = &spinner.transform();
  connect.timerText = &Plain(world, "TimerText", connecting.transform(), {0, 0}, {900, 90}, 48);
  connect.cancelBtn =
      &Action(world, "Cancel", connecting.transform(), "online.cancel", {0, -160}, {400, 130}, kStop);
  hud.connecting = &connecting;
  hud.ready = &Window(world, "Ready", popup.transform(), "online.match_found");
  hud.error = &Window(world, "Error", popup.transform(), "online.wrong_code");
  SceneKit::Hidden(popup);
  return hud;
}

// The update-required window's template: matchmaking shows copies of it.
engine::GameObject& UpdateWindowTemplate(engine::World& world, engine::Transform& screen) {
  engine::GameObject& window = Box(world, "UpdateWindow", screen, {1000, 700}, {}, kCard);
  auto& update = window.AddComponent<UpdateWindow>();
  update.canvasGroup = &window.AddComponent<engine::CanvasGroup>();
  engine::Label& text =
      Caption(world, "Message", window.transform(), "online.update_needed", {0, 140}, {900, 280}, 60);
  text.wordWrap = true;
  update.updateBtn =
      &Action(world, "Update", window.transform(), "online.update", {-230, -200}, {400, 150}, kGo);
  update.closeBtn =
      &Action(world, "Close", window.transform(), "online.close", {230, -200}, {400, 150}, kStop);
  return SceneKit::Hidden(window);
}

WithFriendMenu& FriendTabOf(engine::World& world, engine::Transform& screen, MatchmakingUI& ui) {
  engine::GameObject& tab = Tab(world, "WithFriendMenu", screen);
  // The tab wakes once its fields are set, when the switcher first shows it.
  SceneKit::Hidden(tab);
  auto& menu = tab.AddComponent<WithFriendMenu>();
  menu.canvasGroup = tab.GetComponent<engine::CanvasGroup>();
  menu.matchmakingUi = &ui;
  menu.scoreText = &Plain(world, "ScoreText", tab.transform(), {0, 800}, {800, 110}, 72);
  menu.scoreText->SetColor(kGold);

  engine::GameObject& main = SceneKit::Panel(world, "MainMenu", tab.transform(), {1242, 1600});
  menu.mainMenu = &main;
  Caption(world, "CreateCaption", main.transform(), "online.create_room", {0, 620}, {1000, 110}, 52);
  menu.betToggles = StakeColumn(world, main.transform(), 420, 220, {760, 180});
  menu.joinRelay =
      &Action(world, "JoinRelay", main.transform(), "online.join_room", {0, -500}, {620, 150}, kCard);

  engine::GameObject& waiting = SceneKit::Panel(world, "WaitingForCreateRoom", tab.transform(), {1242, 800});
  menu.waitingForCreateRoomPanel = &waiting;
  Caption(world, "WaitingCaption", waiting.transform(), "online.waiting_room", {0, 200});

  engine::GameObject& create = SceneKit::Panel(world, "CreateRelayPanel", tab.transform(), {1242, 1000});
  menu.createRelayPanel = &create;
  Caption(world, "CodeCaption", create.transform(), "online.room_code", {0, 420});
  Box(world, "CodeBack", create.transform(), {760, 220}, {0, 230}, kCard);
  menu.relayCode = &Plain(world, "RelayCode", create.transform(), {0, 230}, {700, 180}, 120);
  menu.relayCode->SetBold(true);
  menu.betTxt = &Plain(world, "BetTxt", create.transform(), {0, 60}, {700, 100}, 60);
  menu.betTxt->SetColor(kGold);
  menu.shareCodeBtn =
      &Action(world, "ShareCode", create.transform(), "online.share_code", {0, -120}, {560, 150}, kGo);

  engine::GameObject& join = SceneKit::Panel(world, "JoinRelayPanel", tab.transform(), {1242, 1000});
  menu.joinRelayPanel = &join;
  Caption(world, "EnterCaption", join.transform(), "online.enter_code", {0, 420});
  engine::GameObject& field =
      Box(world, "LobbyIdInput", join.transform(), {700, 180}, {0, 230}, engine::Color::white());
  auto& input = field.AddComponent<engine::InputField>();
  // No character limit: it would cut a pasted "code: ABC234" before the filter finds the code.
  engine::Label& typed = Plain(world, "Text", field.transform(), {}, {660, 160}, 110);
  typed.SetColor({0.1f, 0.1f, 0.2f, 1});
  typed.SetBold(true);
  input.textComponent = &typed;
  menu.lobbyIdInput = &input;
  menu.joinRelayBtn =
      &Action(world, "JoinRelayBtn", join.transform(), "online.join", {0, 20}, {460, 150}, kGo);

  menu.cancelButton =
      &Action(world, "CancelButton", tab.transform(), "online.cancel", {0, -700}, {460, 140}, kStop);
  return menu;
}

engine::Image& TabButton(engine::World& world, const char* name, engine::Transform& screen, const char* key,
                         float x, TabsManager& tabs, int index) {
  engine::Button& button = Action(world, name, screen, key, {x, 1000}, {400, 130}, kCard);
  const engine::Ref<TabsManager> switcher(&tabs);
  button.onClick.AddListener([switcher, index] {
    shell::SceneServices::LightHaptic();
    if (switcher) switcher->SwitchToTab(index);
  });
  return *button.GetComponent<engine::Image>();
}

// Leaving without playing: any room is closed, the screen hides, the money room comes back.
void BackButton(engine::World& world, engine::Transform& screen, WithFriendMenu& friendTab) {
  engine::Button& back = Action(world, "BackButton", screen, "online.back", {-420, 1200}, {300, 120}, kStop);
  const engine::Ref<WithFriendMenu> tab(&friendTab);
  const engine::Ref<engine::GameObject> hud(&screen.gameObject());
  back.onClick.AddListener([tab, hud] {
    if (tab && tab->_lobbyCreated) tab->OnCancelClicked();
    if (MatchmakingManager::Instance) MatchmakingManager::Instance->CancelMatchmaking();
    if (hud) hud->SetActive(false);
    if (shell::GameSystem::Agent && shell::GameSystem::Agent->MoneyRoomMgr) {
      shell::GameSystem::Agent->MoneyRoomMgr->gameObject().SetActive(true);
      shell::GameSystem::Agent->MoneyRoomMgr->ReInit();
    }
  });
}

StartOnlineBtn& DressOnlineButton(engine::World& world, engine::GameObject& button, engine::GameObject& hud) {
  auto& start = button.AddComponent<StartOnlineBtn>();
  start.thisButton = button.GetComponent<engine::Button>();
  start.matchMakingHud = &hud;
  const engine::Vector2 size = Rect(button).sizeDelta();
  // The caption takes the upper half; the lock or the rating the lower.
  if (engine::Transform* caption = button.transform().Find("Label")) {
    Rect(caption->gameObject()).SetSizeDelta({size.x - 40, size.y * 0.45f});
    Rect(caption->gameObject()).SetAnchoredPosition({0, size.y * 0.18f});
  }
  engine::GameObject& locked = SceneKit::Panel(world, "Locked", button.transform(), size);
  start.lockedPart = &locked;
  start.unlockText =
      &Plain(world, "UnlockText", locked.transform(), {0, -size.y * 0.25f}, {size.x - 30, size.y * 0.3f}, 34);
  engine::GameObject& unlocked = SceneKit::Panel(world, "Unlocked", button.transform(), size);
  start.unlockedPart = &unlocked;
  start.ratingName = &Plain(world, "RatingName", unlocked.transform(), {0, -size.y * 0.25f},
                            {size.x - 30, size.y * 0.3f}, 34);
  start.ratingName->SetColor(kGold);
  engine::GameObject& streak =
      Box(world, "Streak", button.transform(), {110, 70}, {size.x / 2 - 20, size.y / 2 - 10}, kStop);
  start.streak = &streak;
  start.streakCountText = &Plain(world, "StreakCount", streak.transform(), {}, {100, 60}, 40);
  engine::GameObject& shine =
      Box(world, "Shine", button.transform(), {size.x, 8}, {0, size.y / 2 - 4}, kGold);
  start.shineEffect = &shine;
  return start;
}

}  // namespace

OnlineMenusScene::Built OnlineMenusScene::Build(engine::World& world, MatchmakingUI& ui,
                                                engine::GameObject& moneyRoomOnlineButton) {
  engine::Transform& screen = ui.transform();
  // Wider and taller than the canvas, so no corner of the screen behind shows.
  engine::Image& backdrop = SceneKit::Picture(world, "Backdrop", screen, {1600, 3200});
  backdrop.SetColor(kBackdrop);
  backdrop.transform().SetSiblingIndex(0);
  auto& tabs = screen.gameObject().AddComponent<TabsManager>();
  OnlineMenu& publicTab = PublicTab(world, screen);
  WithFriendMenu& friendTab = FriendTabOf(world, screen, ui);
  friendTab.acceptBetMenu = &StakePopup(world, screen);
  friendTab.stateHud = &StatePopup(world, screen);
  tabs.tabs = {&publicTab, &friendTab};
  tabs.tabButtons = {&TabButton(world, "OnlineTab", screen, "online.tab_online", -220, tabs, 0),
                     &TabButton(world, "FriendTab", screen, "online.tab_friend", 220, tabs, 1)};
  BackButton(world, screen, friendTab);
  ui.updateWindow = &UpdateWindowTemplate(world, screen);
  publicTab.Init();
  friendTab.Init();

  // The state popup follows what matchmaking shows.
  const engine::Ref<StateHud> hud = friendTab.stateHud;
  ui.OnHudChanged.Subscribe([hud](MatchmakingUI::HudState state) {
    if (!hud) return;
    switch (state) {
      case MatchmakingUI::HudState::Hidden:
        hud->Hide();
        break;
      case MatchmakingUI::HudState::Connecting:
        hud->ShowState(StateHud::State::Connecting);
        break;
      case MatchmakingUI::HudState::Ready:
        hud->ShowState(StateHud::State::Ready);
        break;
      case MatchmakingUI::HudState::Error:
        hud->ShowState(StateHud::State::Error);
        break;
    }
  });
  // The public tab is the one shown first.
  tabs.SwitchToTab(0);
  return {tabs, friendTab, DressOnlineButton(world, moneyRoomOnlineButton, screen.gameObject())};
}

}  // namespace online
