/*
 * Splits at the last colon and accepts the port only if all the text after it is a number in
 * range.
 */
#include "services/HostPort.h"

#include <charconv>

namespace services {

base::Result<HostPort> HostPort::Parse(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return base::Error{"not HOST:PORT"};
  const std::string_view digits = text.substr(colon + 1);
  unsigned port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // The end check refuses trailing text: "host:80x" parses 80 but stops before the x.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || port < 1 ||
      port > 65535) {
    return base::Error{"not HOST:PORT"};
  }
  return HostPort{std::string(text.substr(0, colon)), static_cast<std::uint16_t>(port)};
}

}  // namespace services
