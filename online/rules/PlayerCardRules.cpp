/*
 * Checks a player card field by field and repairs it instead of rejecting it. SanitizeCard
 * replaces a bad nick, loadout or country with its default and keeps the good ones, while the
 * numbers are parsed and clamped.
 */
#include "online/rules/PlayerCardRules.h"

#include <algorithm>
#include <string>

#include "online/rules/PeerRating.h"

namespace online {

bool IsCleanNick(std::string_view nick) {
  if (nick.empty()) return false;
  return std::none_of(nick.begin(), nick.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the
    // control-character test, so accented nicks would be refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f || c == '<' || c == '>' || c == '{' || c == '}';
  });
}

bool IsValidLoadout(std::string_view chessPos) {
  return chessPos.size() == 15 &&
         std::all_of(chessPos.begin(), chessPos.end(), [](char c) { return c >= '0' && c <= '5'; });
}

bool IsValidCountry(std::string_view country) {
  return country.size() == 2 &&
         std::all_of(country.begin(), country.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

PlayerMeta SanitizeCard(const PlayerMeta& card) {
  PlayerMeta clean = card;
  if (!IsCleanNick(card.Nick.view())) clean.Nick = kDefaultNick;
  if (!IsValidLoadout(card.ChessPos.view())) clean.ChessPos = kDefaultChessPos;
  if (!IsValidCountry(card.Country.view())) clean.Country = kDefaultCountry;
  // Written back from the parsed number, so the text is uniform as well as in range: "0900"
  // becomes "900" and "abc" becomes "1200".
  clean.Elo = net::FixedText(std::to_string(ParsePeerElo(card.Elo.view())));
  clean.TotalPoints = net::FixedText(std::to_string(ParsePeerTotalPoints(card.TotalPoints.view())));
  clean.GoldStreak = std::clamp(card.GoldStreak, 0, kMaxCardGoldStreak);
  return clean;
}

}  // namespace online
