#include "economy/rules/MoneyRoomGrid.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace economy {

void MoneyRoomGrid::Reset(const LevelDimensions& level) {
  _w = level.w;
  _h = level.h;
  _l = level.l;
  _level = level.dimI;
  _packSize = level.packSize;
  _matrix.assign(static_cast<std::size_t>(_w) * static_cast<std::size_t>(_l), 0);
  SetBlockBelow(1, 1, 1);
  _usedCells = 0;
  _possibleCells.clear();
  _pcId = 0;
}

void MoneyRoomGrid::MoveToLevel(const LevelDimensions& level, const LevelDimensions& below) {
  _matrix = Carry(_matrix, _w, _l, level.w, level.l);
  _w = level.w;
  _h = level.h;
  _l = level.l;
  _level = level.dimI;
  if (level.dimI <= 0) {
    SetBlockBelow(1, 1, 1);
  } else {
    SetBlockBelow(below.w, below.h, below.l);
  }
  _packSize = level.packSize;
  _usedCells = std::accumulate(_matrix.begin(), _matrix.end(), std::int64_t{0});
  _possibleCells.clear();
  _pcId = 0;
}

void MoneyRoomGrid::SetBlockBelow(int w2, int h2, int l2) {
  _w2 = w2;
  _h2 = h2;
  _l2 = l2;
}

std::optional<GridCell> MoneyRoomGrid::AddPack(const Draw& draw) {
  if (_pcId >= _possibleCells.size()) RebuildCandidates(draw);
  if (_possibleCells.empty()) return std::nullopt;
  const GridCell cell = _possibleCells[_pcId++];
  ++_matrix[Index(cell.x, cell.z)];
  ++_usedCells;
  return cell;
}

void MoneyRoomGrid::RebuildCandidates(const Draw& draw) {
  _possibleCells.clear();
  AddBlockBelow();
  while (_possibleCells.empty()) {
    ++_bound;
    AddStaircase();
    if (_w + _l + _h < _bound) break;
  }
  _pcId = 0;
  for (std::size_t i = 0; i < _possibleCells.size(); ++i) {
    const int j = std::clamp(draw(0, static_cast<int>(i) + 1), 0, static_cast<int>(i));
    std::swap(_possibleCells[i], _possibleCells[static_cast<std::size_t>(j)]);
  }
}

// Cells of the level below that are not full yet: the old block is finished
// before the new ground is touched.
void MoneyRoomGrid::AddBlockBelow() {
  for (int x = 0; x < _w; ++x) {
    for (int z = 0; z < _l; ++z) {
      if (x < _w2 && z < _l2 && Count(x, z) < _h2) _possibleCells.push_back({x, z});
    }
  }
}

void MoneyRoomGrid::AddStaircase() {
  for (int x = 0; x < _w; ++x) {
    for (int z = 0; z < _l; ++z) {
      const int count = Count(x, z);
      if (x + z + count < _bound && count < _h) _possibleCells.push_back({x, z});
    }
  }
}

}  // namespace economy
