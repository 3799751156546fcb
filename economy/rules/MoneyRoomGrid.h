#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "economy/rules/MoneyRoomLevel.h"

namespace economy {

struct GridCell {
  int x = 0;
  int z = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The money box's grid: how many packs stand in each cell, and where the next
// pack goes. Packs fill the block of the level below first, then pile up as a
// shuffled staircase rising from the corner cell (0, 0): a cell takes its next
// pack only while x + z + its count is below a bound that grows during a fill
// run. The shuffle draws from the caller's generator, so a seeded generator
// always gives the same layout.
class MoneyRoomGrid {
 public:
  // An integer in [low, highExclusive).
  using Draw = std::function<int(int low, int highExclusive)>;

  // The grid of `level`, empty, with a one-cell block below it.
  void Reset(const LevelDimensions& level);
  // Grows the grid to `level`, keeping the counts of the block both share;
  // `below` is the level under it (a one-cell block for level 0).
  void MoveToLevel(const LevelDimensions& level, const LevelDimensions& below);
  // Sets the block the next packs fill first.
  void SetBlockBelow(int w2, int h2, int l2);
  // A new fill run: the staircase bound starts again from 0.
  void BeginRun() { _bound = 0; }
  // Puts one pack on the grid; nothing when every column is full.
  std::optional<GridCell> AddPack(const Draw& draw);

  int Count(int x, int z) const { return _matrix[Index(x, z)]; }
  int w() const { return _w; }
  int h() const { return _h; }
  int l() const { return _l; }
  int w2() const { return _w2; }
  int h2() const { return _h2; }
  int l2() const { return _l2; }
  int level() const { return _level; }
  std::int64_t packSize() const { return _packSize; }
  std::int64_t usedCells() const { return _usedCells; }
  std::int64_t Volume() const {
    return static_cast<std::int64_t>(_w) * static_cast<std::int64_t>(_l) * static_cast<std::int64_t>(_h);
  }
  float FillRatio() const {
    return Volume() > 0 ? static_cast<float>(_usedCells) / static_cast<float>(Volume()) : 0.0f;
  }
  std::size_t Index(int x, int z) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(_l) + static_cast<std::size_t>(z);
  }

  // Values kept per cell (index x * l + z) carried to a grid of another
  // footprint: the shared block keeps them, new cells start as `empty`.
  template <class T>
  static std::vector<T> Carry(const std::vector<T>& old, int oldW, int oldL, int newW, int newL,
                              T empty = T{}) {
    std::vector<T> moved(static_cast<std::size_t>(newW) * static_cast<std::size_t>(newL), empty);
    for (int x = 0; x < std::min(oldW, newW); ++x) {
      for (int z = 0; z < std::min(oldL, newL); ++z) {
        moved[static_cast<std::size_t>(x) * static_cast<std::size_t>(newL) + static_cast<std::size_t>(z)] =
            old[static_cast<std::size_t>(x) * static_cast<std::size_t>(oldL) + static_cast<std::size_t>(z)];
      }
    }
    return moved;
  }

 private:
  void RebuildCandidates(const Draw& draw);
  void AddBlockBelow();
  void AddStaircase();

  int _w = 1, _h = 1, _l = 1;
  int _w2 = 1, _h2 = 1, _l2 = 1;
  int _level = 0;
  std::int64_t _packSize = 2000;
  std::vector<int> _matrix = std::vector<int>(1, 0);
  std::int64_t _usedCells = 0;
  std::vector<GridCell> _possibleCells;
  std::size_t _pcId = 0;
  int _bound = 0;
};

}  // namespace economy
