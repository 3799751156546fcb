/*
 * Declares a stateless helper that puts a string on the clipboard.
 */
#pragma once

#include <string>

namespace shell {

struct StringExtension {
  static void CopyToClipboard(const std::string& text);
};

}  // namespace shell
