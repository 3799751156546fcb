// Saved values read back as JSON (UsefulExtensions::GetClass and the records
// behind it): any text reads as a value or the caller's default, never as
// undefined behaviour; the fields of an outside file read as values or their
// defaults.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/JsonFields.h"
#include "engine/core/LogCapture.h"
#include "engine/text/Json.h"
#include "fuzz/FuzzInput.h"

namespace fuzz {

struct Inner {
  int Count = 0;
  float Ratio = 0;
  std::vector<std::int64_t> Totals;
};
ENGINE_JSON_RECORD(Inner, Count, Ratio, Totals)

struct Outer {
  std::string Name;
  bool Flag = false;
  Inner Part;
  std::map<std::string, unsigned> Counts;
  std::vector<Inner> Parts;
};
ENGINE_JSON_RECORD(Outer, Name, Flag, Part, Counts, Parts)

template <class T>
void Read(std::string_view text) {
  (void)engine::Json::ReadOr(text, T{});
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const std::string_view text = fuzz::Text(data, size);
  fuzz::Read<int>(text);
  fuzz::Read<unsigned>(text);
  fuzz::Read<std::int64_t>(text);
  fuzz::Read<float>(text);
  fuzz::Read<double>(text);
  fuzz::Read<bool>(text);
  fuzz::Read<std::string>(text);
  fuzz::Read<std::vector<int>>(text);
  fuzz::Read<std::vector<std::vector<std::int16_t>>>(text);
  fuzz::Read<std::map<std::string, float>>(text);
  fuzz::Read<fuzz::Outer>(text);
  const auto document = engine::Json::Parse(text);
  if (!document) return 0;
  const std::string written = engine::Json::Write(*document);
  if (!engine::Json::Parse(written)) std::abort();  // what is written reads back
  const engine::JsonFields fields(*document, "fuzz.json");
  for (const char* name : {"id", "title", "Count", "Ratio", "list", ""}) {
    (void)fields.Text(name, "");
    (void)fields.Bool(name, false);
    (void)fields.Int(name, 0);
    (void)fields.Float(name, 0.0f);
    (void)fields.Array(name);
    (void)fields.Object(name);
  }
  return 0;
}
