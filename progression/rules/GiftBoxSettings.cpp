/*
 * Reads the gift box and puzzle settings from JSON text and checks them strictly, or builds a
 * fixed set in code. Parse goes through the document from the top, handing each box to ReadBox,
 * which hands each drop rate to ReadRate, and then the puzzle list to ReadPuzzles. The first
 * failure ends the work and is passed up unchanged, so a caller gets either complete settings or
 * one error. Each reader receives the path walked so far and appends its own field to it, which
 * lets the error point at the exact spot. The name functions at the end serve both output and
 * parsing.
 */
#include "progression/rules/GiftBoxSettings.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "base/AssetReader.h"

namespace progression {
namespace {

using json = base::AssetJson;

// ReadPuzzles takes its required puzzle count from the size of this table, so adding a kind here
// also demands one more puzzle in the asset.
constexpr board::ChessType Kinds[] = {board::ChessType::Knight, board::ChessType::Rook,
                                      board::ChessType::Bishop, board::ChessType::Queen,
                                      board::ChessType::King};
constexpr BoxType Types[] = {BoxType::AnyChips, BoxType::AtLeastOneNew, BoxType::AtLeastOneStrongNew,
                             BoxType::Tutorial};

// Where a field sits, for the asset reader's errors: "gift-boxes.json: boxes[1].price: ...".
struct Place {
  // The file name is kept as an owned copy, so a Place does not depend on the lifetime of the view
  // given to Parse.
  std::string file;
  base::AssetField At(const std::string& field) const { return {file, field}; }
  base::Error Fail(const std::string& field, std::string_view what) const { return At(field).Fail(what); }
};

std::optional<base::Error> OnlyFields(const json& object, std::initializer_list<std::string_view> known,
                                      const Place& place, const std::string& at) {
  return base::CheckFields(object, known, place.At(at));
}

using base::WholeNumber;

// Compares against ChessTypeName, so reading and printing share one spelling. The match is exact
// and case-sensitive: "knight" gives nullopt, as does a value that is not a string.
std::optional<board::ChessType> KindNamed(const json& value) {
  if (!value.is_string()) return std::nullopt;
  for (board::ChessType kind : Kinds) {
    if (value.get<std::string>() == ChessTypeName(kind)) return kind;
  }
  return std::nullopt;
}

base::Result<ChipDropRate> ReadRate(const json& value, const Place& place, const std::string& at) {
  if (!value.is_object()) return place.Fail(at, "expected an object");
  // The field check comes before the lookups by key, because those do not test whether the key is
  // present.
  if (auto error = OnlyFields(value, {"chipType", "weight"}, place, at)) return *error;
  ChipDropRate rate;
  const auto kind = KindNamed(value["chipType"]);
  if (!kind) return place.Fail(at + ".chipType", "expected Knight, Rook, Bishop, Queen or King");
  rate.chipType = *kind;
  const auto weight = WholeNumber(value["weight"]);
  // The range is checked before the cast to int, so the cast cannot cut the value. A weight of 0
  // is accepted.
  if (!weight || *weight < 0 || *weight > 1'000'000)
    return place.Fail(at + ".weight", "expected a whole number from 0 to 1000000");
  rate.weight = static_cast<int>(*weight);
  return rate;
}

base::Result<GiftBoxEntry> ReadBox(const json& value, const Place& place, const std::string& at) {
  if (!value.is_object()) return place.Fail(at, "expected an object");
  if (auto error = OnlyFields(value, {"type", "price", "chipsCountInBox", "chipDropRates"}, place, at))
    return *error;
  GiftBoxEntry box;
  const json& type = value["type"];
  // The string test sits inside the lambda, so a type that is not a string matches nothing and
  // ends in the same error as an unknown name.
  const auto named = std::find_if(std::begin(Types), std::end(Types), [&](BoxType t) {
    return type.is_string() && type.get<std::string>() == BoxTypeName(t);
  });
  if (named == std::end(Types))
    return place.Fail(at + ".type", "expected AnyChips, AtLeastOneNew, AtLeastOneStrongNew or Tutorial");
  box.config.boxType = *named;
  const auto price = WholeNumber(value["price"]);
  // The price stays 64-bit all the way, since MaxPrice is far beyond the range of a 32-bit int.
  if (!price || *price < 0 || *price > GiftBoxSettings::MaxPrice)
    return place.Fail(at + ".price",
                      "expected a whole number from 0 to " + std::to_string(GiftBoxSettings::MaxPrice));
  box.price = *price;
  const auto count = WholeNumber(value["chipsCountInBox"]);
  if (!count || *count < 1 || *count > GiftBoxSettings::MaxPartsInBox)
    return place.Fail(at + ".chipsCountInBox",
                      "expected a whole number from 1 to " + std::to_string(GiftBoxSettings::MaxPartsInBox));
  box.config.chipsCountInBox = static_cast<int>(*count);
  const json& rates = value["chipDropRates"];
  if (!rates.is_array()) return place.Fail(at + ".chipDropRates", "expected a list");
  if (rates.empty()) return place.Fail(at + ".chipDropRates", "is empty: a box needs at least one drop rate");
  for (std::size_t i = 0; i < rates.size(); ++i) {
    // The path grows with each level: the first rate of the second box is reported under
    // "boxes[1].chipDropRates[0]".
    auto rate = ReadRate(rates[i], place, at + ".chipDropRates[" + std::to_string(i) + "]");
    if (!rate) return rate.error();
    box.config.chipDropRates.push_back(rate.value());
  }
  return box;
}

// The name becomes the prefix of a saved key, so only ASCII letters, digits and underscores pass.
// The ranges are spelled out, which keeps the result independent of the locale.
bool NameFitsAKey(const std::string& name) {
  return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

base::Result<std::vector<PuzzleEntry>> ReadPuzzles(const json& list, const Place& place) {
  if (!list.is_array()) return place.Fail("puzzles", "expected a list");
  std::vector<PuzzleEntry> puzzles;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = "puzzles[" + std::to_string(i) + "]";
    const json& value = list[i];
    if (!value.is_object()) return place.Fail(at, "expected an object");
    if (auto error = OnlyFields(value, {"name", "chessType"}, place, at)) return *error;
    PuzzleEntry puzzle;
    if (!value["name"].is_string() || !NameFitsAKey(value["name"].get<std::string>()))
      return place.Fail(at + ".name", "expected 1 to 40 letters, digits or '_'");
    puzzle.name = value["name"].get<std::string>();
    const auto kind = KindNamed(value["chessType"]);
    if (!kind) return place.Fail(at + ".chessType", "expected Knight, Rook, Bishop, Queen or King");
    puzzle.chessType = *kind;
    // Each puzzle is compared with those accepted before it, so the error lands on the later of
    // two duplicates. Names and kinds must each be unique on their own.
    for (const PuzzleEntry& earlier : puzzles) {
      if (earlier.name == puzzle.name) return place.Fail(at + ".name", "names a puzzle twice");
      if (earlier.chessType == puzzle.chessType) return place.Fail(at + ".chessType", "has a puzzle already");
    }
    puzzles.push_back(std::move(puzzle));
  }
  // With repeated kinds already refused, five entries can only be the five kinds once each. Their
  // order is not checked; the list keeps the order of the file.
  if (puzzles.size() != std::size(Kinds))
    return place.Fail("puzzles", "expected one puzzle per kind, Knight to King");
  return puzzles;
}

}  // namespace

base::Result<GiftBoxSettings> GiftBoxSettings::Parse(std::string_view text, std::string_view file) {
  const Place place{std::string(file)};
  const auto parsed = base::ParseAsset(text, file);
  if (!parsed) return parsed.error();
  const json& document = parsed.value();
  // The empty path stands for the document itself, which has no field name of its own.
  if (auto error = OnlyFields(document, {"tutorialBox", "boxes", "puzzles"}, place, "")) return *error;
  GiftBoxSettings settings;
  auto tutorial = ReadBox(document["tutorialBox"], place, "tutorialBox");
  if (!tutorial) return tutorial.error();
  settings.tutorialBox = tutorial.value();
  // ReadBox accepts all four box types, so the caller decides which type fits the place: Tutorial
  // here, and anything but Tutorial in the sale list.
  if (settings.tutorialBox.config.boxType != BoxType::Tutorial)
    return place.Fail("tutorialBox.type", "expected Tutorial");
  // ReadBox has already refused counts above MaxPartsInBox, so this lower bound leaves exactly 9.
  if (settings.tutorialBox.config.chipsCountInBox < MaxPartsInBox)
    return place.Fail("tutorialBox.chipsCountInBox",
                      "must be 9: the tutorial box opens the whole knight puzzle");
  const json& boxes = document["boxes"];
  // The exact size is settled before the loop, so settings.boxes ends with BoxesForSale entries in
  // file order.
  if (!boxes.is_array() || boxes.size() != BoxesForSale)
    return place.Fail("boxes", "expected a list of three boxes");
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const std::string at = "boxes[" + std::to_string(i) + "]";
    auto box = ReadBox(boxes[i], place, at);
    if (!box) return box.error();
    if (box.value().config.boxType == BoxType::Tutorial)
      return place.Fail(at + ".type", "a box for sale cannot be the tutorial box");
    settings.boxes.push_back(box.value());
  }
  auto puzzles = ReadPuzzles(document["puzzles"], place);
  if (!puzzles) return puzzles.error();
  settings.puzzles = std::move(puzzles).value();
  return settings;
}

// These values do not pass through Parse, so an edit here must keep the same rules by hand: three
// boxes for sale, one puzzle per kind and 1 to 9 parts in a box.
GiftBoxSettings GiftBoxSettings::Defaults() {
  using board::ChessType;
  // The weights add up to 100, so each can be read as a percentage: 40 for Knight down to 5 for
  // King. All three boxes for sale share this list.
  const std::vector<ChipDropRate> rates = {{ChessType::Knight, 40},
                                           {ChessType::Rook, 25},
                                           {ChessType::Bishop, 20},
                                           {ChessType::Queen, 10},
                                           {ChessType::King, 5}};
  GiftBoxSettings settings;
  settings.tutorialBox = {0, {BoxType::Tutorial, 9, {{ChessType::Knight, 1}}}};
  settings.boxes = {{10000, {BoxType::AnyChips, 3, rates}},
                    {25000, {BoxType::AtLeastOneNew, 4, rates}},
                    {60000, {BoxType::AtLeastOneStrongNew, 5, rates}}};
  settings.puzzles = {{"Knight", ChessType::Knight},
                      {"Rook", ChessType::Rook},
                      {"Bishop", ChessType::Bishop},
                      {"Queen", ChessType::Queen},
                      {"King", ChessType::King}};
  return settings;
}

// ReadBox matches the asset's "type" against these strings, so changing one also changes what the
// file must contain.
const char* BoxTypeName(BoxType type) {
  switch (type) {
    case BoxType::AnyChips:
      return "AnyChips";
    case BoxType::AtLeastOneNew:
      return "AtLeastOneNew";
    case BoxType::AtLeastOneStrongNew:
      return "AtLeastOneStrongNew";
    case BoxType::Tutorial:
      return "Tutorial";
  }
  return "";
}

// KindNamed relies on these spellings for both "chipType" and "chessType".
const char* ChessTypeName(board::ChessType type) {
  switch (type) {
    case board::ChessType::Knight:
      return "Knight";
    case board::ChessType::Rook:
      return "Rook";
    case board::ChessType::Bishop:
      return "Bishop";
    case board::ChessType::Queen:
      return "Queen";
    case board::ChessType::King:
      return "King";
  }
  return "";
}

}  // namespace progression
