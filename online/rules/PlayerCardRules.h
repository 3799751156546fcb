#pragma once

#include <string_view>

#include "online/rules/PlayerMeta.h"

namespace online {

// A peer's player card as this game may use it. A field that is not what the game
// writes takes the default a missing card reads as, and the rest of the card is kept:
//   Nick        no control characters, no markup ("<", ">", "{", "}")  -> "Player"
//   ChessPos    exactly fifteen digits 0-5                             -> fifteen zeros
//   Country     two letters A-Z                                        -> "US"
//   Elo         a decimal integer, held within 1..5000                 -> 1200
//   TotalPoints a decimal integer, held within 0..104                  -> 0
//   GoldStreak  clamped to 0..3
inline constexpr const char* kDefaultNick = "Player";
inline constexpr const char* kDefaultCountry = "US";
inline constexpr const char* kDefaultChessPos = "000000000000000";
inline constexpr int kMaxCardGoldStreak = 3;

bool IsCleanNick(std::string_view nick);
bool IsValidLoadout(std::string_view chessPos);
bool IsValidCountry(std::string_view country);
PlayerMeta SanitizeCard(const PlayerMeta& card);

}  // namespace online
