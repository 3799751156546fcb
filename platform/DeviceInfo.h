#pragma once

#include <optional>
#include <string>

namespace platform {

struct DeviceInfo {
  std::string processorType;
  std::string graphicsDeviceName;
  int systemMemorySize = 0;    // MB
  int graphicsMemorySize = 0;  // MB
  std::string systemLanguage;  // "French", "ChineseTraditional", "Unknown", ...
  std::string locale;          // "fr-FR"

  // This machine, unless a test or the desktop front end set an override.
  static DeviceInfo Current();
  static void SetOverride(std::optional<DeviceInfo> info);
  // The front end learns the graphics device once its renderer is up.
  static void SetGraphicsDevice(std::string name, int memoryMegabytes);
};

// "fr_FR.UTF-8" -> "fr-FR"; an empty or "C"/"POSIX" locale gives "en-US".
std::string LocaleFromPosix(std::string posix);
// The language name of a locale: "pt-BR" -> "Portuguese", "zh-TW" -> "ChineseTraditional".
std::string LanguageNameOfLocale(const std::string& locale);

}  // namespace platform
