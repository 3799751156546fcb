#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"
#include "progression/rules/Loadout.h"

namespace progression {

// The saved forms of the loadout: "ChessPos" holds fifteen characters '0' to
// '5', "NewChessPos" fifteen decimal values 0 to 12 joined by ",".
struct LoadoutText {
  static constexpr const char* ChessPosKey = "ChessPos";
  static constexpr const char* NewChessPosKey = "NewChessPos";
  static constexpr const char* DefaultChessPos = "000000000000000";
  static constexpr const char* DefaultNewChessPos = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

  static const char* Key(LoadoutMode mode) {
    return mode == LoadoutMode::Merge ? NewChessPosKey : ChessPosKey;
  }
  static const char* Default(LoadoutMode mode) {
    return mode == LoadoutMode::Merge ? DefaultNewChessPos : DefaultChessPos;
  }

  // Anything but the exact form (length, separators, digits, range) is an
  // error naming the key and what is wrong; nothing is guessed.
  static base::Result<Loadout> Read(LoadoutMode mode, std::string_view text);
  static base::Result<Loadout> ReadChessPos(std::string_view text);
  static base::Result<Loadout> ReadNewChessPos(std::string_view text);

  // Puzzle: the values concatenated; merge: joined by ",".
  static std::string Write(LoadoutMode mode, const Loadout& loadout);
};

}  // namespace progression
