#pragma once

#include <functional>
#include <string_view>

namespace match::rules {

// Receives the rules' diagnostic lines (the game passes them to its log with
// the right tag); empty means nobody listens, and then no text is built.
using RulesLog = std::function<void(std::string_view)>;

}  // namespace match::rules
