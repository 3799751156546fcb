// A number format ("N2", "0.#", "#,##0") from a translation: the first eight
// bytes are the number, the rest the format. Text or an error, never a crash.
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, 8);
  double real = 0;
  std::memcpy(&real, &bits, 8);
  const std::string_view format = fuzz::Text(data + 8, size - 8);
  const engine::FormatArg values[] = {engine::FormatArg(static_cast<long long>(bits)),
                                      engine::FormatArg(static_cast<unsigned long long>(bits)),
                                      engine::FormatArg(real), engine::FormatArg(static_cast<float>(real)),
                                      engine::FormatArg(std::numeric_limits<long long>::min())};
  for (const auto& value : values) {
    for (const char* culture : {"", "fr-FR"}) {
      const auto text = engine::NumberFormat::Format(value, format, engine::Culture::Get(culture));
      if (text && text.value().size() > 4096 + format.size() * 64) std::abort();
    }
  }
  return 0;
}
