/*
 * Gathers a description of the machine from the Linux /proc files, the locale environment
 * variables and graphics values supplied from outside. Current puts these together afresh on each
 * call, unless an override is set, which then replaces the whole result. The locale is first
 * turned from POSIX form into a hyphenated tag, and the language name is derived from that tag.
 * One mutex guards the override and the graphics values.
 */
#include "platform/DeviceInfo.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace platform {

namespace {

std::mutex mutex;
std::optional<DeviceInfo> overrideInfo;
std::string graphicsName = "Desktop OpenGL renderer";
int graphicsMemory = 2048;

std::string ReadProcessor() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // A prefix test: rfind from position 0 can match only at the start of the line. The first such
    // line decides.
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
  }
  return "Unknown processor";
}

int ReadMemoryMegabytes() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long kilobytes = 0;
  // Reads a name and a number, then drops the rest of the line with its unit. "MemTotal: 16384000
  // kB" gives 16384000 / 1024 = 16000 MB.
  while (in >> key >> kilobytes) {
    if (key == "MemTotal:") return static_cast<int>(kilobytes / 1024);
    in.ignore(256, '\n');
  }
  return 0;
}

// The POSIX order of precedence for the message language; a variable that is set but empty is
// passed over.
std::string PosixLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

std::string LocaleFromPosix(std::string posix) {
  // Cut before the comparison below, so "C.UTF-8" also counts as "C" and gives "en-US".
  // "de_DE@euro" becomes "de_DE" and then "de-DE".
  posix = posix.substr(0, posix.find_first_of(".@"));
  if (posix.empty() || posix == "C" || posix == "POSIX") return "en-US";
  for (auto& c : posix) {
    if (c == '_') c = '-';
  }
  return posix;
}

std::string LanguageNameOfLocale(const std::string& locale) {
  static const std::map<std::string, std::string> names{
      {"ar", "Arabic"},     {"zh", "Chinese"}, {"fr", "French"},   {"de", "German"},  {"he", "Hebrew"},
      {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},  {"pt", "Portuguese"},
      {"ru", "Russian"},    {"es", "Spanish"}, {"th", "Thai"},     {"en", "English"}, {"nl", "Dutch"},
      {"pl", "Polish"},     {"tr", "Turkish"}, {"sv", "Swedish"}};
  std::string language = locale.substr(0, locale.find('-'));
  for (auto& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (language == "zh") {
    // A script ("zh-Hant-TW", "zh-Hans") decides; else the region ("zh-HK"); else plain Chinese.
    bool region = false, traditionalRegion = false;
    // Skips "zh-", leaving the subtags: "zh-TW" gives "TW", while a bare "zh" gives nothing to
    // loop over.
    std::stringstream parts(locale.size() > 3 ? locale.substr(3) : "");
    for (std::string part; std::getline(parts, part, '-');) {
      for (auto& c : part) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Returning at once lets the script beat the region: "zh-Hans-HK" is simplified although HK
      // alone means traditional.
      if (part == "HANT") return "ChineseTraditional";
      if (part == "HANS") return "ChineseSimplified";
      if (part.empty()) continue;
      region = true;
      traditionalRegion = traditionalRegion || part == "TW" || part == "HK" || part == "MO";
    }
    if (traditionalRegion) return "ChineseTraditional";
    // Any other subtag counts as a region, so "zh-CN" is simplified and only a bare "zh" stays
    // plain Chinese.
    return region ? "ChineseSimplified" : "Chinese";
  }
  const auto it = names.find(language);
  return it == names.end() ? "Unknown" : it->second;
}

DeviceInfo DeviceInfo::Current() {
  std::lock_guard lock(mutex);
  // Returned as it is: fields left unset in an override are not filled in from the machine.
  if (overrideInfo) return *overrideInfo;
  DeviceInfo info;
  info.processorType = ReadProcessor();
  info.graphicsDeviceName = graphicsName;
  info.systemMemorySize = ReadMemoryMegabytes();
  info.graphicsMemorySize = graphicsMemory;
  info.locale = LocaleFromPosix(PosixLocale());
  info.systemLanguage = LanguageNameOfLocale(info.locale);
  return info;
}

void DeviceInfo::SetOverride(std::optional<DeviceInfo> info) {
  std::lock_guard lock(mutex);
  overrideInfo = std::move(info);
}

// Has no visible effect while an override is set, but the values are kept for when it is removed.
void DeviceInfo::SetGraphicsDevice(std::string name, int memoryMegabytes) {
  std::lock_guard lock(mutex);
  graphicsName = std::move(name);
  graphicsMemory = memoryMegabytes;
}

}  // namespace platform
