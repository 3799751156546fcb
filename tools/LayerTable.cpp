#include "tools/LayerTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

namespace tools {
namespace {

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = text.find_first_not_of(" \t\r", at)) != std::string_view::npos) {
    const size_t end = std::min(text.find_first_of(" \t\r", at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

bool IsFilePath(std::string_view name) { return name.find('.') != std::string_view::npos; }

}  // namespace

// Reads the table line by line; names are checked once every line is in,
// so a line may name a folder whose own line comes later.
class LayerTable::Parser {
 public:
  explicit Parser(std::string_view name) : name_(name) {}

  base::Result<LayerTable> Run(std::string_view text) {
    int number = 0;
    for (size_t start = 0; start <= text.size(); ++number) {
      const size_t end = std::min(text.find('\n', start), text.size());
      if (base::Status read = Line(number + 1, text.substr(start, end - start)); !read) return read.error();
      start = end + 1;
    }
    if (inException_) return Fail(exceptionLine_, "the exception block has no \"end\"");
    if (base::Status names = CheckNames(); !names) return names.error();
    table_.ComputeReach();
    return std::move(table_);
  }

 private:
  struct Reference {
    std::string name;
    int line = 0;
    bool folderOnly = false;
  };

  base::Status Line(int number, std::string_view line) {
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) return {};
    if (line == "end") {
      if (!inException_) return Fail(number, "\"end\" outside an exception block");
      inException_ = false;
      return {};
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return Fail(number, "expected \"<folder>: <folders>\"");
    const std::vector<std::string> head = Words(line.substr(0, colon));
    const std::string_view rest = Trim(line.substr(colon + 1));
    if (head.empty()) return Fail(number, "nothing before ':'");
    if (inException_) return ExceptionEdges(number, head, Words(rest));
    if (head.size() == 1 && head[0] == "exception") return OpenException(number, rest);
    if (head.size() == 2 && head[0] == "group") return Declare(number, head[1], Words(rest), true);
    if (head.size() == 1 && head[0] == "test-only") return TestOnly(number, Words(rest));
    if (head.size() == 2 && head[0] == "library") return Library(number, head[1], Words(rest));
    if (head.size() != 1) return Fail(number, "unknown kind of line '" + std::string(line) + "'");
    if (head[0].ends_with("/tests")) return TestEdges(number, head[0], Words(rest));
    return Declare(number, head[0], Words(rest), false);
  }

  base::Status Declare(int number, const std::string& name, std::vector<std::string> targets, bool group) {
    if (table_.edges_.contains(name)) return Fail(number, "'" + name + "' has a line already");
    if (group && targets.empty()) return Fail(number, "the group '" + name + "' names nothing");
    Refer(targets, number, false);
    table_.edges_.emplace(name, std::move(targets));
    if (group) table_.groups_.insert(name);
    return {};
  }

  base::Status TestEdges(int number, const std::string& head, std::vector<std::string> targets) {
    const std::string folder = head.substr(0, head.size() - std::string_view("/tests").size());
    if (table_.testEdges_.contains(folder)) return Fail(number, "'" + head + "' has a line already");
    references_.push_back({folder, number, true});
    Refer(targets, number, false);
    table_.testEdges_.emplace(folder, std::move(targets));
    return {};
  }

  base::Status TestOnly(int number, const std::vector<std::string>& folders) {
    if (folders.empty()) return Fail(number, "test-only names no folder");
    Refer(folders, number, true);
    table_.testOnly_.insert(folders.begin(), folders.end());
    return {};
  }

  base::Status Library(int number, const std::string& prefix, std::vector<std::string> folders) {
    if (folders.empty()) return Fail(number, "the library '" + prefix + "' names no folder");
    Refer(folders, number, true);
    table_.libraries_.push_back({prefix, std::move(folders)});
    return {};
  }

  base::Status OpenException(int number, std::string_view reason) {
    if (reason.empty()) return Fail(number, "an exception gives its reason after ':'");
    inException_ = true;
    exceptionLine_ = number;
    reason_ = std::string(reason);
    return {};
  }

  base::Status ExceptionEdges(int number, const std::vector<std::string>& head,
                              const std::vector<std::string>& targets) {
    if (head.size() != 1 || targets.empty())
      return Fail(number, "an exception's line reads \"<folder or file>: <folders>\"");
    if (!IsFilePath(head[0])) references_.push_back({head[0], number, true});
    Refer(targets, number, true);
    for (const std::string& to : targets) table_.exceptions_.push_back({head[0], to, reason_, number});
    return {};
  }

  void Refer(const std::vector<std::string>& names, int number, bool folderOnly) {
    for (const std::string& name : names) references_.push_back({name, number, folderOnly});
  }

  base::Status CheckNames() const {
    for (const Reference& reference : references_) {
      if (!table_.edges_.contains(reference.name))
        return Fail(reference.line, "'" + reference.name + "' has no line of its own");
      if (reference.folderOnly && table_.groups_.contains(reference.name))
        return Fail(reference.line, "'" + reference.name + "' is a group; name its folders here");
    }
    return {};
  }

  base::Error Fail(int number, const std::string& message) const {
    return {name_ + ":" + std::to_string(number) + ": " + message};
  }

  std::string name_;
  LayerTable table_;
  std::vector<Reference> references_;
  bool inException_ = false;
  int exceptionLine_ = 0;
  std::string reason_;
};

base::Result<LayerTable> LayerTable::Parse(std::string_view text, std::string_view name) {
  return Parser(name).Run(text);
}

base::Result<LayerTable> LayerTable::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return base::Error{file.string() + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

std::set<std::string> LayerTable::Reach(const std::vector<std::string>& start) const {
  std::set<std::string> reached;
  std::set<std::string> visited;
  std::vector<std::string> pending(start.rbegin(), start.rend());
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (!visited.insert(name).second) continue;
    if (!groups_.contains(name)) reached.insert(name);
    const auto edges = edges_.find(name);
    if (edges != edges_.end()) pending.insert(pending.end(), edges->second.begin(), edges->second.end());
  }
  return reached;
}

void LayerTable::ComputeReach() {
  for (const auto& [name, targets] : edges_) {
    if (groups_.contains(name)) continue;
    reach_[name] = Reach(targets);
    testReach_[name] = reach_[name];
    if (const auto extra = testEdges_.find(name); extra != testEdges_.end())
      testReach_[name].merge(Reach(extra->second));
  }
}

Place LayerTable::PlaceOf(std::string_view path) const {
  std::string_view best;
  for (const auto& [name, targets] : edges_) {
    if (groups_.contains(name) || name.size() <= best.size()) continue;
    if (path == name || (path.starts_with(name) && path.size() > name.size() && path[name.size()] == '/'))
      best = name;
  }
  Place place{std::string(best), false};
  if (best.empty() || path.size() == best.size()) return place;
  // Any folder named tests between the folder and the file's name.
  std::string_view rest = path.substr(best.size() + 1);
  for (size_t slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/')) {
    if (rest.substr(0, slash) == "tests") place.tests = true;
    rest.remove_prefix(slash + 1);
  }
  return place;
}

bool LayerTable::MayInclude(const Place& from, const Place& to) const {
  if (from.folder.empty() || to.folder.empty()) return false;
  if (to.tests) return from.tests && from.folder == to.folder;
  if (IsTestOnly(to.folder)) return from.tests || from.folder == to.folder;
  if (from.folder == to.folder) return true;
  const auto& reach = from.tests ? testReach_ : reach_;
  const auto found = reach.find(from.folder);
  return found != reach.end() && found->second.contains(to.folder);
}

std::optional<size_t> LayerTable::ExceptionFor(std::string_view file, const Place& from,
                                               const Place& to) const {
  if (to.tests) return std::nullopt;
  for (size_t i = 0; i < exceptions_.size(); ++i) {
    const ExceptionEdge& edge = exceptions_[i];
    if ((edge.from == file || edge.from == from.folder) && edge.to == to.folder) return i;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> LayerTable::LibraryFolders(std::string_view header) const {
  const Library* best = nullptr;
  for (const Library& library : libraries_) {
    if (header.starts_with(library.prefix) &&
        (best == nullptr || library.prefix.size() > best->prefix.size()))
      best = &library;
  }
  if (best == nullptr) return std::nullopt;
  return best->folders;
}

}  // namespace tools
