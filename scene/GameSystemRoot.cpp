/*
 * Brings the scene up and then runs its matches. Start launches a coroutine that walks RunStep
 * through its cases, and the last case hands over to the character choice, whose callback opens
 * the money room. From there InitGame and RetryGame copy a template manager into _currentGameMgr,
 * and FinishGame passes on that copy's results before destroying it. The match methods share
 * _currentGameMgr, and an empty one means there is no match to act on.
 */
#include "scene/GameSystemRoot.h"

#include <algorithm>

#include "board/ChessPool.h"
#include "economy/CoinMgr.h"
#include "economy/lives/LivesMgr.h"
#include "economy/moneyroom/MoneyRoomMgr.h"
#include "economy/store/PurchaseService.h"
#include "economy/store/ShopMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "match/GameMgr.h"
#include "match/MoneyMgr.h"
#include "match/ScoreMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "match/UnfinishedMatch.h"
#include "online/MatchmakingManager.h"
#include "progression/AchievementMgr.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/CharacterSelectionMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/MetaWorldMgr.h"
#include "progression/liveops/TessivarGameplay.h"
#include "progression/meta/MetaScreen.h"
#include "progression/newitems/NewItemsFillerBarMgr.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "scene/NavBarManager.h"
#include "shell/SceneServices.h"
#include "shell/pools/VfxPool.h"
#include "shell/saved/Stores.h"

namespace scene {

using shell::GameType;
using shell::Prefs;
using shell::SceneServices;

// The wipe comes before the lines that follow it, so that nothing they store in the preferences is
// erased along with the old data.
void GameSystemRoot::Awake() {
  Agent = this;
  if (IsCleanRun) Prefs().DeleteAll();  // the secure store is left alone
  IncreasePlayedGameCount();
  engine::Tweens::SetCapacity(500, 125);
}

void GameSystemRoot::Start() { StartRoutine(InitCoroutine()); }

// Applied each frame, so a change to ShowCursor shows at the next update without anyone having to
// announce it.
void GameSystemRoot::Update() { SceneServices::SetCursorVisible(ShowCursor); }

// The comparison keeps a root that is destroyed late from clearing an Agent that already points to
// another root.
void GameSystemRoot::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

// Step 0 runs without a wait and each later step waits for a frame first, so seven steps take six
// waits and the start-up work is spread over several frames.
engine::Routine GameSystemRoot::InitCoroutine() {
  for (int step = 0; step < 7; ++step) {
    if (step > 0) co_await engine::NextFrame();
    RunStep(step);
  }
}

void GameSystemRoot::RunStep(int step) {
  // Stamped before the work, so the frame is recorded even for a step that does not get to its
  // end. step must lie within 0 to 6, the bounds of _stepFrames.
  _stepFrames[static_cast<std::size_t>(step)] = engine::Time::frameCount();
  switch (step) {
    case 0:
      ScoreMgr->Init();
      MoneyRoomMgr->SetDefaultValues();
      // The defaults hide the online button; it is the way into online play, so it shows.
      if (MoneyRoomMgr->startOnlineButton) MoneyRoomMgr->startOnlineButton->SetActive(true);
      SceneServices::InitWallet(*this);
      break;
    case 1:
      PurchaseService->Init();
      NavBarManager->Init();
      ChessPool->Init();
      break;
    case 2:
      CoinMgr->Init();
      LivesMgr->Init();
      GoldStreakMgr->Init();
      BoosterStreakMgr->Init();
      // A match the last run did not live to finish costs what quitting it would.
      match::UnfinishedMatch::SettleAtStart();
      break;
    case 3:
      _currentGameMgr = {};
      // This manager serves as a template: it stays off, and StartGameMgr switches on the copies
      // made from it.
      TwoPlayersGameMgrBase->gameObject().SetActive(false);
      MoneyRoomMgr->gameObject().SetActive(false);
      ShopMgr->Init();
      SceneServices::InitVisual(*this);
      break;
    case 4:
      // The managers tested for null in these steps may be absent from a scene; those called
      // without a test must be set before the start begins.
      if (VfxPool) VfxPool->Init();
      chessUpgradeMgr->Init();
      AvatarSelectMgr->Init();
      // Its players wear the profile's pictures; a reward found waiting is paid into the wallet.
      if (LavaChallengeMgr) LavaChallengeMgr->Init();
      break;
    case 5:
      MatchmakingManager->Init();
      // With the switch off the world manager is left without its Init here;
      // MetaWorldDebugger::SetNewMeta makes the call if the switch is turned on later.
      if (IsNewMetaEnabled && MetaWorldMgr) MetaWorldMgr->Init();
      AchievementMgr->Init();
      if (auto* liveOps = progression::Tessivar::TessivarGameplay::Instance) liveOps->Init();
      SceneServices::InitNewVisual(*this, IsNewVisualEnabled, IsGrayVisualEnabled);
      break;
    case 6:
      SceneServices::InitSettingsAndSound(*this);
      InitPreGame();
      break;
    default:
      break;
  }
}

// The money room stays hidden until the character manager calls back. The callback holds a plain
// this, so the root has to be alive when the choice is made.
void GameSystemRoot::InitPreGame() {
  MoneyRoomMgr->gameObject().SetActive(false);
  CharacterSelectionMgr->gameObject().SetActive(true);
  CharacterSelectionMgr->Init([this] { OnCharacterSelected(); });
}

// The hand manager gets its Init here and not in RunStep, so it is not ready until a character has
// been chosen.
void GameSystemRoot::OnCharacterSelected() {
  HandCustomizationMgr->Init();
  MoneyRoomMgr->gameObject().SetActive(true);
  MoneyRoomMgr->Init({});
}

// Clears the reference together with the object, so the tests of _currentGameMgr elsewhere see no
// match from this point on. Without a match it does nothing, which lets RetryGame call it
// untested.
void GameSystemRoot::DestroyCurrentGameMgr() {
  if (!_currentGameMgr) return;
  engine::Destroy(_currentGameMgr->gameObject());
  _currentGameMgr = {};
}

// Each match runs on a fresh copy under the root, so nothing one match changes in its own manager
// carries over to the template. The private flag is set before the copy is switched on and
// initialised, so code run by either step can already read it.
void GameSystemRoot::StartGameMgr(const engine::Ref<match::GameMgr>& templateMgr, bool isPrivate) {
  engine::GameObject& copy = world().Instantiate(templateMgr->gameObject(), &transform());
  _currentGameMgr = copy.GetComponent<match::GameMgr>();
  _currentGameMgr->IsPrivateGame = isPrivate;
  copy.SetActive(true);
  _currentGameMgr->Init();
}

// A manager can still be here from before, for example one that FinishChallenge switched off but
// kept. Tweens are killed before it is destroyed, so none goes on working on its objects.
void GameSystemRoot::InitGame(bool isPrivate) {
  MoneyRoomMgr->gameObject().SetActive(false);
  if (_currentGameMgr) {
    engine::Tweens::KillAll(false);
    DestroyCurrentGameMgr();
  }
  StartGameMgr(GameType == GameType::Default ? TwoPlayersGameMgrBase : OnlineMgr, isPrivate);
}

// The restart uses the TwoPlayersGameMgrBase template as a non-private game, whatever GameType
// says. IsGameIsRetry is set before the new manager's Init, so that Init can tell a retry from a
// first start.
void GameSystemRoot::RetryGame() {
  ChessPool->ReturnAll(true);
  engine::Tweens::KillAll(false);
  IsGameIsRetry = true;
  DestroyCurrentGameMgr();
  StartGameMgr(TwoPlayersGameMgrBase, false);
}

void GameSystemRoot::FinishGame() {
  // A second tap on finish, or finish after the match is already gone: the room is
  // rebuilding from the first tap, and killing its tweens would leave the navigation bar
  // blocked, so only what does not need the match is done.
  const bool hasMatch = static_cast<bool>(_currentGameMgr);
  if (hasMatch) {
    ChessPool->ReturnAll(true);
    engine::Tweens::KillAll(false);
  } else {
    engine::Log::Warning("FinishGame without a running match", "GameSystem");
  }
  // An online match drops its connection and goes straight back to the room, with no offer to the
  // meta and no hand screen. This branch runs without a match too, as neither call needs one.
  if (GameType != GameType::Default) {
    MatchmakingManager->KillConnection();
    ReInitMoneyRoom();
  } else if (hasMatch) {
    // Both the offer and the part count read _currentGameMgr, which is why the match is destroyed
    // at the very end. The room is reopened here only if the hand screen did not open, since that
    // screen returns to the room by itself.
    OfferWinningsToMeta();
    if (!OpenHandScreen(CompletedNewItemParts())) ReInitMoneyRoom();
  }
  if (!hasMatch) return;
  _currentGameMgr->gameObject().SetActive(false);
  DestroyCurrentGameMgr();
}

// On false nothing has been changed and the caller must open the room itself. On true the room is
// hidden until the screen's exit callback rebuilds it; that callback looks Agent up when it runs,
// so it reaches the root that is current then.
bool GameSystemRoot::OpenHandScreen(int parts) {
  if (!HandCustomizationMgr || !HandCustomizationMgr->CanShow(parts)) return false;
  if (MoneyRoomMgr) MoneyRoomMgr->gameObject().SetActive(false);
  HandCustomizationMgr->Show([] { Agent->ExitUnlockedContent(); });
  HandCustomizationMgr->Add(parts);
  return true;
}

// Needs a running match, which FinishGame checks first. The count is capped by the number of parts
// on the bar: curPart 4 with three fillerParts gives 3, and a match without a bar gives 0.
int GameSystemRoot::CompletedNewItemParts() const {
  const auto& bar = _currentGameMgr->NewItemsFillerBarMgr;
  if (!bar) return 0;
  return std::min(bar->curPart, static_cast<int>(bar->fillerParts.size()));
}

// A booked win with a lastPlayerScore of 500 offers 500. A match without a booked win, or a
// manager of another type, for which the cast gives null, offers 0; the call is made in those
// cases as well.
void GameSystemRoot::OfferWinningsToMeta() const {
  auto* meta = progression::MetaLevel::MetaScreen::Agent;
  if (!meta) return;
  const auto* bot = dynamic_cast<const match::TwoPlayersGameMgr*>(_currentGameMgr.Get());
  meta->OfferLastMatch(bot && bot->WinBooked() ? bot->lastPlayerScore : 0);
}

void GameSystemRoot::ReInitMoneyRoom() { MoneyRoomMgr->ReInit(); }

void GameSystemRoot::ExitLavaChallenge() {
  ReInitMoneyRoom();
  if (match::MoneyMgr::Agent) match::MoneyMgr::Agent->Init();
}

// The match is switched off but stays in _currentGameMgr, so a later FinishGame still finds it and
// a later InitGame removes it.
void GameSystemRoot::FinishChallenge() {
  if (_currentGameMgr) _currentGameMgr->gameObject().SetActive(false);
  ReInitMoneyRoom();
}

void GameSystemRoot::ExitUnlockedContent() { ReInitMoneyRoom(); }

}  // namespace scene
