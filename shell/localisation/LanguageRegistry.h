#pragma once

#include <string>
#include <unordered_map>

namespace shell {

// The translations of one language, by key.
struct LanguageRegistry {
  std::unordered_map<std::string, std::string> translations;

  void Dispose() { translations.clear(); }
};

}  // namespace shell
