// The tutorial levels: any text is a list of levels or a clear error, never a
// crash; every level that loads has its two steps.
#include <cstdlib>

#include "board/tutorial/TutorialLevelsFile.h"
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const auto levels = board::TutorialLevelsFile::Parse(fuzz::Text(data, size), "tutorial.json");
  if (!levels) {
    if (levels.error().message.empty()) std::abort();
    return 0;
  }
  for (const board::TutorialLevel& level : levels.value())
    if (level.Parts.size() < 2) std::abort();
  return 0;
}
