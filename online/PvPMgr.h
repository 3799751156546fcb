#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace online {

// The PvP page's saved values (the typed name, the PvP level) and its opponents.
// The first-move rule it names is the level manager's own.
class PvPMgr : public engine::Component {
 public:
  static inline PvPMgr* Agent = nullptr;
  static constexpr const char* PlayerNamePref = "PlayerNamePref";
  static constexpr const char* PVPLevelPref = "PVPLevelPref";
  static constexpr const char* OpponentsResource = "pvp-opponents.json";

  std::vector<std::string> opponents;

  PvPMgr();
  void Init() { Agent = this; }
  static int GetLevel();
  static void IncLevel();
  static int GetOpponentLevel();
  std::string GetOpponentName() const;
  static std::string GetPlayerName();
  static void SetPlayerName(const std::string& name);
  static int GetFirstMovePlayerId(int level);

  void OnDestroy() override;
};

}  // namespace online
