#pragma once

#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace board {
class ChessPool;
class PregameChess;
}  // namespace board

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace match {
class Player;
}

namespace economy {

// The bonus-chip game after a match: three face-down chips are shown,
// covered, shuffled, and the player taps one; the human seat carries it to
// its stack and adds its amount once.
//
// Steps of ShowChess: dealing (1 s) -> reveal (2.3 s) -> cover (1.3 s) ->
// shuffling (9 x 0.25 s) -> picking (until a tap hits a chip) -> applying
// -> idle, the box hidden and every chip back in its pool. Like the bonus
// button's, the routine is the caller's to run.
class ChessRandomizer : public engine::Component {
 public:
  static constexpr int ChipCount = 3;
  static constexpr int SwapCount = 9;
  static constexpr float SwapSeconds = 0.2f;
  static constexpr float PickDistance = 100;
  static constexpr float ChipScale = 4;
  static constexpr float ChipHeight = 0.3f;
  // The row's depth on the table: far enough in from the player's edge that the row
  // stays above the player's counter, whose long winnings reach in under the left chip.
  static constexpr float ChipRowZ = -1.5f;

  float offset = 2;
  engine::Ref<board::ChessPool> _chessPool;
  std::vector<engine::Ref<board::PregameChess>> pregameChesses;
  engine::Ref<board::PregameChess> selectedChess;
  engine::Ref<match::Player> MainPlayer;
  engine::Ref<engine::GameObject> selectChessCanvasGroupPrefab;
  engine::Ref<engine::GameObject> selectChessCanvas;
  bool allowToSelectChess = false;
  std::vector<int> _availableValues;
  engine::Ref<engine::GameObject> chessBox;

  // The chip box and the pick overlay's template under `parent`.
  static ChessRandomizer& Build(engine::World& world, engine::Transform& parent);

  // `isOnlineGame` is not read: the scene root's game type decides the chips.
  engine::Routine ShowChess(match::Player& mainPlayer, bool isOnlineGame, bool onWin);
  engine::Routine ShuffleCards(std::vector<engine::Ref<board::PregameChess>> cards, int swapsCount,
                               float swapDuration);
  engine::Routine ApplyChess(bool onWin);
  int GetMultiplieValueForChess();
  void InitValues();

  // In place, from the last item down: each swaps with one at or before it.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
      const int j = engine::Random::Range(0, i + 1);
      std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
  }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  board::PregameChess* Deal(int index, bool online);
  engine::Routine Pick();
  board::PregameChess* ChipUnderPointer() const;
};

}  // namespace economy
