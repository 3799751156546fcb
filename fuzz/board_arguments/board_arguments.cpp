// The words after `zelvanor board`, one per line: an exit code of 0, 1 or 2
// and text, never a crash. The levels are the shipped ones (ZELVANOR_ASSETS).
#include <cstdlib>
#include <sstream>

#include "app/BoardCommand.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  for (const std::string_view part : fuzz::Parts(fuzz::Text(data, size), '\n')) {
    // A recipe file is the recipe fuzzer's job; reading files named at random is not wanted here.
    if (part == "--recipe") continue;
    args.emplace_back(part);
  }
  std::ostringstream out, err;
  const int code = app::RunBoardCommand(args, out, err);
  if (code < 0 || code > 2) std::abort();
  if (code != 0 && err.str().empty()) std::abort();
  return 0;
}
