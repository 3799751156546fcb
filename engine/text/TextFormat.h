#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "engine/text/Culture.h"
#include "engine/text/FormatArg.h"

namespace engine {

// Composite formatting of texts such as "{0}", "{1:N0}$", "{0,5:F2}":
// each "{index[,width][:format]}" is replaced by that argument formatted
// with NumberFormat; "{{" and "}}" stand for single braces. A positive width
// pads on the left, a negative one on the right; a width of a million or
// more makes the text malformed.
namespace TextFormat {

base::Result<std::string> TryFormat(const Culture& culture, std::string_view composite,
                                    const std::vector<FormatArg>& args);

// Under the current culture. A malformed composite text, or one that names a
// missing argument, is returned unchanged.
template <class... Args>
std::string Format(std::string_view composite, Args&&... args) {
  base::Result<std::string> text =
      TryFormat(Culture::Current(), composite, {FormatArg(std::forward<Args>(args))...});
  return text ? std::move(text).value() : std::string(composite);
}

template <class... Args>
std::string Format(const Culture& culture, std::string_view composite, Args&&... args) {
  base::Result<std::string> text = TryFormat(culture, composite, {FormatArg(std::forward<Args>(args))...});
  return text ? std::move(text).value() : std::string(composite);
}

}  // namespace TextFormat
}  // namespace engine
