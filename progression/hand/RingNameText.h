#pragma once

#include <string>

#include "progression/rules/RingLevels.h"

namespace progression {

// The ring-name popup's text in the current language: the sheet's pattern "Ring.name" filled
// with the metal's and the gem's names (the keys Ring.metal.<level> and Ring.gem.<level>). A
// level the sheet has no name for reads as empty, as the rules' English does.
std::string RingNameText(Ring ring);

}  // namespace progression
