#pragma once

#include <string>
#include <vector>

#include "tools/LayerTable.h"
#include "tools/SourceTree.h"

namespace tools {

// One include, or one file, against the table.
struct Violation {
  std::string file;
  int line = 0;  // 0 when the whole file is meant
  std::string message;

  // "file:line: message", as compilers write it.
  std::string ToString() const;
};

struct LayerReport {
  std::vector<Violation> violations;
  // Exception edges no include needs any more: the layers hold there now.
  std::vector<LayerTable::ExceptionEdge> unusedExceptions;
};

// Checks every #include of every source of the tree against the table: the
// edges between folders, the test files and test-only folders, and the
// headers of the machine's libraries.
LayerReport CheckLayers(const SourceTree& tree, const LayerTable& table);

}  // namespace tools
