/*
 * Writes each message as one line to standard error.
 */
#include "engine/Log.h"

#include <iostream>

namespace engine {

void LogInfo(std::string_view message) { std::cerr << message << '\n'; }

}  // namespace engine
