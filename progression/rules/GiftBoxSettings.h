#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "board/rules/ChessKind.h"

namespace progression {

// What a gift box holds: how its parts are drawn, how many, and the weights of
// the piece kinds it draws by.
enum class BoxType { AnyChips = 0, AtLeastOneNew = 1, AtLeastOneStrongNew = 2, Tutorial = 3 };

struct ChipDropRate {
  board::ChessType chipType = board::ChessType::Knight;
  int weight = 0;
};

struct BoxConfig {
  BoxType boxType = BoxType::AnyChips;
  int chipsCountInBox = 1;
  std::vector<ChipDropRate> chipDropRates;
};

// One box of the buy menu: its price in money and its contents.
struct GiftBoxEntry {
  std::int64_t price = 0;
  BoxConfig config;
};

// One picture puzzle: the prefix of its saved key and the piece it reveals.
struct PuzzleEntry {
  std::string name;
  board::ChessType chessType = board::ChessType::Knight;
};

// The boxes and puzzles of the loadout board, from assets/gift-boxes.json:
//
//   {"tutorialBox": {"type": "Tutorial", "price": 0, "chipsCountInBox": 9,
//                    "chipDropRates": [{"chipType": "Knight", "weight": 1}]},
//    "boxes": [{"type": "AnyChips", "price": 10000, ...}, ... three boxes],
//    "puzzles": [{"name": "Knight", "chessType": "Knight"}, ... one per kind]}
//
// Every field is required and no other is allowed. The tutorial box must open
// the whole knight puzzle (nine parts at least); the three boxes for sale are
// not tutorial boxes, hold one to nine parts (one card each) and cost at most
// MaxPrice; every box has at least one drop rate, since a draw from an empty
// list has nothing to give. Errors name the file and the field.
struct GiftBoxSettings {
  static constexpr const char* ResourceName = "gift-boxes.json";
  static constexpr std::size_t BoxesForSale = 3;
  static constexpr int MaxPartsInBox = 9;
  static constexpr std::int64_t MaxPrice = 1'000'000'000'000'000;

  GiftBoxEntry tutorialBox;
  std::vector<GiftBoxEntry> boxes;   // the three for sale, in menu order
  std::vector<PuzzleEntry> puzzles;  // one per kind, in screen order

  static base::Result<GiftBoxSettings> Parse(std::string_view json, std::string_view file = ResourceName);
  // The shipped values, for a game whose file cannot be read.
  static GiftBoxSettings Defaults();
};

// "AnyChips", "AtLeastOneNew", "AtLeastOneStrongNew", "Tutorial": also the
// rewarded-video tag of the box.
const char* BoxTypeName(BoxType type);
// "Knight" .. "King".
const char* ChessTypeName(board::ChessType type);

}  // namespace progression
