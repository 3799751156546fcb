// The operation explainer's data: any text is the explainer's list or a clear
// error, never a crash.
#include <cstdlib>

#include "board/tutorial/OperationSO.h"
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const auto operations = board::OperationSO::Parse(fuzz::Text(data, size), "operations.json");
  if (!operations && operations.error().message.empty()) std::abort();
  return 0;
}
