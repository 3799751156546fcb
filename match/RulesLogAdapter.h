#pragma once

#include <string_view>

#include "engine/core/Log.h"
#include "match/rules/RulesLog.h"

namespace match {

// The rules' diagnostic lines as engine info lines (untagged: the rating's own
// lines already begin with their "[BotDDA]" marker).
inline rules::RulesLog EngineRulesLog() {
  return [](std::string_view line) { engine::Log::Info(line); };
}

}  // namespace match
