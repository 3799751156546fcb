#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace tools {

// Where a file lies for the layer rules: a folder of the table (empty when
// none holds it) and whether it is in that folder's tests.
struct Place {
  std::string folder;
  bool tests = false;

  std::string Label() const { return tests ? folder + "/tests" : folder; }
};

// Which folder may include which (the text of tools/layers.txt, whose head
// explains the lines). A folder may include itself, the folders its line
// names and, through them, whatever those may include. A folder's tests may
// include what it may, its own tests, the test-only folders and what a
// "<folder>/tests:" line adds. Exception edges hold only for what they name.
class LayerTable {
 public:
  struct ExceptionEdge {
    std::string from;  // a folder (its tests too) or a file
    std::string to;
    std::string reason;
    int line = 0;
  };

  // `name` is what errors call the text.
  static base::Result<LayerTable> Parse(std::string_view text, std::string_view name = "tools/layers.txt");
  static base::Result<LayerTable> Load(const std::filesystem::path& file);

  // `path` is relative to the root of the tree, with '/' between parts.
  Place PlaceOf(std::string_view path) const;
  bool MayInclude(const Place& from, const Place& to) const;
  // The exception edge that lets `file` (in `from`) include `to`, as an index into exceptions().
  std::optional<size_t> ExceptionFor(std::string_view file, const Place& from, const Place& to) const;
  // The folders that may include a header of the machine's libraries, or
  // nothing when the table leaves the header free.
  std::optional<std::vector<std::string>> LibraryFolders(std::string_view header) const;
  bool IsTestOnly(const std::string& folder) const { return testOnly_.contains(folder); }

  const std::vector<ExceptionEdge>& exceptions() const { return exceptions_; }

 private:
  struct Library {
    std::string prefix;
    std::vector<std::string> folders;
  };
  class Parser;

  std::set<std::string> Reach(const std::vector<std::string>& start) const;
  void ComputeReach();

  std::map<std::string, std::vector<std::string>> edges_;  // folders and groups
  std::set<std::string> groups_;
  std::map<std::string, std::vector<std::string>> testEdges_;
  std::set<std::string> testOnly_;
  std::vector<Library> libraries_;
  std::vector<ExceptionEdge> exceptions_;
  std::map<std::string, std::set<std::string>> reach_;
  std::map<std::string, std::set<std::string>> testReach_;
};

}  // namespace tools
