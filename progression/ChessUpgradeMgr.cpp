/*
 * Runs the player's upgrade board: a saved loadout of chess pieces that is changed by buying and
 * merging in Merge mode, or by collecting puzzles from boxes in Puzzle mode. Chess holds the slot
 * values while the board is open and ChessPieces the pooled objects that show them; with the board
 * closed, Chess is empty and the saved text is the only copy. Changes reach the saved loadout
 * through Write before any long animation shows them. Init must run first, since it settles the
 * single Agent, migrates the saved text and wires the buttons, then ShowChessUpgrade and
 * HideChessMenu bracket each visit. Tutorial flags in Prefs decide which buttons, hints and input
 * are available at each step.
 */
#include "progression/ChessUpgradeMgr.h"

#include <algorithm>

#include "board/ChessPool.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "match/ScoreMgr.h"
#include "progression/AchievementMgr.h"
#include "progression/DailyRewardEvent.h"
#include "progression/cards/BuyBoxMgr.h"
#include "progression/cards/ChessUpgradeInput.h"
#include "progression/cards/CollectionMgr.h"
#include "progression/cards/EngineRandom.h"
#include "progression/cards/EnhancedTutorial.h"
#include "progression/cards/GiftBox.h"
#include "progression/cards/NewItemScreen.h"
#include "progression/cards/OpenBoxMenu.h"
#include "progression/rules/BoxPrice.h"
#include "progression/rules/ChessPopupTexts.h"
#include "progression/rules/ChessPrice.h"
#include "progression/rules/ChessValues.h"
#include "progression/rules/LoadoutMigration.h"
#include "progression/rules/LoadoutText.h"
#include "progression/rules/RevealSlot.h"
#include "shell/GameSystem.h"
#include "shell/NavBar.h"
#include "shell/NavBarEvents.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sound/Haptic.h"

namespace progression {
namespace {

constexpr const char* Tag = "ChessUpgradeMgr";

// Without a ScoreMgr the balance counts as 0, so callers need no null check of their own.
std::int64_t FreeCash() { return match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetFreeCash() : 0; }

// A key that was never written reads as 0, so an unseen tutorial counts as not passed.
bool Flag(const std::string& key) { return shell::Prefs().GetInt(key, 0) != 0; }

// With flush false the value only sits in the store until some later Save, which any loadout write
// also performs.
void SetFlag(const std::string& key, bool flush) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(key, 1).IgnoreError();
  if (flush) shell::Prefs().Save().IgnoreError();
}

void ShowNavBar(bool show) {
  if (shell::NavBar* bar = shell::NavBar::Instance()) bar->ShowNavBar(show);
}

// Absorbs unset references, so optional scene objects can be switched without a check at each
// call.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

bool IsOpen(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

constexpr const char* FirstChestKey = "firstchestformoney";

// "$" and the amount with the invariant culture's group separators.
std::string Money(std::int64_t amount) {
  // If the formatter fails, the plain digits are used: 12500 gives "$12,500" normally and "$12500"
  // as the fallback.
  return "$" + engine::NumberFormat::Format(amount, "N0", engine::Culture::Invariant())
                   .value_or(std::to_string(amount));
}

// Call this after the payout has been added, because the balance is read here and is reported as
// the balance after the transaction.
void ReportDuplicate(std::int64_t amount) {
  shell::ItemTransactionParameters record({shell::ItemNameType::Money, shell::ItemType::soft_currency},
                                          static_cast<double>(amount), shell::TransactionType::In);
  record.level = std::to_string(match::LevelMgr::Current());
  record.unitCost = 1.0;
  record.balance = static_cast<double>(FreeCash());
  record.placement = BoxPrice::DuplicatePlacement;
  record.currencyUsed = shell::CurrencyUsed::money;
  shell::QuenlooTavelle::OnItemTransaction(record);
}

}  // namespace

// Sets up the single manager and leaves its screen hidden. The order matters: the migration has to
// write the current mode's key before the loadout is read, and the three sub-screens get their
// Init only after the controls are wired.
void ChessUpgradeMgr::Init() {
  // A second instance destroys its own object and returns before touching the saved data; calling
  // Init again on the same instance goes through.
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  isNewSystem = Mode() == LoadoutMode::Merge;
  MigrateChessDataIfNeeded();
  const Loadout loadout = GetChessArray();
  if (std::any_of(loadout.begin(), loadout.end(), [](int v) { return v > 0; })) {
    // A player who already owns a stronger piece skips the first-run tutorials.
    shell::Prefs().SetInt(CollectionTutorialKey, 1).IgnoreError();
    // Both flags are set whatever the mode, so a later change of mode does not bring either
    // tutorial back for this player.
    shell::Prefs().SetInt(ClickToBuyTutorialKey, 1).IgnoreError();
    shell::Prefs().Save().IgnoreError();
  }
  SetUpControls();
  if (buyBoxMgr) buyBoxMgr->Init(*this);
  if (collectionMgr) collectionMgr->Init(*this);
  if (openBoxMenu) openBoxMenu->Init(*this);
  if (NeedTutorial() && Mode() == LoadoutMode::Puzzle) {
    // The first-run tutorial always starts from fifteen pawns and empty
    // puzzles; an unreadable text already reads as pawns and is kept.
    if (ReadSaved(LoadoutMode::Puzzle)) ResetChessArray();
    // The puzzles are cleared together with the loadout, and board input stays off until
    // ShowRearrangeTutorial turns it on, so the player can't move pieces before the tutorial
    // reaches that step.
    if (collectionMgr) collectionMgr->ResetAll();
    SetBoardInput(false);
  }
  CheckPrice();
  if (chessUpgradeScreen) chessUpgradeScreen->SetActive(false);
  SetActive(Visual, false);
}

// The state is kept in boardInputEnabled as well as in the input object, so it is recorded even
// when no input object is set.
void ChessUpgradeMgr::SetBoardInput(bool allow) {
  boardInputEnabled = allow;
  if (input) input->AllowInput = allow;
}

// The block is registered under this object's name, so the name must not change between blocking
// and unblocking or the bar would stay blocked.
void ChessUpgradeMgr::BlockNavBar(bool block) {
  if (block) {
    shell::NavBarEvents::BlockInput(gameObject().name());
  } else {
    shell::NavBarEvents::UnblockInput(gameObject().name());
  }
}

// The comparison matters for the duplicate that Init destroys: it must not clear the Agent that
// belongs to the surviving manager.
void ChessUpgradeMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

// Read from GameSystem on each call, with Puzzle as the answer when there is no GameSystem.
// isNewSystem, by contrast, keeps the answer from Init.
LoadoutMode ChessUpgradeMgr::Mode() const {
  const shell::GameSystem* root = shell::GameSystem::Agent;
  return root && root->IsNewChessUpgradeSystemEnabled ? LoadoutMode::Merge : LoadoutMode::Puzzle;
}

// Carries the loadout from the other mode's key to the current one when LoadoutMigration asks for
// it. Only the key of the current mode is written; the old text stays where it was.
void ChessUpgradeMgr::MigrateChessDataIfNeeded() {
  const LoadoutMode mode = Mode();
  const auto step = LoadoutMigration::Needed(mode, shell::Prefs().HasKey(ChessPosKey),
                                             shell::Prefs().HasKey(NewChessPosKey));
  if (step == LoadoutMigration::Step::None) return;
  const LoadoutMode from = step == LoadoutMigration::Step::ToMerge ? LoadoutMode::Puzzle : LoadoutMode::Merge;
  // An unreadable loadout is not carried over: the new key stays absent and reads as its default.
  const std::optional<Loadout> old = ReadSaved(from);
  if (!old) return;
  Write(mode, step == LoadoutMigration::Step::ToMerge ? LoadoutMigration::ToMerge(*old)
                                                      : LoadoutMigration::ToPuzzle(*old));
}

// Shows the buttons of the current mode and attaches their handlers. Each button first drops the
// listeners registered under this owner, so running the setup again does not make one click act
// twice.
void ChessUpgradeMgr::SetUpControls() {
  const bool merge = Mode() == LoadoutMode::Merge;
  SetActive(collectionButton, !merge);
  SetActive(buyBoxButton, !merge);
  SetActive(moneyContainer, merge);
  // The handlers hold this reference and test it before use, so a click that arrives after the
  // manager is gone does nothing.
  const engine::Ref<ChessUpgradeMgr> self(this);
  if (buyBoxButton) {
    if (auto* button = buyBoxButton->GetComponent<engine::Button>()) {
      button->onClick.RemoveListeners(this);
      button->onClick.AddListener(
          [self] {
            if (self) self->ShowBuyMenu();
          },
          this);
    }
  }
  if (collectionButton) {
    if (auto* button = collectionButton->GetComponent<engine::Button>()) {
      button->onClick.RemoveListeners(this);
      button->onClick.AddListener(
          [self] {
            if (self) self->ShowCollectionMenu();
          },
          this);
    }
  }
  if (buyChessButton) {
    buyChessButton->gameObject().SetActive(merge);
    // Removal happens in both modes but adding only in Merge, so no purchase handler remains on
    // the button in Puzzle mode.
    buyChessButton->onClick.RemoveListeners(this);
    if (merge) {
      buyChessButton->onClick.AddListener(
          [self] {
            if (self) self->BuyChess();
          },
          this);
    }
  }
  RefreshPriceLabel();
}

// Gives nothing only when the stored text can't be parsed. A missing key is not a failure:
// GetString then supplies the mode's default text, which is parsed like any other.
std::optional<Loadout> ChessUpgradeMgr::ReadSaved(LoadoutMode mode) const {
  const std::string text = shell::Prefs().GetString(LoadoutText::Key(mode), LoadoutText::Default(mode));
  auto read = LoadoutText::Read(mode, text);
  if (read) return read.value();
  // The last bad text is remembered, so repeated reads of the same text log one warning, while a
  // different bad text is reported again.
  if (_warnedText != text) {
    _warnedText = text;
    engine::Log::Warning(read.error().message + "; the default loadout is used until the player changes it",
                         Tag);
  }
  return std::nullopt;
}

// Always yields a usable loadout by falling back to the default. The final value() has no error
// path, so each mode's default text must stay readable by LoadoutText::Read.
Loadout ChessUpgradeMgr::GetChessArray() const {
  const LoadoutMode mode = Mode();
  if (auto saved = ReadSaved(mode)) return *saved;
  return LoadoutText::Read(mode, LoadoutText::Default(mode)).value();
}

std::array<std::string, ChessUpgradeMgr::Slots> ChessUpgradeMgr::GetChessArrayString() const {
  const LoadoutMode mode = Mode();
  const Loadout loadout = GetChessArray();
  std::array<std::string, Slots> names;
  for (std::size_t i = 0; i < Slots; ++i) names[i] = ChessValues::Name(mode, loadout[i]);
  return names;
}

// Flushes at once, which also carries out any counters or flags that were set earlier without a
// flush.
void ChessUpgradeMgr::Write(LoadoutMode mode, const Loadout& loadout) {
  shell::Prefs().SetString(LoadoutText::Key(mode), LoadoutText::Write(mode, loadout)).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

// Copies the open board into the saved loadout. Slots past the end of Chess would be written as 0.
void ChessUpgradeMgr::Save() {
  if (Chess.empty()) return;  // no board: nothing to write from
  Loadout loadout{};
  for (std::size_t i = 0; i < Slots && i < Chess.size(); ++i) loadout[i] = Chess[i];
  Write(Mode(), loadout);
}

// Changes the saved text only; an open board keeps its Chess values, and the next Save would write
// those back over the default.
void ChessUpgradeMgr::ResetChessArray() {
  const LoadoutMode mode = Mode();
  shell::Prefs().SetString(LoadoutText::Key(mode), LoadoutText::Default(mode)).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

// The open board takes precedence over the saved text, so a choice of slot is made from what the
// player sees.
Loadout ChessUpgradeMgr::CurrentSlots() const {
  if (Chess.empty()) return GetChessArray();
  Loadout loadout{};
  for (std::size_t i = 0; i < Slots && i < Chess.size(); ++i) loadout[i] = Chess[i];
  return loadout;
}

// Works with the board open or closed and saves in both cases. The slot is used as an index
// directly, so it must lie from 0 to Slots - 1.
void ChessUpgradeMgr::SetSlot(int slot, int value) {
  if (Chess.empty()) {
    // The board is closed: change the saved loadout itself.
    Loadout loadout = GetChessArray();
    loadout[static_cast<std::size_t>(slot)] = value;
    Write(Mode(), loadout);
    return;
  }
  Chess[static_cast<std::size_t>(slot)] = value;
  Save();
}

bool ChessUpgradeMgr::NeedTutorial() const { return shell::Prefs().GetInt(CollectionTutorialKey, 0) == 0; }

// In Merge mode the next piece must be affordable; in Puzzle mode either a puzzle is ready or the
// cash has reached NotificationCash.
bool ChessUpgradeMgr::NeedToShowNotification() const {
  if (Mode() == LoadoutMode::Merge) return FreeCash() >= GetChessPrice();
  return (collectionMgr && collectionMgr->IsAnyIsReady()) || FreeCash() >= NotificationCash;
}

// The purchase count drives the price, and each mode has its own counter and starting value: 0 in
// Merge and 1 in Puzzle. UpdateChessPrice must use the same defaults, or the first purchase would
// skip or repeat a price step.
int ChessUpgradeMgr::GetChessPrice() const {
  const LoadoutMode mode = Mode();
  const int bought = mode == LoadoutMode::Merge ? shell::Prefs().GetInt(NewBoughtChessCountKey, 0)
                                                : shell::Prefs().GetInt(BoughtChessCountKey, 1);
  return ChessPrice::Of(mode, bought);
}

// Counts one more purchase for the current mode. From an unset key the first call stores 1 in
// Merge mode and 2 in Puzzle mode.
void ChessUpgradeMgr::UpdateChessPrice() {
  // The counters wait for the next flush.
  if (Mode() == LoadoutMode::Merge)
    shell::Prefs()
        .SetInt(NewBoughtChessCountKey, shell::Prefs().GetInt(NewBoughtChessCountKey, 0) + 1)
        .IgnoreError();
  else
    shell::Prefs()
        .SetInt(BoughtChessCountKey, shell::Prefs().GetInt(BoughtChessCountKey, 1) + 1)
        .IgnoreError();
}

void ChessUpgradeMgr::RefreshPriceLabel() { UpdateTotalMoney(); }

void ChessUpgradeMgr::UpdateTotalMoney() {
  if (chessPriceText) chessPriceText->SetText(Money(GetChessPrice()));
  if (freeCashText) freeCashText->SetText(Money(FreeCash()));
}

// For whole amounts this is the same limit as in NeedToShowNotification: with a threshold of 100,
// a balance of 100 shows the mark and 99 does not.
void ChessUpgradeMgr::UpdateBuyNotification(bool forceActive) {
  SetActive(buyNotification, forceActive || FreeCash() > NotificationCash - 1);
}

void ChessUpgradeMgr::UpdateCollectionNotification() {
  SetActive(collectionNotification, collectionMgr && collectionMgr->IsAnyIsReady());
}

// Needs a slot holding 0 as well as the money. With the board closed Chess is empty, the search
// finds nothing, and the answer is false.
bool ChessUpgradeMgr::CanBuyChess() const {
  return std::find(Chess.begin(), Chess.end(), 0) != Chess.end() && FreeCash() >= GetChessPrice();
}

// The button is not refreshed by itself, so code that changes the cash or the slots has to call
// this afterwards.
void ChessUpgradeMgr::CheckPrice() {
  if (buyChessButton) buyChessButton->SetInteractable(CanBuyChess());
}

// The price is taken before UpdateChessPrice raises the counter; read later, it would charge for
// the following piece. PlaceChess comes after the payment, and its save also flushes the new
// counter.
void ChessUpgradeMgr::BuyChess() {
  if (!CanBuyChess()) return;
  const int price = GetChessPrice();
  if (match::ScoreMgr::Agent) match::ScoreMgr::Agent->UseCash(price);
  UpdateChessPrice();
  RefreshPriceLabel();
  CheckPrice();
  PlaceChess();
  if (NeedClickToBuyTutorial()) PassClickToBuyTutorial();
  // The drag hint waits until the board really holds a pair, so the first purchase alone may not
  // bring it up.
  if (NeedDragToMergeTutorial() && HasMergeablePair()) SetActive(dragToMergeHint, true);
}

void ChessUpgradeMgr::PlaceChess() {
  const auto empty = std::find(Chess.begin(), Chess.end(), 0);
  if (empty == Chess.end()) return;
  *empty = ChessValues::PawnValue;
  Save();
  // Checked again because filling the last empty slot must disable the button even when the player
  // has cash left.
  CheckPrice();
}

// Rejects a piece dropped on itself and indices outside the board, in which case onComplete is
// never called. The moving slot ends up empty and the target slot holds the result.
void ChessUpgradeMgr::MergeChess(int movingIndex, int targetIndex, std::function<void()> onComplete) {
  const int size = static_cast<int>(Chess.size());
  if (movingIndex == targetIndex || movingIndex < 0 || targetIndex < 0 || movingIndex >= size ||
      targetIndex >= size)
    return;
  StartRoutine(MergeRoutine(movingIndex, targetIndex, std::move(onComplete)));
}

engine::Routine ChessUpgradeMgr::MergeRoutine(int movingIndex, int targetIndex,
                                              std::function<void()> onComplete) {
  // The result is derived from the target piece alone, so the two pieces must already match when
  // the merge is asked for.
  const int merged = ChessValues::MergedValue(Chess[static_cast<std::size_t>(targetIndex)]);
  co_await engine::Wait(0.25f);
  // The board may have closed during the flight; the pieces then stay as they were.
  if (static_cast<int>(Chess.size()) <= std::max(movingIndex, targetIndex)) co_return;
  // Both values are changed and saved before any piece is replaced, so the loadout is complete
  // even if the board closes during the growing animation.
  Chess[static_cast<std::size_t>(targetIndex)] = merged;
  Chess[static_cast<std::size_t>(movingIndex)] = 0;
  Save();
  // The two pieces go back to their pools; the slots take the merged and the empty piece.
  for (const int slot : {targetIndex, movingIndex}) {
    const auto index = static_cast<std::size_t>(slot);
    if (index >= ChessPieces.size()) continue;
    if (ChessPieces[index] && board::ChessPool::Agent)
      board::ChessPool::Agent->ReturnChess(ChessPieces[index].Get());
    // Cleared before PlacePiece because that method can return without setting anything; the slot
    // would otherwise still point at a piece already back in the pool.
    ChessPieces[index].Reset();
    PlacePiece(slot, Chess[index]);
  }
  if (ChessPieces.size() > static_cast<std::size_t>(targetIndex) &&
      ChessPieces[static_cast<std::size_t>(targetIndex)]) {
    engine::Transform& grown = ChessPieces[static_cast<std::size_t>(targetIndex)]->transform();
    // Must follow PlacePiece, which sets the scale to one; from zero the merged piece then pops up
    // to full size in 0.45 seconds.
    grown.SetLocalScale(engine::Vector3::zero());
    engine::DoScale(grown, 1.0f, 0.45f).SetEase(engine::Ease::OutBack);
  }
  CheckPrice();
  // Runs once the slots are saved and the new pieces stand in place. A merge cut short by closing
  // the board ends earlier and does not call it.
  if (onComplete) onComplete();
  if (NeedDragToMergeTutorial()) PassDragToMergeTutorial();
  // The flag is kept per merged value, so each new value is explained the first time it is made
  // and later merges to it pass quietly.
  if (NeedMergeValueTutorial(merged)) {
    PassMergeValueTutorial(merged);
    if (enhancedTutorial) {
      enhancedTutorial->ShowForNewSystem(merged, GetMergeBonus(merged));
    } else {
      SetActive(explanationPopup, true);
    }
  }
}

// Swaps two slot values and saves them. Indices outside the board are ignored, so a closed board
// leaves the tutorial untouched too.
void ChessUpgradeMgr::RearrangeChess(int index, int movingIndex) {
  const int size = static_cast<int>(Chess.size());
  if (index < 0 || movingIndex < 0 || index >= size || movingIndex >= size) return;
  std::swap(Chess[static_cast<std::size_t>(index)], Chess[static_cast<std::size_t>(movingIndex)]);
  Save();
  SetActive(rearrangeHint, false);
  // This move is the last step of the first-run tutorial, the one ShowRearrangeTutorial asked for,
  // and it brings back the box and collection buttons and the navigation bar.
  if (NeedTutorial() && Mode() == LoadoutMode::Puzzle) {
    SetActive(buyBoxButton, true);
    PassTutorial();
  }
}

void ChessUpgradeMgr::ShowRearrangeTutorial() {
  SetBoardInput(true);
  SetActive(rearrangeHint, true);
  if (!rearrangeFinger) return;
  auto* finger = dynamic_cast<engine::RectTransform*>(&rearrangeFinger->transform());
  if (!finger) return;
  // The finger's tween loops without end, so one left from an earlier call must be stopped before
  // the position is reset. SetTarget below ties the new tween to the finger so that this Kill can
  // find it.
  engine::Tweens::Kill(finger);
  finger->SetAnchoredPosition({375, -170});
  engine::DoAnchorPos(*finger, {0, 60}, 1.0f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(finger);
}

// Does the lasting part of a reveal before anything is shown, so quitting during the animation
// loses nothing. The puzzle is counted even when no slot is chosen; the daily reward and the
// loadout change only when there is one.
std::optional<int> ChessUpgradeMgr::CommitReveal(board::ChessType chessType) {
  UpdateTotalPuzzleCollected();
  const int value = board::KindNumber(chessType);
  const std::optional<int> slot = ChooseRevealSlot(CurrentSlots(), value);
  if (slot) {
    DailyRewardEvent::UpdateReward(DailyRewardItemToPassType::Chess, 1);
    SetSlot(*slot, value);
  }
  return slot;
}

void ChessUpgradeMgr::RevealChess(board::ChessType chessType, engine::Vector3 pos) {
  // CommitReveal is evaluated as an argument, so the piece is saved before PresentReveal starts.
  PresentReveal(chessType, pos, CommitReveal(chessType));
}

// Only presents the result: the slot must come from CommitReveal, since nothing here stores the
// piece in the loadout.
void ChessUpgradeMgr::PresentReveal(board::ChessType chessType, engine::Vector3, std::optional<int> slot) {
  ShowNavBar(false);
  if (AchievementMgr::Agent) AchievementMgr::Agent->TryUnlockChessAchievement(chessType);
  StartRoutine(RevealRoutine(board::KindNumber(chessType), slot));
  UpdateCollectionNotification();
}

// Plays the reveal in sequence: close the collection, explain a new kind, show the new piece, then
// move it onto the board. Board input is off until the piece has been placed or returned. The
// board may close during any wait, so its state is tested again afterwards.
engine::Routine ChessUpgradeMgr::RevealRoutine(int value, std::optional<int> slot) {
  _revealing = true;
  SetBoardInput(false);
  co_await engine::Wait(0.5f);
  // Calls the collection's own Hide and not HideCollectionMenu, which would switch the navigation
  // bar and board input back on in the middle of the reveal.
  if (collectionMgr) collectionMgr->Hide();
  co_await engine::Wait(0.5f);
  if (NeedChessAdditionalTutorial(value)) {
    if (enhancedTutorial) {
      enhancedTutorial->Show(value);
      // The wait also ends if the tutorial object disappears, so the routine can't hang with board
      // input off.
      co_await engine::WaitUntil([this] { return !enhancedTutorial || !enhancedTutorial->IsOpened(); });
    } else {
      SetActive(explanationPopup, true);
      co_await engine::WaitUntil([this] { return !IsOpen(explanationPopup); });
    }
    // Marked only after the explanation has closed, so a player who quits while reading it sees it
    // again next time.
    PassAdditionalTutorial(value);
  }
  board::Chess* piece = nullptr;
  // A piece is taken from the pool only for an open board; otherwise the popup receives a null
  // piece together with the value.
  if (board::ChessPool::Agent && IsBoardOpen()) {
    auto taken = board::ChessPool::Agent->GetChess(value, false);
    if (taken) piece = taken.value();
  }
  const engine::Ref<board::Chess> revealed(piece);
  if (piece) piece->SetOwner(0);
  if (newItemPopup) {
    newItemPopup->Show(piece, value);
  } else {
    SetActive(newItemScreen, true);
  }
  SetActive(buyBoxButton, false);
  co_await engine::Wait(1.0f);
  ShowNavBar(true);
  // An unset newItemScreen counts as closed, so the routine goes straight on in that case.
  co_await engine::WaitUntil([this] { return !IsOpen(newItemScreen); });
  SetActive(buyBoxButton, true);
  // The loadout took the piece when the puzzle was collected; the board now shows it.
  const auto index = slot ? static_cast<std::size_t>(*slot) : ChessPieces.size();
  // Without a slot the index equals the size of ChessPieces, so with 15 pieces it is 15 and fails
  // the bounds test. The same test fails when the board has closed and its lists are empty; the
  // piece then goes back to the pool below.
  if (revealed && index < ChessPieces.size() && index < ChessPivots.size() && ChessPivots[index]) {
    board::Chess* old = ChessPieces[index].Get();
    revealed->transform().SetParent(ChessPivots[index].Get(), true);
    // The piece glides to the pivot's origin in half a second, where PlacePiece would snap it
    // there.
    engine::DoLocalMove(revealed->transform(), {}, 0.5f);
    engine::DoLocalRotate(revealed->transform(), {}, 0.5f);
    engine::DoScale(revealed->transform(), 1.0f, 0.5f);
    ChessPieces[index] = revealed;
    // The replaced piece has already lost its slot in ChessPieces, so the end of its jump is what
    // returns it to the pool.
    if (old) {
      old->transform().SetParent(nullptr, true);
      engine::DoJump(old->transform(), {5, 0, 0}, 3.0f, 1, 1.0f)
          .AddEndListener([ref = engine::Ref<board::Chess>(old)] {
            shell::Haptic::Light();
            if (ref && board::ChessPool::Agent) board::ChessPool::Agent->ReturnChess(ref.Get());
          });
    }
  } else if (revealed && board::ChessPool::Agent) {
    board::ChessPool::Agent->ReturnChess(revealed.Get());
  }
  SetBoardInput(true);
  _revealing = false;
  // During the tutorial the box button is hidden again and comes back in RearrangeChess, which
  // leaves moving a piece as the next step.
  if (NeedTutorial()) {
    SetActive(buyBoxButton, false);
    co_await engine::Wait(1.0f);
    ShowRearrangeTutorial();
  } else {
    SetActive(collectionButton, true);
    UpdateCollectionNotification();
  }
}

int ChessUpgradeMgr::GetTotalPuzzleCollected() { return shell::Prefs().GetInt(TotalPuzzleCollectedKey, 0); }

void ChessUpgradeMgr::UpdateTotalPuzzleCollected() {
  shell::Prefs().SetInt(TotalPuzzleCollectedKey, GetTotalPuzzleCollected() + 1).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

int ChessUpgradeMgr::GetMergeBonus(int value) { return ChessValues::GetMergeBonus(value); }
int ChessUpgradeMgr::GetNewPoolIndex(int value) { return ChessValues::GetNewPoolIndex(value); }
bool ChessUpgradeMgr::IsUpgraded(int value) { return ChessValues::IsUpgraded(value); }
int ChessUpgradeMgr::BitLog2(int v) { return ChessValues::BitLog2(v); }
int ChessUpgradeMgr::GetWeakestChess() const { return ChessValues::Weakest(Chess); }
bool ChessUpgradeMgr::HasMergeablePair() const { return ChessValues::HasMergeablePair(Chess); }

// The flag key is the prefix followed by the number of the kind, so each kind is explained
// separately.
bool ChessUpgradeMgr::NeedChessAdditionalTutorial(int chessType) const {
  return !Flag(ChessTutorialPrefix + std::to_string(chessType));
}
void ChessUpgradeMgr::PassAdditionalTutorial(int chessType) {
  SetFlag(ChessTutorialPrefix + std::to_string(chessType), true);
}
bool ChessUpgradeMgr::NeedMergeValueTutorial(int value) const {
  return !Flag(MergeValueTutorialPrefix + std::to_string(value));
}
void ChessUpgradeMgr::PassMergeValueTutorial(int value) {
  SetFlag(MergeValueTutorialPrefix + std::to_string(value), true);
}
bool ChessUpgradeMgr::NeedClickToBuyTutorial() const {
  return Mode() == LoadoutMode::Merge && !Flag(ClickToBuyTutorialKey);
}
void ChessUpgradeMgr::PassClickToBuyTutorial() { SetFlag(ClickToBuyTutorialKey, true); }
bool ChessUpgradeMgr::NeedDragToMergeTutorial() const {
  return Mode() == LoadoutMode::Merge && !Flag(DragToMergeTutorialKey);
}
void ChessUpgradeMgr::PassDragToMergeTutorial() {
  SetFlag(DragToMergeTutorialKey, true);
  SetActive(dragToMergeHint, false);
}
// Unblocks the navigation bar and marks the tutorial done without a flush. In Merge mode this runs
// at each opening of the board, so repeated calls must stay harmless.
void ChessUpgradeMgr::PassTutorial() {
  BlockNavBar(false);
  SetFlag(CollectionTutorialKey, false);
  if (Mode() == LoadoutMode::Puzzle) {
    SetActive(buyBoxButton, true);
    SetActive(collectionButton, true);
  }
}

void ChessUpgradeMgr::ShowChessUpgrade() {
  // Comes first because the later NeedTutorial checks then answer false, which keeps the Puzzle
  // tutorial's finger and navigation block out of Merge mode.
  if (Mode() == LoadoutMode::Merge) PassTutorial();
  engine::Time::SetTimeScale(1.0f);
  if (chessUpgradeScreen) chessUpgradeScreen->SetActive(true);
  SetActive(Visual, true);
  const Loadout loadout = GetChessArray();
  // Filling Chess is what makes the board count as open for Save, SetSlot, CurrentSlots and
  // CanBuyChess, and BuildPieces takes its size from it.
  Chess.assign(loadout.begin(), loadout.end());
  BuildPieces();
  UpdateTotalMoney();
  UpdateBuyNotification(NeedTutorial());
  UpdateCollectionNotification();
  SetActive(BuyBoxTutorialFinger, NeedTutorial());
  SetActive(clickToBuyHint, NeedClickToBuyTutorial());
  SetActive(dragToMergeHint, NeedDragToMergeTutorial() && HasMergeablePair());
  if (NeedTutorial()) {
    SetActive(collectionButton, false);
    BlockNavBar(true);
  }
  CheckPrice();
}

void ChessUpgradeMgr::BuildPieces() {
  // Every slot gets an entry even when the pool or a pivot is missing; those entries stay empty,
  // so code reading ChessPieces must test them.
  ChessPieces.assign(Chess.size(), {});
  if (!board::ChessPool::Agent) return;
  for (std::size_t i = 0; i < Chess.size() && i < ChessPivots.size(); ++i)
    PlacePiece(static_cast<int>(i), Chess[i]);
}

// Puts a pooled piece for the value on the slot's pivot. ChessPieces must already have an entry
// for the slot, and a piece standing there must be returned first, as MergeRoutine does, because
// the reference is simply overwritten.
void ChessUpgradeMgr::PlacePiece(int slot, int value) {
  const auto index = static_cast<std::size_t>(slot);
  if (!board::ChessPool::Agent || index >= ChessPivots.size() || !ChessPivots[index]) return;
  board::Chess* piece = nullptr;
  if (Mode() == LoadoutMode::Merge) {
    // Merge values are not pool numbers, so they go through GetNewPoolIndex, and the piece is then
    // given its real value and ring. Puzzle values are used as pool numbers directly.
    auto taken = board::ChessPool::Agent->GetChess(ChessValues::GetNewPoolIndex(value), false);
    if (taken) {
      piece = taken.value();
      piece->Value = value;
      piece->SetRing(ChessValues::IsUpgraded(value));
    }
  } else {
    auto taken = board::ChessPool::Agent->GetChess(value, false);
    if (taken) piece = taken.value();
  }
  if (!piece) return;
  // A pooled piece may still carry a move or scale tween from its last use, which would pull it
  // away from the position set below.
  engine::Tweens::Kill(&piece->transform());
  piece->transform().SetParent(ChessPivots[index].Get(), false);
  piece->transform().SetLocalPositionAndRotation({}, engine::Quaternion::identity());
  piece->transform().SetLocalScale(engine::Vector3::one());
  piece->SetOwner(0);
  ChessPieces[index] = piece;
}

void ChessUpgradeMgr::HideChessMenu() {
  // Leaving the tab closes whatever screen of the board was open; what they
  // did is saved already (parts, payouts, a collected piece).
  if (buyBoxMgr) buyBoxMgr->gameObject().SetActive(false);
  if (openBoxMenu) openBoxMenu->gameObject().SetActive(false);
  if (collectionMgr) collectionMgr->gameObject().SetActive(false);
  // All pieces go back to the pool before the lists are cleared. Emptying Chess also tells a merge
  // still waiting that the board has closed, so it stops without changing anything.
  if (board::ChessPool::Agent) board::ChessPool::Agent->ReturnAll(true);
  Chess.clear();
  ChessPieces.clear();
  SetActive(Visual, false);
  if (chessUpgradeScreen) chessUpgradeScreen->SetActive(false);
}

void ChessUpgradeMgr::ShowBuyMenu() {
  shell::Haptic::Light();
  ShowNavBar(false);
  SetBoardInput(false);
  // NeedTutorial is passed on so that the box menu knows it is opened as part of the first-run
  // tutorial.
  if (buyBoxMgr) buyBoxMgr->Show(NeedTutorial());
  SetActive(collectionButton, false);
  if (NeedTutorial()) {
    SetActive(BuyBoxTutorialFinger, false);
    SetActive(buyBoxButton, false);
  }
}

void ChessUpgradeMgr::HideBuyMenu() {
  UpdateBuyNotification(false);
  // In the tutorial the board stays locked after buying, since moving pieces is allowed only from
  // ShowRearrangeTutorial on.
  if (!NeedTutorial()) SetBoardInput(true);
  if (buyBoxMgr) buyBoxMgr->Hide();
  // The opening screen that may follow keeps the bar and the collection button away.
  if (openBoxMenu && openBoxMenu->IsOpen()) return;
  SetActive(collectionButton, true);
  ShowNavBar(true);
}

// Draws the parts of a box, stores them, pays for duplicates and only then opens the screen, so
// what the player sees has already been recorded. Returns the drawn parts, or an empty list when
// there is no collection manager.
std::vector<PuzzlePart> ChessUpgradeMgr::ShowOpenBoxMenu(const GiftBox& box) {
  shell::Haptic::Light();
  std::vector<PuzzlePart> parts;
  if (collectionMgr) {
    // The draw works on a local book, so its result counts only once SaveBook has been called with
    // it.
    PuzzleBook book = collectionMgr->Book();
    bool firstPassed = shell::Prefs().GetInt(FirstChestKey, 0) != 0;
    EngineRandom engineRandom;
    // A partRandom that has been set replaces the engine's generator, which makes the draw
    // controllable from outside.
    PartRandom& random = partRandom ? *partRandom : engineRandom;
    parts = ChipGenerator::GenerateParts(box.BoxConfig, collectionMgr->GetIncompleteChips(), book,
                                         firstPassed, random);
    // Saved values: the store takes every write and reports a failed save to the player itself.
    if (firstPassed) shell::Prefs().SetInt(FirstChestKey, 1).IgnoreError();
    collectionMgr->SaveBook(book);
    for (const PuzzlePart& part : parts) {
      if (part.randomDraw) engine::Log::Info(ChipGenerator::RandomDrawLine(part), Tag);
    }
  }
  // Duplicates pay when they are drawn, with the parts they came with, so a
  // player who quits before the cards are shown keeps the money.
  const std::int64_t payout = BoxPrice::DuplicatePayout(box.BoxPrice);
  for (const PuzzlePart& part : parts) {
    // Each duplicate pays the full amount and gets its own record: with a payout of 50 and two
    // duplicates among four parts, AddScore is called twice with 50. New parts pay nothing.
    if (part.isNew || payout <= 0 || !match::ScoreMgr::Agent) continue;
    match::ScoreMgr::Agent->AddScore(payout);
    ReportDuplicate(payout);
  }
  if (openBoxMenu) openBoxMenu->Show(parts, box.BoxPrice);
  if (collectionButton) {
    // The button is moved to the end of its siblings and made unclickable while the box is open;
    // HideOpenBoxRoutine undoes both.
    collectionButton->transform().SetAsLastSibling();
    if (auto* button = collectionButton->GetComponent<engine::Button>()) button->SetInteractable(false);
  }
  SetBoardInput(false);
  ShowNavBar(false);
  return parts;
}

void ChessUpgradeMgr::HideOpenBoxMenu() { StartRoutine(HideOpenBoxRoutine()); }

// Waits for the opening screen to finish hiding before it restores the controls, and deactivates
// that screen's object only after that.
engine::Routine ChessUpgradeMgr::HideOpenBoxRoutine() {
  if (openBoxMenu) co_await openBoxMenu->Hide();
  SetActive(collectionButton, true);
  if (NeedTutorial()) {
    // In the tutorial the finger now points the player to the collection, and board input stays
    // off.
    SetActive(CollectionTutorialFinger, true);
  } else {
    SetBoardInput(true);
  }
  UpdateCollectionNotification();
  UpdateBuyNotification(false);
  ShowNavBar(true);
  if (openBoxMenu) openBoxMenu->gameObject().SetActive(false);
  if (collectionButton) {
    collectionButton->transform().SetAsFirstSibling();
    if (auto* button = collectionButton->GetComponent<engine::Button>()) button->SetInteractable(true);
  }
}

void ChessUpgradeMgr::ShowCollectionMenu() {
  shell::Haptic::Light();
  if (collectionMgr) collectionMgr->Show();
  ShowNavBar(false);
  SetBoardInput(false);
  SetActive(collectionButton, false);
  if (NeedTutorial()) SetActive(CollectionTutorialFinger, false);
}

// Restores what ShowCollectionMenu switched off and refreshes both notification marks, since the
// cash or the ready puzzles may have changed meanwhile.
void ChessUpgradeMgr::HideCollectionMenu() {
  UpdateBuyNotification(false);
  ShowNavBar(true);
  SetBoardInput(true);
  if (collectionMgr) collectionMgr->Hide();
  SetActive(collectionButton, true);
  UpdateCollectionNotification();
}

}  // namespace progression
