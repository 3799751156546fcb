#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace tools {

// One #include line of a source file.
struct Include {
  int line = 0;  // from 1
  std::string header;
  bool angled = false;  // <...> rather than "..."
};

// The C++ sources under a root, as paths relative to it with '/' between
// parts, sorted. Build folders (top-level names starting with "build") and
// hidden folders are left out.
class SourceTree {
 public:
  explicit SourceTree(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  const std::vector<std::string>& files() const { return files_; }
  bool Contains(const std::string& path) const { return index_.contains(path); }
  // Every line that starts with #include, wherever it sits.
  base::Result<std::vector<Include>> IncludesOf(const std::string& file) const;
  // Where a quoted include of `file` lands: beside the file when it is there,
  // else from the root, as the build's include path has it.
  std::string Resolve(const std::string& file, const std::string& header) const;

 private:
  std::filesystem::path root_;
  std::vector<std::string> files_;
  std::set<std::string> index_;
};

}  // namespace tools
