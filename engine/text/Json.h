#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// JSON of plain records. Records describe their fields with ENGINE_JSON_RECORD
// below (fields are written in name order). Nothing here throws: unreadable
// text reads as the caller's default.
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

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsTextMap : std::false_type {};
template <class V, class C, class A>
struct IsTextMap<std::map<std::string, V, C, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Whether every number inside `document` fits where T would put it: the
// library converts numbers with plain casts, which are undefined for a value
// out of the target's range (-2e31 into an int). Other mismatches are left to
// the conversion, which reports them.
template <class T>
bool Fits(const Document& document) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    return Fits<std::underlying_type_t<T>>(document);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return !document.is_number() || FitsNumber<T>(document);
  } else if constexpr (IsVector<T>::value) {
    if (!document.is_array()) return true;
    for (const Document& item : document) {
      if (!Fits<typename T::value_type>(item)) return false;
    }
    return true;
  } else if constexpr (IsTextMap<T>::value) {
    if (document.is_object()) {
      for (const auto& [key, item] : document.items()) {
        if (!Fits<typename T::mapped_type>(item)) return false;
      }
    } else if (document.is_array()) {  // the library also reads a list of [key, value] pairs
      for (const Document& pair : document) {
        if (pair.is_array() && pair.size() == 2 && !Fits<typename T::mapped_type>(pair[1])) return false;
      }
    }
    return true;
  } else if constexpr (requires { JsonFieldsFit(document, static_cast<const T*>(nullptr)); }) {
    return JsonFieldsFit(document, static_cast<const T*>(nullptr));
  } else {
    static_assert(kAlwaysFalse<T>, "declare the record with ENGINE_JSON_RECORD");
    return false;
  }
}

// One field of a record: a missing field is left to the conversion.
template <class F>
bool FieldFits(const Document& record, const char* name) {
  if (!record.is_object()) return true;
  const auto found = record.find(name);
  return found == record.end() || Fits<F>(*found);
}

// The value read from `text`, or `fallback` when the text is empty, not JSON
// or does not match T (every number, also inside lists, maps and records,
// must fit its field as it is).
template <class T>
T ReadOr(std::string_view text, T fallback) {
  std::optional<Document> document = Parse(text);
  if (!document) return fallback;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (!document->is_number() || !FitsNumber<T>(*document)) return fallback;
  }
  if (!Fits<T>(*document)) return fallback;
  try {
    return document->get<T>();
  } catch (const nlohmann::json::exception&) {
    return fallback;
  }
}

}  // namespace Json
}  // namespace engine

// Declares a record's JSON form (its fields by name, as nlohmann's
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE does) together with the range check that
// Json::ReadOr runs on every field. Use it at namespace scope beside the type.
#define ENGINE_JSON_RECORD(Type, ...)                                                            \
  NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Type, __VA_ARGS__)                                          \
  [[maybe_unused]] inline bool JsonFieldsFit(const ::engine::Json::Document& engine_json_record, \
                                             const Type*) {                                      \
    using EngineJsonRecord = Type;                                                               \
    bool engine_json_fits = true;                                                                \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD_FITS, __VA_ARGS__))               \
    return engine_json_fits;                                                                     \
  }
#define ENGINE_JSON_FIELD_FITS(field)                                                                  \
  engine_json_fits = engine_json_fits && ::engine::Json::FieldFits<decltype(EngineJsonRecord::field)>( \
                                             engine_json_record, #field);
