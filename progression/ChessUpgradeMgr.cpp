#include "progression/ChessUpgradeMgr.h"

#include <algorithm>

#include "board/ChessPool.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/ScoreMgr.h"
#include "progression/AchievementMgr.h"
#include "progression/DailyRewardEvent.h"
#include "progression/rules/ChessPrice.h"
#include "progression/rules/ChessValues.h"
#include "progression/rules/LoadoutMigration.h"
#include "progression/rules/LoadoutText.h"
#include "progression/rules/RevealSlot.h"
#include "shell/GameSystem.h"
#include "shell/NavBar.h"
#include "shell/Stores.h"

namespace progression {
namespace {

constexpr const char* Tag = "ChessUpgradeMgr";

std::int64_t FreeCash() { return match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetFreeCash() : 0; }

bool Flag(const std::string& key) { return shell::Prefs().GetInt(key, 0) != 0; }

void SetFlag(const std::string& key, bool flush) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(key, 1).IgnoreError();
  if (flush) shell::Prefs().Save().IgnoreError();
}

void ShowNavBar(bool show) {
  if (shell::NavBar* bar = shell::NavBar::Instance()) bar->ShowNavBar(show);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

bool IsOpen(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

void ChessUpgradeMgr::Init() {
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
    shell::Prefs().SetInt(ClickToBuyTutorialKey, 1).IgnoreError();
    shell::Prefs().Save().IgnoreError();
  }
  SetUpControls();
  if (NeedTutorial() && Mode() == LoadoutMode::Puzzle) {
    // The first-run tutorial always starts from fifteen pawns; an unreadable
    // text already reads as them and is kept.
    if (ReadSaved(LoadoutMode::Puzzle)) ResetChessArray();
    boardInputEnabled = false;
  }
  CheckPrice();
  if (chessUpgradeScreen) chessUpgradeScreen->SetActive(false);
}

void ChessUpgradeMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

LoadoutMode ChessUpgradeMgr::Mode() const {
  const shell::GameSystem* root = shell::GameSystem::Agent;
  return root && root->IsNewChessUpgradeSystemEnabled ? LoadoutMode::Merge : LoadoutMode::Puzzle;
}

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

void ChessUpgradeMgr::SetUpControls() {
  const bool merge = Mode() == LoadoutMode::Merge;
  SetActive(collectionButton, !merge);
  SetActive(buyBoxButton, !merge);
  SetActive(moneyContainer, merge);
  if (buyChessButton) {
    buyChessButton->gameObject().SetActive(merge);
    buyChessButton->onClick.RemoveListeners(this);
    if (merge) {
      const engine::Ref<ChessUpgradeMgr> self(this);
      buyChessButton->onClick.AddListener(
          [self] {
            if (self) self->BuyChess();
          },
          this);
    }
  }
  RefreshPriceLabel();
}

std::optional<Loadout> ChessUpgradeMgr::ReadSaved(LoadoutMode mode) const {
  const std::string text = shell::Prefs().GetString(LoadoutText::Key(mode), LoadoutText::Default(mode));
  auto read = LoadoutText::Read(mode, text);
  if (read) return read.value();
  if (_warnedText != text) {
    _warnedText = text;
    engine::Log::Warning(read.error().message + "; the default loadout is used until the player changes it",
                         Tag);
  }
  return std::nullopt;
}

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

void ChessUpgradeMgr::Write(LoadoutMode mode, const Loadout& loadout) {
  shell::Prefs().SetString(LoadoutText::Key(mode), LoadoutText::Write(mode, loadout)).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

void ChessUpgradeMgr::Save() {
  if (Chess.empty()) return;  // no board: nothing to write from
  Loadout loadout{};
  for (std::size_t i = 0; i < Slots && i < Chess.size(); ++i) loadout[i] = Chess[i];
  Write(Mode(), loadout);
}

void ChessUpgradeMgr::ResetChessArray() {
  const LoadoutMode mode = Mode();
  shell::Prefs().SetString(LoadoutText::Key(mode), LoadoutText::Default(mode)).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

Loadout ChessUpgradeMgr::CurrentSlots() const {
  if (Chess.empty()) return GetChessArray();
  Loadout loadout{};
  for (std::size_t i = 0; i < Slots && i < Chess.size(); ++i) loadout[i] = Chess[i];
  return loadout;
}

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

bool ChessUpgradeMgr::NeedToShowNotification() const {
  if (Mode() == LoadoutMode::Merge) return FreeCash() >= GetChessPrice();
  // Completed puzzles flag the tab too once the collection exists.
  return FreeCash() >= NotificationCash;
}

int ChessUpgradeMgr::GetChessPrice() const {
  const LoadoutMode mode = Mode();
  const int bought = mode == LoadoutMode::Merge ? shell::Prefs().GetInt(NewBoughtChessCountKey, 0)
                                                : shell::Prefs().GetInt(BoughtChessCountKey, 1);
  return ChessPrice::Of(mode, bought);
}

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

void ChessUpgradeMgr::RefreshPriceLabel() {
  if (chessPriceText) chessPriceText->SetText(std::to_string(GetChessPrice()));
}

bool ChessUpgradeMgr::CanBuyChess() const {
  return std::find(Chess.begin(), Chess.end(), 0) != Chess.end() && FreeCash() >= GetChessPrice();
}

void ChessUpgradeMgr::CheckPrice() {
  if (buyChessButton) buyChessButton->SetInteractable(CanBuyChess());
}

void ChessUpgradeMgr::BuyChess() {
  if (!CanBuyChess()) return;
  const int price = GetChessPrice();
  if (match::ScoreMgr::Agent) match::ScoreMgr::Agent->UseCash(price);
  UpdateChessPrice();
  RefreshPriceLabel();
  CheckPrice();
  PlaceChess();
  if (NeedClickToBuyTutorial()) PassClickToBuyTutorial();
  if (NeedDragToMergeTutorial() && HasMergeablePair()) SetActive(dragToMergeHint, true);
}

void ChessUpgradeMgr::PlaceChess() {
  const auto empty = std::find(Chess.begin(), Chess.end(), 0);
  if (empty == Chess.end()) return;
  *empty = ChessValues::PawnValue;
  Save();
  CheckPrice();
}

void ChessUpgradeMgr::MergeChess(int movingIndex, int targetIndex, std::function<void()> onComplete) {
  const int size = static_cast<int>(Chess.size());
  if (movingIndex == targetIndex || movingIndex < 0 || targetIndex < 0 || movingIndex >= size ||
      targetIndex >= size)
    return;
  StartRoutine(MergeRoutine(movingIndex, targetIndex, std::move(onComplete)));
}

engine::Routine ChessUpgradeMgr::MergeRoutine(int movingIndex, int targetIndex,
                                              std::function<void()> onComplete) {
  const int merged = ChessValues::MergedValue(Chess[static_cast<std::size_t>(targetIndex)]);
  co_await engine::Wait(0.25f);
  // The board may have closed during the flight; the pieces then stay as they were.
  if (static_cast<int>(Chess.size()) <= std::max(movingIndex, targetIndex)) co_return;
  Chess[static_cast<std::size_t>(targetIndex)] = merged;
  Chess[static_cast<std::size_t>(movingIndex)] = 0;
  Save();
  CheckPrice();
  if (onComplete) onComplete();
  if (NeedDragToMergeTutorial()) PassDragToMergeTutorial();
  if (NeedMergeValueTutorial(merged)) {
    PassMergeValueTutorial(merged);
    SetActive(explanationPopup, true);
  }
}

void ChessUpgradeMgr::RearrangeChess(int index, int movingIndex) {
  const int size = static_cast<int>(Chess.size());
  if (index < 0 || movingIndex < 0 || index >= size || movingIndex >= size) return;
  std::swap(Chess[static_cast<std::size_t>(index)], Chess[static_cast<std::size_t>(movingIndex)]);
  Save();
  SetActive(rearrangeHint, false);
  if (NeedTutorial() && Mode() == LoadoutMode::Puzzle) {
    SetActive(buyBoxButton, true);
    PassTutorial();
  }
}

void ChessUpgradeMgr::RevealChess(board::ChessType chessType, engine::Vector3) {
  UpdateTotalPuzzleCollected();
  ShowNavBar(false);
  if (AchievementMgr::Agent) AchievementMgr::Agent->TryUnlockChessAchievement(chessType);
  StartRoutine(RevealRoutine(board::KindNumber(chessType)));
}

engine::Routine ChessUpgradeMgr::RevealRoutine(int value) {
  _revealing = true;
  boardInputEnabled = false;
  co_await engine::Wait(0.5f);
  co_await engine::Wait(0.5f);
  if (NeedChessAdditionalTutorial(value)) {
    SetActive(explanationPopup, true);
    co_await engine::WaitUntil([this] { return !IsOpen(explanationPopup); });
    PassAdditionalTutorial(value);
  }
  const Loadout slots = CurrentSlots();
  const std::optional<int> slot = ChooseRevealSlot(slots, value);
  SetActive(newItemScreen, true);
  SetActive(buyBoxButton, false);
  co_await engine::Wait(1.0f);
  ShowNavBar(true);
  co_await engine::WaitUntil([this] { return !IsOpen(newItemScreen); });
  SetActive(buyBoxButton, true);
  if (slot) {
    DailyRewardEvent::UpdateReward(DailyRewardItemToPassType::Chess, 1);
    SetSlot(*slot, value);
  }
  boardInputEnabled = true;
  _revealing = false;
  if (NeedTutorial()) {
    SetActive(buyBoxButton, false);
    co_await engine::Wait(1.0f);
    SetActive(rearrangeHint, true);
  } else {
    SetActive(collectionButton, true);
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
void ChessUpgradeMgr::PassTutorial() { SetFlag(CollectionTutorialKey, false); }

void ChessUpgradeMgr::ShowChessUpgrade() {
  if (Mode() == LoadoutMode::Merge) PassTutorial();
  if (chessUpgradeScreen) chessUpgradeScreen->SetActive(true);
  const Loadout loadout = GetChessArray();
  Chess.assign(loadout.begin(), loadout.end());
  RefreshPriceLabel();
  CheckPrice();
}

void ChessUpgradeMgr::HideChessMenu() {
  if (board::ChessPool::Agent) board::ChessPool::Agent->ReturnAll(true);
  Chess.clear();
  if (chessUpgradeScreen) chessUpgradeScreen->SetActive(false);
}

}  // namespace progression
