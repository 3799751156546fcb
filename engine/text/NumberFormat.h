#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/text/Culture.h"
#include "engine/text/FormatArg.h"

namespace engine {

// Formats one value with a format string, as the game's texts expect:
//   "" or "G"   general: integers in full, floating point in its shortest
//               exact form, exponent form for very large or small values
//   "N0", "N2"  fixed decimals with group separators
//   "F1", "F2"  fixed decimals without group separators
//   "D2"        integers padded with zeros to at least that many digits
//   "0.00", "0.#", "#,##0", "00"   custom patterns of 0 (digit), # (digit
//               when present), "." and "," with literal text around them
// Halves round away from zero. The culture gives the separators and the
// negative sign. An unknown format is an Error.
namespace NumberFormat {

base::Result<std::string> Format(const FormatArg& value, std::string_view format, const Culture& culture);
// The same under the current culture; an unknown format yields its own text.
std::string ToString(const FormatArg& value, std::string_view format = {});

}  // namespace NumberFormat
}  // namespace engine
