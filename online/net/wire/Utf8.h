#pragma once

#include <cstddef>
#include <string_view>

namespace online::net {

// Whether `text` is well-formed UTF-8: no stray continuation bytes, no over-long
// forms, no surrogates, nothing above U+10FFFF, no character cut short.
bool IsValidUtf8(std::string_view text);

// How many bytes of `text` the longest run of whole, well-formed characters from
// its start takes, at most `maxBytes`: where a text is cut so that it still reads.
std::size_t WholeCharacterPrefix(std::string_view text, std::size_t maxBytes);

}  // namespace online::net
