#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// JSON of plain records. Records describe their fields with nlohmann's
// NLOHMANN_DEFINE_TYPE_* macros (fields are written in name order).
// Nothing here throws: unreadable text reads as the caller's default.
namespace Json {

using Document = nlohmann::json;

// The parsed document, or nothing when the text is not JSON.
std::optional<Document> Parse(std::string_view text);

// Bytes that are not UTF-8 are written as U+FFFD rather than failing.
template <class T>
std::string Write(const T& value) {
  return Document(value).dump(-1, ' ', false, Document::error_handler_t::replace);
}

// Whether a number document holds a value a plain number of type T can take
// as it is: no fraction for an integer type, nothing out of the type's range.
template <class T>
bool FitsNumber(const Document& document) {
  if (document.is_number_unsigned()) {
    const auto value = document.get<Document::number_unsigned_t>();
    if constexpr (std::is_integral_v<T>) {
      return value <= static_cast<std::make_unsigned_t<T>>(std::numeric_limits<T>::max());
    } else {
      return true;
    }
  }
  if (document.is_number_integer()) {
    const auto value = document.get<Document::number_integer_t>();
    if constexpr (std::is_integral_v<T>) {
      if constexpr (std::is_unsigned_v<T>) {
        return value >= 0 && static_cast<std::make_unsigned_t<Document::number_integer_t>>(value) <=
                                 std::numeric_limits<T>::max();
      } else {
        return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
      }
    } else {
      return true;
    }
  }
  const double value = document.get<Document::number_float_t>();
  if (!std::isfinite(value)) return false;
  if constexpr (std::is_integral_v<T>) {
    // Beyond these bounds the cast to T would be undefined; both are exact doubles.
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lowest = std::is_signed_v<T> ? -limit : 0.0;
    return value == std::trunc(value) && value >= lowest && value < limit;
  } else {
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<T>::max());
  }
}

// The value read from `text`, or `fallback` when the text is empty, not JSON
// or does not match T (a plain number must fit T as it is).
template <class T>
T ReadOr(std::string_view text, T fallback) {
  std::optional<Document> document = Parse(text);
  if (!document) return fallback;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (!document->is_number() || !FitsNumber<T>(*document)) return fallback;
  }
  try {
    return document->get<T>();
  } catch (const nlohmann::json::exception&) {
    return fallback;
  }
}

}  // namespace Json
}  // namespace engine
