/*
 * Fills a debug page with rows that change saved values or open parts of the game for testing.
 * SetupScreen and its two helpers add the rows, and each row's callback leads to a small handler.
 * Handlers for saved values check the typed text, write to the store that holds the value and, in
 * several cases, refresh the page so its rows read the store again. Handlers for game screens look
 * up a running manager or build a trial object, and do nothing or log a warning when what they
 * need is absent. The level and the merge mode take effect at the next start.
 */
#include "scene/GameProgressCustomDebugger.h"

#include "board/build/BoardDebug.h"
#include "economy/moneyroom/MoneyRoomMgr.h"
#include "economy/piggybank/PiggyBankManager.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "match/BotPlayer.h"
#include "match/GameSimulator.h"
#include "match/TwoPlayersGameMgr.h"
#include "match/minigames/FingerGestureController.h"
#include "match/minigames/NewPlayer.h"
#include "match/minigames/SpinnerGameMgr.h"
#include "match/minigames/WinV2Mgr.h"
#include "match/slaps/FinishHimDebug.h"
#include "online/MatchmakingManager.h"
#include "platform/DebugScreen.h"
#include "platform/WidgetUtility.h"
#include "progression/DailyRewardEvent.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/RingPlaceholder.h"
#include "progression/daily/DailyRewardMgr.h"
#include "progression/hand/NewRingsBarMgr.h"
#include "progression/pregame/PreGameBoosterMgr.h"
#include "scene/GameSystemRoot.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/debug/DebugInput.h"
#include "shell/quality/DebugVisual.h"
#include "shell/saved/CloudSaveIOS.h"
#include "shell/saved/PlayerPrefsX.h"
#include "shell/saved/Stores.h"
#include "shell/style/UiStyle.h"

namespace scene {
namespace {

using shell::CloudSaveIOS;
using shell::DebugInput;
using shell::DebugVisual;
using shell::GameSystem;
using shell::PlayerPrefsX;
using shell::Prefs;
using shell::Secure;

using platform::debugger::Screen;
using platform::debugger::WidgetUtility;

// Coins are kept in the secure store and not with the other preferences. A failed read gives an
// empty input field.
std::string SavedCoins() {
  const auto coins = Secure().Get(GameProgressCustomDebugger::CURRENT_COINS_KEY);
  return coins.ok() ? coins.value() : std::string{};
}

// Searches inactive objects too, so a switched-off DebugVisual can still be reached; when none is
// found the tick has no effect.
void WithDebugVisual(const std::function<void(DebugVisual&)>& action) {
  if (DebugVisual* visual = engine::World::Current()->FindObjectOfType<DebugVisual>(true)) action(*visual);
}

// The pointer to member picks which flag to write, so one helper serves the three checkboxes for
// the video team. Without a scene root the tick is dropped.
void SetRootFlag(bool GameSystem::*flag, bool value) {
  if (GameSystem::Agent) GameSystem::Agent->*flag = value;
}

}  // namespace

// Rows appear in the order they are added. Where a row has a second lambda, it reads the current
// value when the page asks for it, so nothing is cached here. Many callbacks capture this, so the
// debugger has to outlive the page's rows.
void GameProgressCustomDebugger::SetupScreen(Screen& screen) {
  screen.Label("Game Progress");
  screen.ButtonWithInput(
      "Update the level", "New level", [this](const std::string& t) { SetNewLevel(t); },
      [] { return std::to_string(Prefs().GetInt(CURRENT_LEVEL_KEY, 1)); });

  screen.Label("Chess Collection");
  screen.ButtonWithInput(
      "Set Chess (15 digits from 0 to 5)", "Chess", [this](const std::string& t) { SetChess(t); },
      [] { return Prefs().GetString(CURRENT_CHESS_POSITIONS, "000000000000000"); });
  // The text comes from a lambda and not from a fixed string, so a result stored by SetChess shows
  // at the next refresh.
  screen.Label(
      "", [this] { return _chessError; }, true);
  screen.Button("Randomize Chess", [this] { RandomizeChess(); });
  screen.CheckboxButton("Merge mode (from the next start)", [](bool ticked) { SetMergeMode(ticked); });
  screen.Button("Pre-game boosters", [] { OpenPreGameBoosters(); });

  screen.Label("Daily Progress");
  screen.ButtonWithInput(
      "Add progress", "New level", [this](const std::string& t) { SetProgress(t); },
      [] { return std::to_string(Prefs().GetInt(DAILY_PROGRESS, 0)); });
  WidgetUtility::CreateSpace(20, screen);

  screen.Label("In-game Currency");
  screen.ButtonWithInput(
      "Set money amount", "New amount", [this](const std::string& t) { SetMoney(t); },
      [] { return std::to_string(PlayerPrefsX::GetLong(CURRENT_MONEY_KEY, 0)); });
  screen.ButtonWithInput(
      "Set coins amount", "New amount", [this](const std::string& t) { SetCoins(t); }, SavedCoins);
  WidgetUtility::CreateSpace(20, screen);

  screen.Button("Run game simulator", [] { RunGameSimulator(); });
  screen.ButtonWithInput("Finish him", "level", [](const std::string& t) { OpenFinishHim(t); }, {});
  screen.ButtonWithInput("Spin for the first move", "winner 0-2",
                         [](const std::string& t) { SpinForFirstMove(t); }, {});
  screen.ButtonWithInput("Tax bar", "winnings", [](const std::string& t) { OpenTaxBar(t); }, {});
  screen.ButtonWithInput("Finger sign", "0-2", [](const std::string& t) { ShowFingerSign(t); }, {});
  screen.Button("Prototype seat", [] { OpenPrototypeSeat(); });
  screen.Button("Slap the bot", [] { SlapTheBot(); });
  screen.Button("Hand screen with a won ring", [] { OpenHandScreen(); });
  screen.Button("Clear all", [this] { ClearAll(); });
  screen.Button("Refresh", [this] { Refresh(); });
  WidgetUtility::CreateSpace(50, screen);

  screen.Label("Advert video team");
  screen.Label("Green Screen Settings");
  // The caption says disabled while the flag says enabled, so the tick is inverted: ticked stores
  // false in EnableGreenScreen.
  screen.CheckboxButton("Green Screen Disabled",
                        [](bool ticked) { SetRootFlag(&GameSystem::EnableGreenScreen, !ticked); });
  screen.CheckboxButton("Table Enabled", [](bool ticked) { SetRootFlag(&GameSystem::TableEnabled, ticked); });
  WidgetUtility::CreateSpace(20, screen);
  screen.Label("UI Settings");
  screen.CheckboxButton("UI Enabled", [](bool ticked) { SetRootFlag(&GameSystem::UiEnabled, ticked); });

  screen.Label("Meta");
  screen.ButtonWithInput(
      "Set meta level", "New amount", [this](const std::string& t) { SetMetaLevel(t); },
      [] { return std::to_string(Prefs().GetInt(CURRENT_LEVEL_INDEX_KEY, 0)); });
  screen.ButtonWithInput(
      "Set progress 0-100", "New amount", [this](const std::string& t) { SetMetaLevelProgress(t); },
      [] { return engine::NumberFormat::ToString(Prefs().GetFloat(PROGRESS_KEY, 0)); });

  screen.Label("Piggy Bank");
  // Ticked by default: the piggy bank's cheat buttons stay away until a tester unticks it.
  screen.Toggle(
      "Piggy Bank Debug Disabled", true, [this](bool ticked) { PiggyBankDebugDisabled(ticked); },
      [] {
        return !economy::PiggyBankManager::Instance || !economy::PiggyBankManager::Instance->AreCheatsEnabled;
      });
  WidgetUtility::CreateSpace(20, screen);

  screen.Label("Online");
  screen.Button("EnableDebug", [this] { EnableOnlineDebug(); });
  WidgetUtility::CreateSpace(20, screen);

  AddVisualDebug(screen);
  // Keeps the page by reference, so _refresh must not be called once that page is gone.
  _refresh = [&screen] { screen.RefreshWidgets(); };

  screen.Label("Board");
  // OpenBoard gets the text unparsed and returns the message for the label below; the refresh is
  // what makes that label show it.
  screen.ButtonWithInput(
      "Open a board", "Level",
      [this](const std::string& t) {
        _boardError = board::BoardDebug::OpenBoard(t);
        Refresh();
      },
      [] { return std::string("1"); });
  screen.Label(
      "", [this] { return _boardError; }, true);

  // Last, so the rows above keep their places.
  screen.Label("Daily Rewards");
  screen.Button("Open daily rewards", [] { OpenDailyRewards(); });
  AddRingStoreDebug(screen);
}

// The store row opens a screen, while the piece row changes a count; 3 is the first id its caption
// allows, so it is offered as the default.
void GameProgressCustomDebugger::AddRingStoreDebug(Screen& screen) {
  screen.Label("Ring Store");
  screen.Button("Open the ring store", [] { OpenRingStore(); });
  screen.ButtonWithInput(
      "Count a collectible ring piece", "Ring id 3-8", [](const std::string& t) { CountCollectiblePiece(t); },
      [] { return std::string("3"); });
}

// Each row passes its tick to one setter of DebugVisual. The inner lambda copies the value, and it
// runs at once, inside WithDebugVisual.
void GameProgressCustomDebugger::AddVisualDebug(Screen& screen) {
  screen.Label("Visual Debug (NewVisual)");
  screen.CheckboxButton("New Game Place",
                        [](bool v) { WithDebugVisual([v](DebugVisual& d) { d.SetNewGamePlace(v); }); });
  screen.CheckboxButton("Game Table",
                        [](bool v) { WithDebugVisual([v](DebugVisual& d) { d.SetGameTable(v); }); });
  screen.CheckboxButton("Centers", [](bool v) { WithDebugVisual([v](DebugVisual& d) { d.SetCenters(v); }); });
  screen.CheckboxButton("Nodes", [](bool v) { WithDebugVisual([v](DebugVisual& d) { d.SetNodes(v); }); });
  screen.CheckboxButton("Lines / Ropes",
                        [](bool v) { WithDebugVisual([v](DebugVisual& d) { d.SetLines(v); }); });
  screen.CheckboxButton("New Light",
                        [](bool v) { WithDebugVisual([v](DebugVisual& d) { d.SetNewLight(v); }); });
}

// A number is stored, saved to disk and followed by a quit; text that is no integer leaves the
// saved level alone and only sets the error. The save has to come before the quit, or the new
// level could be lost with the process.
void GameProgressCustomDebugger::SetNewLevel(const std::string& text) {
  if (const auto level = DebugInput::ParseInt(text)) {
    // Saved values: the store takes every write and reports a failed save to the player itself.
    Prefs().SetInt(CURRENT_LEVEL_KEY, *level).IgnoreError();
    _newLevelError.clear();
    // The level is read at the next start: make it durable before quitting.
    Prefs().Save().IgnoreError();
    // The quit function is optional: without one the level is still saved and the page goes on to
    // refresh.
    if (QuitApplication) QuitApplication();
  } else {
    _newLevelError = DebugInput::NotAnInteger;
  }
  Refresh();
}

void GameProgressCustomDebugger::SetChess(const std::string& text) {
  // CheckChess returns a message for good and for bad input alike, so the text is stored only when
  // that message is ChessSet. The message is kept either way and shown under the row.
  _chessError = DebugInput::CheckChess(text);
  if (_chessError == DebugInput::ChessSet) Prefs().SetString(CURRENT_CHESS_POSITIONS, text).IgnoreError();
  Refresh();
}

void GameProgressCustomDebugger::RandomizeChess() {
  std::string digits;
  // Builds the fifteen digits one by one by adding the random number to the character 0, so a 3
  // becomes the character 3. The bound 6 has to be exclusive for the digits to stay within the 0
  // to 5 the loadout uses.
  for (int i = 0; i < 15; ++i) digits += static_cast<char>('0' + engine::Random::Range(0, 6));
  Prefs().SetString(CURRENT_CHESS_POSITIONS, digits).IgnoreError();
  Refresh();
}

// Reports the same amount to each of the eleven listed reward types, so one entry moves a daily
// task of any of these kinds. With 5 typed, each type receives an update of 5. A new reward type
// has to be added to this list to be reached from here.
void GameProgressCustomDebugger::SetProgress(const std::string& text) {
  using enum progression::DailyRewardItemToPassType;
  if (const auto amount = DebugInput::ParseInt(text)) {
    for (const auto type : {AnyRing, Level, Money, BrowseRing, Chess, MegaRing, SilverRing, GoldRing,
                            DiamondRing, DoubleDiamondRing, TrippleDiamondRing}) {
      progression::DailyRewardEvent::UpdateReward(type, *amount);
    }
    _newLevelError.clear();
  } else {
    _newLevelError = DebugInput::NotAnInteger;
  }
  Refresh();
}

// Parsed as a long because the balance is stored as one. Bad text writes nothing, and the refresh
// puts the stored amount back on the row.
void GameProgressCustomDebugger::SetMoney(const std::string& text) {
  if (const auto money = DebugInput::ParseLong(text)) PlayerPrefsX::SetLong(CURRENT_MONEY_KEY, *money);
  Refresh();
}

// Unlike money, coins are parsed as an int and written through CloudSaveIOS, under the same key
// that SavedCoins reads from the secure store.
void GameProgressCustomDebugger::SetCoins(const std::string& text) {
  if (const auto coins = DebugInput::ParseInt(text))
    CloudSaveIOS::CloudWriteInt(CURRENT_COINS_KEY, *coins).IgnoreError();  // logged there
  Refresh();
}

// Coins need their own delete, because DeleteAll clears only the ordinary preferences. The ring
// spots are reset first, so anything a reset writes to those preferences is wiped with the rest.
// Inactive spots are included, and the final save makes the wipe durable.
void GameProgressCustomDebugger::ClearAll() {
  Secure().Delete(CURRENT_COINS_KEY).IgnoreError();  // reported by the store
  for (progression::RingPlaceholder* spot :
       engine::World::Current()->FindObjectsOfType<progression::RingPlaceholder>(true)) {
    spot->ResetHolder();
  }
  Prefs().DeleteAll();
  Prefs().Save().IgnoreError();
}

// Only a whole number is stored; other text leaves the saved index as it was.
void GameProgressCustomDebugger::SetMetaLevel(const std::string& text) {
  if (const auto index = DebugInput::ParseInt(text))
    Prefs().SetInt(CURRENT_LEVEL_INDEX_KEY, *index).IgnoreError();
}

// MetaProgress both checks the text and gives the number to store; when it returns nothing the
// saved progress stays.
void GameProgressCustomDebugger::SetMetaLevelProgress(const std::string& text) {
  if (const auto progress = DebugInput::MetaProgress(text))
    Prefs().SetFloat(PROGRESS_KEY, *progress).IgnoreError();
}

void GameProgressCustomDebugger::EnableOnlineDebug() {
  if (online::MatchmakingManager::Instance) online::MatchmakingManager::Instance->EnableDebug();
}

void GameProgressCustomDebugger::LavaDebugDisabled(bool flag) {
  using progression::LavaChallenge::LavaChallengeMgr;
  if (LavaChallengeMgr::Agent) LavaChallengeMgr::Agent->ShowDebug(flag);
}

void GameProgressCustomDebugger::OpenDailyRewards() {
  using progression::DailyReward::DailyRewardMgr;
  DailyRewardMgr* daily = DailyRewardMgr::Agent;
  if (!daily) return;  // the money room sets it up when it is first shown
  daily->Show();
}

// The parameter has the sense of the row's tick: true switches the cheats off and false switches
// them on.
void GameProgressCustomDebugger::PiggyBankDebugDisabled(bool flag) {
  if (economy::PiggyBankManager::Instance) economy::PiggyBankManager::Instance->AreCheatsEnabled = !flag;
}

// The first press creates an object with the simulator on it; RunSimulations is called from here
// only when one is already in the scene.
void GameProgressCustomDebugger::RunGameSimulator() {
  engine::World* world = engine::World::Current();
  if (!world) return;
  // One simulator at a time: a second press restarts the running one.
  if (auto* running = world->FindObjectOfType<match::GameSimulator>()) {
    running->RunSimulations();
    return;
  }
  world->CreateObject("GameSimulator").AddComponent<match::GameSimulator>();
}

namespace {

// Finds the canvas by its object name, so renaming that object would make the callers return
// without opening anything. A null result means there is none.
engine::Transform* GameCanvas(engine::World& world) {
  engine::GameObject* canvas = world.Find("Canvas");
  return canvas ? &canvas->transform() : nullptr;
}

// One of each at a time: a second press reuses the one on the scene.
template <class T>
T& Existing(engine::World& world, const std::function<T&()>& build) {
  // Build is called only when the search finds nothing. The search does not ask for inactive
  // objects, unlike the one in OpenTaxBar.
  if (T* running = world.FindObjectOfType<T>()) return *running;
  return build();
}

// A tax bar to try: its payout only goes to the log, and its finish button closes it.
match::WinV2Mgr& BuildTaxBarTry(engine::World& world, engine::Transform& canvas) {
  // Builds the real tax bar and replaces its surroundings: the button only closes the screen, and
  // the payout callback only logs. Trying it therefore leaves the player's balance alone.
  match::WinV2Mgr& bar = match::WinV2Mgr::Build(world, canvas);
  engine::Button& finish = shell::Styled(
      shell::SceneKit::Button(world, "FinishButton", bar.transform(), "FINISH", {0, -1050}, {500, 150}),
      shell::UiStyle::Proceed);
  // The listener keeps a Ref and not the bar itself, so a click after the screen is destroyed does
  // nothing.
  const engine::Ref<engine::GameObject> screen(&bar.gameObject());
  finish.onClick.AddListener([screen] {
    if (screen) screen->SetActive(false);
  });
  // The button is handed over switched off, and the bar reaches it through FinishButton.
  finish.gameObject().SetActive(false);
  bar.FinishButton = &finish.gameObject();
  bar.payout = [](std::int64_t amount) {
    engine::Log::Info("tax bar: " + std::to_string(amount) + " after tax (not booked)", "Debug");
  };
  return bar;
}

}  // namespace

// Empty or unreadable text counts as level 1, so the button also works with nothing typed.
void GameProgressCustomDebugger::OpenFinishHim(const std::string& level) {
  engine::World* world = engine::World::Current();
  engine::Transform* canvas = world ? GameCanvas(*world) : nullptr;
  if (!canvas) return;
  match::FinishHimDebug::Open(*world, *canvas, DebugInput::ParseInt(level).value_or(1));
}

// Without a readable number the winner is 0. The callback only logs where the spinner stops, so no
// match is started by it.
void GameProgressCustomDebugger::SpinForFirstMove(const std::string& winner) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  auto& spinner = Existing<match::SpinnerGameMgr>(
      *world, [world]() -> match::SpinnerGameMgr& { return match::SpinnerGameMgr::Build(*world); });
  spinner.Run({}, DebugInput::ParseInt(winner).value_or(0),
              [](int id) { engine::Log::Info("the spinner points at " + std::to_string(id)); });
}

void GameProgressCustomDebugger::OpenTaxBar(const std::string& score) {
  engine::World* world = engine::World::Current();
  engine::Transform* canvas = world ? GameCanvas(*world) : nullptr;
  if (!canvas) return;
  // The one try screen, shown or closed by its finish button.
  match::WinV2Mgr* bar = world->FindObjectOfType<match::WinV2Mgr>(true);
  // The search above includes inactive objects because closing the bar only switches it off.
  // Without that, each press after a close would build another bar. Init then runs on the old or
  // new one, with 1000 as the winnings when the text is no integer.
  if (!bar) bar = &BuildTaxBarTry(*world, *canvas);
  bar->Init(DebugInput::ParseInt(score).value_or(1000));
}

// Reuses the gesture controller on the scene or builds one, then shows the sign; unreadable text
// shows sign 0.
void GameProgressCustomDebugger::ShowFingerSign(const std::string& sign) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  auto& fingers = Existing<match::FingerGestureController>(
      *world,
      [world]() -> match::FingerGestureController& { return match::FingerGestureController::Build(*world); });
  fingers.ShowSign(DebugInput::ParseInt(sign).value_or(0));
}

void GameProgressCustomDebugger::SlapTheBot() {
  // The cast gives null both when no match is running and when the running one is of another type,
  // so one test covers both along with a missing player.
  auto* match = dynamic_cast<match::TwoPlayersGameMgr*>(match::GameMgr::Agent);
  if (!match || !match->MainPlayer || !match->BotPlayer) {
    engine::Log::Warning("no bot match to slap in", "Debug");
    return;
  }
  // A slap takes the hand's and the camera's rest pose when it starts: a press
  // during one would take the stretched hand and turned camera as the rest.
  static engine::RoutineHandle running;
  // The handle is static, so it is remembered between presses and shared by any debugger instance.
  if (running.running()) {
    engine::Log::Info("the bot is being slapped already", "Debug");
    return;
  }
  match::Player& player = *match->MainPlayer;
  // The routine runs on the player who slaps, not on this debugger. The empty lambda is the
  // callback the slap asks for; nothing has to follow here.
  running = player.StartRoutine(player.SlapOpponent(*match->BotPlayer, [] {}));
}

void GameProgressCustomDebugger::OpenPrototypeSeat() {
  engine::World* world = engine::World::Current();
  if (!world) return;
  Existing<match::NewPlayer>(*world,
                             [world]() -> match::NewPlayer& { return match::NewPlayer::Build(*world); });
}

// GameLoader reads this key during boot and treats anything but 0 as merge mode, so 1 and 0 are
// the values to store. The save follows at once, because the value matters only after a restart.
void GameProgressCustomDebugger::SetMergeMode(bool on) {
  // The piece pools read the mode once, at start-up: the switch waits for the next one.
  // Saved values: the store takes every write and reports a failed save to the player itself.
  Prefs().SetInt(GameSystem::MergeModeSwitchKey, on ? 1 : 0).IgnoreError();
  Prefs().Save().IgnoreError();
  engine::Log::Info(
      std::string("the loadout starts in the ") + (on ? "merge" : "puzzle") + " mode from the next start",
      "Debug");
}

void GameProgressCustomDebugger::OpenHandScreen() {
  // A missing root, or one of another type, gives null here and ends in the warning below. The
  // tests run from left to right, so OpenHandScreen(1) is called only when the money room exists
  // and is active. Its own refusal leads to the same warning.
  auto* root = dynamic_cast<GameSystemRoot*>(GameSystem::Agent);
  // Only from the money room: a running match keeps its own screens.
  if (!root || !root->MoneyRoomMgr || !root->MoneyRoomMgr->gameObject().activeSelf() ||
      !root->OpenHandScreen(1))
    engine::Log::Warning("the hand screen opens from the money room", "Debug");
}

// The store belongs to the hand screen, so that screen is opened first unless it is already shown.
// Without a hand manager the press does nothing.
void GameProgressCustomDebugger::OpenRingStore() {
  progression::HandCustomizationMgr* hand = progression::HandCustomizationMgr::Agent;
  if (!hand) return;
  if (!hand->IsShown()) OpenHandScreen();
  hand->OpenStore();
}

// Inc does the counting inside the condition and stands last, after the manager, the bar and the
// parsed id are known to exist. One warning covers each way to fail, from unreadable text to an id
// that Inc refuses.
void GameProgressCustomDebugger::CountCollectiblePiece(const std::string& ringId) {
  progression::HandCustomizationMgr* hand = progression::HandCustomizationMgr::Agent;
  const auto id = DebugInput::ParseInt(ringId);
  if (!hand || !hand->NewRingsBarMgr || !id || !hand->NewRingsBarMgr->Inc(*id))
    engine::Log::Warning("no collectible ring " + ringId + " to count (ids 3-8)", "Debug");
}

void GameProgressCustomDebugger::OpenPreGameBoosters() {
  progression::PreGameBoosterMgr* boosters = progression::PreGameBoosterMgr::Agent.Get();
  if (!boosters) {
    engine::Log::Warning("no pre-game booster screen in the scene", "Debug");
    return;
  }
  // The callback runs when the screen reports the chosen boosters, and only logs them. Picking the
  // first two gives [X2Score, LongRope], and picking none gives empty brackets.
  boosters->Show([](const std::vector<progression::PreGameBoosterType>& picked) {
    // Indexed by the enum's number, so the names must keep the order of PreGameBoosterType. A new
    // booster type needs a name here, or the lookup would read past the end of the array.
    static constexpr const char* Names[] = {"X2Score", "LongRope", "NewBooster"};
    std::string list;
    for (const auto type : picked)
      list += (list.empty() ? "" : ", ") + std::string(Names[static_cast<int>(type)]);
    engine::Log::Info("pre-game boosters picked: [" + list + "]", "Debug");
  });
}

}  // namespace scene
