#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens web addresses. Only http and https are let through; anything else
// (file:, javascript:, custom schemes, text with spaces or control
// characters) is refused and logged.
class WebBrowser {
 public:
  static bool IsAllowed(std::string_view url);
  static bool OpenURL(std::string_view url);
  // The front end installs the real opener; until then addresses are only recorded.
  static void SetOpener(std::function<void(const std::string&)> opener);
  static std::vector<std::string> Opened();
  static void ClearRecord();
  // Starts the desktop's browser with the address as its only argument (no shell).
  static void OpenWithSystemBrowser(const std::string& url);
};

}  // namespace platform
