#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace match::rules {

// A seat's supply: containers in the order they were added, each with the
// pieces it still holds. Pieces are always taken from the most recently added
// container, from the end of its list, and a container leaves the supply the
// moment its last piece is taken. `Container` and `Piece` are whatever the
// seat uses to name them (scene handles in the game, numbers in tests).
template <class Container, class Piece>
class PieceSupply {
 public:
  static constexpr int kContainerSize = 5;

  struct Taken {
    Piece piece;
    std::optional<Container> emptied;  // the container this take emptied
  };

  // Where an extra-piece grant puts its pieces: the last container is topped
  // up to five, or a fresh one is laid one step behind the others.
  struct GrantPlan {
    bool newContainer = true;
    int firstSlot = 0;  // the first slot filled; the grant fills up to the fifth
    int position = 0;   // containers in front of it: it lies at (0, 0, -position)
    int Pieces() const { return kContainerSize - firstSlot; }
  };

  void Clear() { entries_.clear(); }
  void Add(Container container, std::vector<Piece> pieces) {
    entries_.push_back({std::move(container), std::move(pieces)});
  }
  // A granted piece that has landed joins the last container.
  void AppendToLast(Piece piece) {
    if (!entries_.empty()) entries_.back().pieces.push_back(std::move(piece));
  }

  std::optional<Taken> Take() {
    if (entries_.empty()) return std::nullopt;
    Entry& last = entries_.back();
    // A granted container whose first piece is still flying yields nothing: the
    // seat lets the piece land before it takes the next one.
    if (last.pieces.empty()) return std::nullopt;
    Taken taken{std::move(last.pieces.back()), std::nullopt};
    last.pieces.pop_back();
    if (last.pieces.empty()) {
      taken.emptied = std::move(last.container);
      entries_.pop_back();
    }
    return taken;
  }

  GrantPlan PlanGrant() const {
    const int containers = static_cast<int>(entries_.size());
    if (containers == 0 || static_cast<int>(entries_.back().pieces.size()) >= kContainerSize)
      return {true, 0, containers};
    return {false, static_cast<int>(entries_.back().pieces.size()), containers - 1};
  }

  bool Empty() const { return entries_.empty(); }
  int ContainerCount() const { return static_cast<int>(entries_.size()); }
  int Count() const {
    int count = 0;
    for (const Entry& entry : entries_) count += static_cast<int>(entry.pieces.size());
    return count;
  }
  const std::vector<Piece>& PiecesOf(int container) const { return entries_[container].pieces; }
  const Container& ContainerAt(int container) const { return entries_[container].container; }

 private:
  struct Entry {
    Container container;
    std::vector<Piece> pieces;
  };
  std::vector<Entry> entries_;
};

}  // namespace match::rules
