// quick-actions.json from the data folder: a list of actions or none, never a crash.
#include <cstdlib>

#include "engine/core/LogCapture.h"
#include "fuzz/FuzzInput.h"
#include "platform/QuickActions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const auto items = platform::QuickActions::Parse(fuzz::Text(data, size), "quick-actions.json");
  if (!items) return 0;
  for (const auto& item : *items) {
    if (item.id.empty()) std::abort();  // an action without an id is left out
  }
  return 0;
}
