#pragma once

#include <string_view>

#include "shell/localisation/LocalizationData.h"

namespace shell {

// The bytes of the translation sheet the program was built with.
std::string_view BuiltInSheetText();

// The English texts of that sheet, as a sheet of one language: what the labels
// say when the sheet beside the program is missing or cannot be read.
LocalizationData BuiltInEnglish();

}  // namespace shell
