#include "tools/LayerCheck.h"

#include <algorithm>
#include <optional>

namespace tools {
namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string Quoted(const Include& include) {
  return include.angled ? "<" + include.header + ">" : "\"" + include.header + "\"";
}

class FileCheck {
 public:
  FileCheck(const SourceTree& tree, const LayerTable& table, const std::string& file, LayerReport& report,
            std::vector<bool>& used)
      : tree_(tree), table_(table), file_(file), from_(table.PlaceOf(file)), report_(report), used_(used) {}

  void Run() {
    if (from_.folder.empty()) return Add(0, "lies in no folder of the layer table");
    auto includes = tree_.IncludesOf(file_);
    if (!includes) return Add(0, includes.error().message);
    for (const Include& include : includes.value()) Check(include);
  }

 private:
  void Check(const Include& include) {
    // <engine/...> is still one of ours.
    const bool project = !include.angled || (include.header.find('/') != std::string::npos &&
                                             !table_.PlaceOf(include.header).folder.empty());
    if (!project) return CheckLibrary(include);
    const Place to = table_.PlaceOf(include.angled ? include.header : tree_.Resolve(file_, include.header));
    if (to.folder.empty())
      return Add(include.line, "includes " + Quoted(include) + ", in no folder of the table");
    if (table_.MayInclude(from_, to)) return;
    if (const std::optional<size_t> exception = table_.ExceptionFor(file_, from_, to)) {
      used_[*exception] = true;
      return;
    }
    Add(include.line, "includes " + Quoted(include) + ": " + Why(to));
  }

  void CheckLibrary(const Include& include) {
    const auto folders = table_.LibraryFolders(include.header);
    if (!folders || std::find(folders->begin(), folders->end(), from_.folder) != folders->end()) return;
    Add(include.line, "includes " + Quoted(include) + ", a library of the machine only " + Joined(*folders) +
                          " may include");
  }

  std::string Why(const Place& to) const {
    if (to.tests) return "a test file of " + to.folder + ", for its own tests only";
    if (table_.IsTestOnly(to.folder)) return to.folder + " is for tests only";
    return from_.Label() + " may not include " + to.folder;
  }

  void Add(int line, std::string message) { report_.violations.push_back({file_, line, std::move(message)}); }

  const SourceTree& tree_;
  const LayerTable& table_;
  const std::string& file_;
  const Place from_;
  LayerReport& report_;
  std::vector<bool>& used_;
};

}  // namespace

std::string Violation::ToString() const {
  return file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
}

LayerReport CheckLayers(const SourceTree& tree, const LayerTable& table) {
  LayerReport report;
  std::vector<bool> used(table.exceptions().size(), false);
  for (const std::string& file : tree.files()) FileCheck(tree, table, file, report, used).Run();
  for (size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) report.unusedExceptions.push_back(table.exceptions()[i]);
  }
  return report;
}

}  // namespace tools
