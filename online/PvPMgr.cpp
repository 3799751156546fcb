#include "online/PvPMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/Random.h"
#include "match/LevelMgr.h"
#include "match/rules/LevelRecord.h"
#include "online/rules/OpponentNames.h"
#include "online/rules/PvPRules.h"
#include "shell/saved/Stores.h"

namespace online {

namespace {

std::vector<std::string> LoadOpponents() {
  const auto text = engine::Resources::LoadText(PvPMgr::OpponentsResource);
  if (!text) {
    engine::Log::Error(text.error().message + "; every opponent is PLAYER", "PvPMgr");
    return OpponentTable({});
  }
  auto names = ReadOpponentNames(text.value(), PvPMgr::OpponentsResource);
  if (!names) {
    engine::Log::Error(names.error().message + "; every opponent is PLAYER", "PvPMgr");
    return OpponentTable({});
  }
  return OpponentTable(names.value());
}

}  // namespace

PvPMgr::PvPMgr() : opponents(LoadOpponents()) {}

int PvPMgr::GetLevel() { return shell::Prefs().GetInt(PVPLevelPref, 1); }

void PvPMgr::IncLevel() { shell::Prefs().SetInt(PVPLevelPref, GetLevel() + 1).IgnoreError(); }

int PvPMgr::GetOpponentLevel() {
  return OpponentLevel(match::LevelMgr::Current(), engine::Random::Range(-1, 3));
}

std::string PvPMgr::GetOpponentName() const {
  if (opponents.empty()) return "PLAYER";
  return opponents[OpponentIndex(GetLevel(), opponents.size())];
}

std::string PvPMgr::GetPlayerName() { return ShownPlayerName(shell::Prefs().GetString(PlayerNamePref, "")); }

void PvPMgr::SetPlayerName(const std::string& name) {
  shell::Prefs().SetString(PlayerNamePref, name).IgnoreError();
}

// The difficulty mode's first-mover rule, the one the bot match uses; the level manager's own
// rule (from level 4, L mod 3 is 1) is another.
int PvPMgr::GetFirstMovePlayerId(int level) { return match::rules::LevelRecord::PvPFirstMovePlayerId(level); }

void PvPMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

}  // namespace online
