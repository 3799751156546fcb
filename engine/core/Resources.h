#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/text/Json.h"

namespace engine {

// Built-in resources: files of the assets folder, loaded by name. A name is a relative path
// without "..", with or without its extension ("LocData" finds LocData.txt or
// LocData.json). The folder is ZELVANOR_ASSETS when set, else "assets" beside the
// executable (the build puts it there), else "assets" in the working directory.
class Resources {
 public:
  static std::filesystem::path Root();
  // For tests: read from `root` instead; an empty path goes back to the usual search.
  static void SetRoot(std::filesystem::path root);

  static base::Result<std::string> LoadText(std::string_view name);
  static base::Result<Json::Document> LoadJson(std::string_view name);
  static bool Exists(std::string_view name);

 private:
  static base::Result<std::filesystem::path> Locate(std::string_view name);
};

}  // namespace engine
