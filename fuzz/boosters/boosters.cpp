// The booster bar's settings: any text is settings or a clear error, never a crash.
#include <cstdlib>

#include "engine/core/LogCapture.h"
#include "fuzz/FuzzInput.h"
#include "progression/boosters/BoosterButtonSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const auto settings = progression::BoosterButtonSettings::Parse(fuzz::Text(data, size));
  if (!settings && settings.error().message.empty()) std::abort();
  return 0;
}
