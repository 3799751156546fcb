/*
 * Reads the authored names strictly, then lays them out as the opponent table. ReadOpponentNames
 * stops at the first problem, so its caller gets the full list or an error, never part of a list.
 * OpponentTable fills such a list in around the fixed PLAYER places.
 */
#include "online/rules/OpponentNames.h"

#include <array>
#include <string>

#include "base/AssetReader.h"
#include "online/rules/PvPRules.h"

namespace online {

namespace {

bool IsShownName(const std::string& name) {
  // The size counts bytes, which equals letters here because the loop refuses everything outside A
  // to Z and 0 to 9.
  if (name.empty() || name.size() > kOpponentNameMax) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace

base::Result<std::vector<std::string>> ReadOpponentNames(std::string_view text, std::string_view source) {
  auto document = base::ParseAsset(text, source);
  if (!document) return document.error();
  const base::AssetField at{std::string(source)};
  if (!document.value().is_object()) return at.Fail("expected an object");
  if (auto error = base::CheckFields(document.value(), {"names"}, at)) return *error;
  const base::AssetJson& names = document.value()["names"];
  const base::AssetField namesAt = at / "names";
  if (!names.is_array() || names.size() != kAuthoredOpponentNames)
    return namesAt.Fail("expected a list of " + std::to_string(kAuthoredOpponentNames) + " names");
  std::vector<std::string> read;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The type is tested first, so the conversion to a string runs only on a string.
    if (!names[i].is_string() || !IsShownName(names[i].get<std::string>()))
      return namesAt[i].Fail("expected one to six upper-case letters or digits");
    read.push_back(names[i].get<std::string>());
  }
  return read;
}

std::vector<std::string> OpponentTable(const std::vector<std::string>& authored) {
  // True marks a fixed PLAYER place: eight of the 23, which leaves fifteen for the authored names.
  constexpr std::array<bool, kOpponentCount> kPlayer = {false, false, true,  true,  false, false, true, false,
                                                        false, false, false, false, true,  false, true, true,
                                                        true,  true,  false, false, false, false, false};
  std::vector<std::string> table;
  std::size_t next = 0;
  for (bool player : kPlayer) {
    // next moves only when an authored name is used, so place 4 takes authored[2]. A list that is
    // too short leaves PLAYER in the remaining places.
    if (player || next >= authored.size())
      table.emplace_back("PLAYER");
    else
      table.push_back(authored[next++]);
  }
  return table;
}

}  // namespace online
