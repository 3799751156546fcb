// Saved and remote dates: a text and a custom format (the first line is the
// format, the rest the text) parse to a date or to nothing, inside the text.
#include <cstdlib>
#include <string>

#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Text(data, size);
  const std::size_t cut = input.find('\n');
  const std::string format(input.substr(0, cut));
  // A copy of exactly the text's size, so any read past its end is caught.
  const std::string_view rest = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
  const std::vector<char> text(rest.begin(), rest.end());
  const std::string_view view(text.data(), text.size());
  for (const auto kind : {engine::DateTimeKind::Utc, engine::DateTimeKind::Unspecified}) {
    if (const auto parsed = engine::DateTime::ParseExact(view, format, kind)) {
      if (parsed->Ticks() < 0 || parsed->Ticks() > engine::DateTime::MaxTicks) std::abort();
    }
  }
  for (const char* culture : {"", "en-US", "fr-FR"}) {
    (void)engine::DateTime::Parse(view, engine::Culture::Get(culture));
  }
  (void)engine::DateTime::Parse(input, engine::Culture::Invariant());
  return 0;
}
