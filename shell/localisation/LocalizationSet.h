#pragma once

#include "shell/localisation/LanguageRegistry.h"
#include "shell/localisation/LocalizationSheet.h"

#include <string>
#include <vector>

namespace shell {

// Every language of a sheet, under its upper-cased code, in column order.
class LocalizationSet {
 public:
  LocalizationSet() = default;
  // A repeated key or code keeps its first row or column; a row with fewer
  // translations than codes reads as the empty text in the missing columns.
  explicit LocalizationSet(const LocalizationSheet& sheet);

  bool HasLanguage(const std::string& code) const { return Find(code) != nullptr; }
  // The registry of a code (any letter case), or none.
  const LanguageRegistry* Find(const std::string& code) const;
  const std::vector<std::pair<std::string, LanguageRegistry>>& Languages() const { return languages_; }

  void Dispose();

 private:
  std::vector<std::pair<std::string, LanguageRegistry>> languages_;
  bool _disposed = false;
};

std::string ToUpperAscii(std::string text);

}  // namespace shell
