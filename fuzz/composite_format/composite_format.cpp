// A translated composite text ("{0:N0} of {1,5}") filled with arguments: a
// text of bounded size or an error, never a crash or a huge allocation.
#include <cstdlib>

#include "engine/text/Culture.h"
#include "engine/text/TextFormat.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view composite = fuzz::Text(data, size);
  const std::vector<engine::FormatArg> args{engine::FormatArg(1234567LL), engine::FormatArg(-2.5),
                                            engine::FormatArg(std::string("word")), engine::FormatArg(1.5f),
                                            engine::FormatArg(true)};
  for (const char* culture : {"", "fr-FR", "de-DE"}) {
    const auto text = engine::TextFormat::TryFormat(engine::Culture::Get(culture), composite, args);
    if (text && text.value().size() > (std::size_t{1} << 20)) std::abort();
  }
  return 0;
}
