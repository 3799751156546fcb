/*
 * WholeCharacterPrefix picks how many bytes to keep, at most 29, so the copy fits the array.
 */
#include "online/net/wire/FixedText.h"

#include <algorithm>

#include "online/net/wire/Utf8.h"

namespace online::net {

FixedText::FixedText(std::string_view text) {
  const std::size_t kept = WholeCharacterPrefix(text, kMaxBytes);
  std::copy_n(text.begin(), kept, bytes_.begin());
  length_ = static_cast<std::uint16_t>(kept);
}

}  // namespace online::net
