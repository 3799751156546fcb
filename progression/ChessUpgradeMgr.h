#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/ChessKind.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progression/rules/ChipGenerator.h"
#include "progression/rules/Loadout.h"

namespace board {
class Chess;
}  // namespace board

namespace engine {
class Button;
class Camera;
class GameObject;
class Label;
class Transform;
}  // namespace engine

namespace progression {

class BuyBoxMgr;
class ChessUpgradeInput;
class CollectionMgr;
class EnhancedTutorial;
class GiftBox;
class NewItemScreen;
class OpenBoxMenu;

// The fifteen-slot piece loadout and its upgrade board, the first tab of the
// navigation bar. The saved text is the lasting state, read by the match's
// seats and the online player card; the board screen works on `Chess` and
// writes the text from it.
//
// Both rule sets are built; each read, write and price picks its key and
// formula from GameSystem::IsNewChessUpgradeSystemEnabled at the moment it
// runs (false, the puzzle mode, at start-up).
//
// A saved text that cannot be read (wrong length, separators or digits) reads
// as the mode's default with a warning, and stays as it is until the player
// changes the loadout.
//
// Collecting a completed puzzle empties it and, in the same step, puts its
// piece in the weakest weaker slot (the last among equals) and saves the
// loadout, so quitting at any moment after loses nothing. The reveal then
// only presents what is saved:
//   1. board input off; 0.5 s; the collection closes; 0.5 s
//   2. the piece's explanation, the first time a value is revealed
//   3. the new-piece screen; 1 s; the bar comes back; until the screen closes
//   4. the piece flies into its slot on the board; board input on
//   5. first run: 1 s, then the rearrange hint; else the collection button
class ChessUpgradeMgr : public engine::Component {
 public:
  static inline ChessUpgradeMgr* Agent = nullptr;

  static constexpr const char* ChessPosKey = "ChessPos";
  static constexpr const char* NewChessPosKey = "NewChessPos";
  static constexpr const char* BoughtChessCountKey = "BoughtChessCount";
  static constexpr const char* NewBoughtChessCountKey = "NewBoughtChessCount";
  static constexpr const char* TotalPuzzleCollectedKey = "TotalPuzzleCollected";
  static constexpr const char* CollectionTutorialKey = "CollectionTutorial";
  static constexpr const char* ClickToBuyTutorialKey = "ClickToBuyTutorial";
  static constexpr const char* DragToMergeTutorialKey = "DragToMergeTutorial";
  static constexpr const char* MergeValueTutorialPrefix = "MergeValueTutorial_";
  static constexpr const char* ChessTutorialPrefix = "ChessTutorial";
  static constexpr const char* DefaultChessPos = "000000000000000";
  static constexpr std::size_t Slots = LoadoutSlots;
  // Free cash from which the cards tab is flagged in the puzzle mode.
  static constexpr std::int64_t NotificationCash = 10000;

  bool isNewSystem = false;  // the mode when Init ran, for the board screen
  // The values of the board's fifteen pieces, by slot, while the board screen
  // is open; empty otherwise.
  std::vector<int> Chess;
  bool boardInputEnabled = true;

  // The board screen: the 3-D board with its camera and fifteen slot anchors,
  // the pieces standing on them while the screen is open (by slot, like Chess).
  engine::Ref<engine::GameObject> Visual;
  engine::Ref<engine::Camera> chessCamera;
  std::vector<engine::Ref<engine::Transform>> ChessPivots;
  std::vector<engine::Ref<board::Chess>> ChessPieces;
  engine::Ref<ChessUpgradeInput> input;
  engine::Ref<EnhancedTutorial> enhancedTutorial;
  engine::Ref<NewItemScreen> newItemPopup;
  engine::Ref<BuyBoxMgr> buyBoxMgr;
  engine::Ref<CollectionMgr> collectionMgr;
  engine::Ref<OpenBoxMenu> openBoxMenu;
  engine::Ref<engine::GameObject> buyNotification;
  engine::Ref<engine::GameObject> BuyBoxTutorialFinger;
  engine::Ref<engine::GameObject> collectionNotification;
  engine::Ref<engine::GameObject> CollectionTutorialFinger;
  engine::Ref<engine::GameObject> rearrangeFinger;
  engine::Ref<engine::Label> freeCashText;
  engine::Ref<engine::GameObject> clickToBuyHint;
  // The draws of the box parts; the engine's generator when none is set.
  PartRandom* partRandom = nullptr;

  engine::Ref<engine::GameObject> ChessTutorialFinger;
  engine::Ref<engine::GameObject> chessUpgradeScreen;
  engine::Ref<engine::Button> buyChessButton;  // merge mode: buys a pawn
  engine::Ref<engine::Label> chessPriceText;
  engine::Ref<engine::GameObject> buyBoxButton;      // puzzle mode
  engine::Ref<engine::GameObject> collectionButton;  // puzzle mode
  engine::Ref<engine::GameObject> moneyContainer;    // merge mode
  engine::Ref<engine::GameObject> newItemScreen;     // open while a revealed piece is presented
  engine::Ref<engine::GameObject> explanationPopup;  // open while a piece value is explained
  engine::Ref<engine::GameObject> dragToMergeHint;
  engine::Ref<engine::GameObject> rearrangeHint;

  void Init();
  LoadoutMode Mode() const;

  // A new copy of the saved loadout of the current mode: digits in the
  // puzzle mode, values in the merge mode.
  Loadout GetChessArray() const;
  // The pieces' names, for the game-finished event.
  std::array<std::string, Slots> GetChessArrayString() const;

  bool NeedTutorial() const;
  bool NeedToShowNotification() const;

  int GetChessPrice() const;
  void UpdateChessPrice();
  void CheckPrice();
  bool CanBuyChess() const;
  // Pays and places a pawn in the first empty slot; nothing when the buy
  // button would be off (no board, no empty slot, not enough free cash).
  void BuyChess();
  void PlaceChess();
  // After the pieces' 0.25 s flight: the target slot holds the merged value,
  // the moving slot is empty, the loadout is saved, then `onComplete`.
  void MergeChess(int movingIndex, int targetIndex, std::function<void()> onComplete);
  void RearrangeChess(int index, int movingIndex);
  // CommitReveal, then PresentReveal.
  void RevealChess(board::ChessType chessType, engine::Vector3 pos);
  bool IsRevealing() const { return _revealing; }

  void Save();
  void ResetChessArray();

  static int GetTotalPuzzleCollected();
  static void UpdateTotalPuzzleCollected();
  static int GetMergeBonus(int value);
  static int GetNewPoolIndex(int value);
  static bool IsUpgraded(int value);
  static int BitLog2(int v);
  int GetWeakestChess() const;
  void TryMergeChess() {}

  bool NeedChessAdditionalTutorial(int chessType) const;
  void PassAdditionalTutorial(int chessType);
  bool NeedMergeValueTutorial(int value) const;
  void PassMergeValueTutorial(int value);
  bool NeedClickToBuyTutorial() const;
  void PassClickToBuyTutorial();
  bool NeedDragToMergeTutorial() const;
  void PassDragToMergeTutorial();
  void PassTutorial();
  bool HasMergeablePair() const;

  void ShowChessUpgrade();
  void HideChessMenu();
  bool IsBoardOpen() const { return !Chess.empty(); }
  void SetBoardInput(bool allow);

  // Label and badge refreshes.
  void UpdateTotalMoney();
  void UpdateBuyNotification(bool forceActive);
  void UpdateCollectionNotification();
  void ShowRearrangeTutorial();

  // The gift boxes: the buy menu, the opening screen and its closing.
  void ShowBuyMenu();
  void HideBuyMenu();
  // Draws the box's parts into the saved puzzles and pays their duplicates
  // into the net worth at once, then shows the opening screen with them.
  std::vector<PuzzlePart> ShowOpenBoxMenu(const GiftBox& box);
  void HideOpenBoxMenu();

  void ShowCollectionMenu();
  void HideCollectionMenu();
  // A completed puzzle was collected (its cells are empty already): the piece
  // takes its slot and the loadout is saved now. The slot, when some piece
  // was weaker.
  std::optional<int> CommitReveal(board::ChessType chessType);
  // Presents a committed piece (the reveal's steps above).
  void PresentReveal(board::ChessType chessType, engine::Vector3 pos, std::optional<int> slot);

  void OnDestroy() override;

 private:
  void MigrateChessDataIfNeeded();
  void SetUpControls();
  void RefreshPriceLabel();
  // The saved text of the mode, or nothing (warned once a text) when unreadable.
  std::optional<Loadout> ReadSaved(LoadoutMode mode) const;
  void Write(LoadoutMode mode, const Loadout& loadout);
  Loadout CurrentSlots() const;
  void SetSlot(int slot, int value);
  engine::Routine MergeRoutine(int movingIndex, int targetIndex, std::function<void()> onComplete);
  engine::Routine RevealRoutine(int value, std::optional<int> slot);
  engine::Routine HideOpenBoxRoutine();
  void BuildPieces();
  void PlacePiece(int slot, int value);
  void BlockNavBar(bool block);

  bool _revealing = false;
  mutable std::string _warnedText;
};

}  // namespace progression
