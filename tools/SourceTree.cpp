#include "tools/SourceTree.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <system_error>

namespace tools {
namespace fs = std::filesystem;
namespace {

bool IsSource(const fs::path& path) {
  static const std::array<std::string_view, 5> kinds{".h", ".hpp", ".cpp", ".cc", ".cxx"};
  const std::string extension = path.extension().string();
  return std::find(kinds.begin(), kinds.end(), extension) != kinds.end();
}

bool IsLeftOut(const fs::path& relative) {
  const std::string name = relative.filename().string();
  if (name.starts_with(".")) return true;
  return relative.has_parent_path() ? false : name.starts_with("build");
}

std::string_view SkipBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::optional<Include> ReadInclude(std::string_view line, int number) {
  line = SkipBlanks(line);
  if (!line.starts_with("#")) return std::nullopt;
  line = SkipBlanks(line.substr(1));
  if (!line.starts_with("include")) return std::nullopt;
  line = SkipBlanks(line.substr(std::string_view("include").size()));
  if (line.empty() || (line[0] != '"' && line[0] != '<')) return std::nullopt;
  const char close = line[0] == '"' ? '"' : '>';
  const size_t end = line.find(close, 1);
  if (end == std::string_view::npos) return std::nullopt;
  return Include{number, std::string(line.substr(1, end - 1)), close == '>'};
}

}  // namespace

SourceTree::SourceTree(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  fs::recursive_directory_iterator it(root_, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(root_);
    if (it->is_directory(ec)) {
      if (IsLeftOut(relative)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(ec) && IsSource(relative)) files_.push_back(relative.generic_string());
  }
  std::sort(files_.begin(), files_.end());
  index_.insert(files_.begin(), files_.end());
}

base::Result<std::vector<Include>> SourceTree::IncludesOf(const std::string& file) const {
  std::ifstream in(root_ / file);
  if (!in) return base::Error{"cannot be read"};
  std::vector<Include> includes;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (auto include = ReadInclude(line, number)) includes.push_back(std::move(*include));
  }
  return includes;
}

std::string SourceTree::Resolve(const std::string& file, const std::string& header) const {
  const std::string beside = (fs::path(file).parent_path() / header).lexically_normal().generic_string();
  if (Contains(beside)) return beside;
  return fs::path(header).lexically_normal().generic_string();
}

}  // namespace tools
