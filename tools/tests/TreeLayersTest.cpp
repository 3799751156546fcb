#include <gtest/gtest.h>

#include "tools/LayerCheck.h"

namespace tools {
namespace {

const std::filesystem::path kRoot = ZELVANOR_SOURCE_DIR;

LayerReport CheckThisTree() {
  const auto table = LayerTable::Load(kRoot / "tools/layers.txt");
  if (!table) {
    ADD_FAILURE() << table.error().message;
    return {};
  }
  return CheckLayers(SourceTree(kRoot), table.value());
}

TEST(TreeLayers, EveryIncludeFollowsTheTable) {
  const LayerReport report = CheckThisTree();
  for (const Violation& violation : report.violations) ADD_FAILURE() << violation.ToString();
}

// An exception nobody needs any more is deleted, so the table says what the
// tree does.
TEST(TreeLayers, EveryExceptionIsStillNeeded) {
  const LayerReport report = CheckThisTree();
  for (const auto& edge : report.unusedExceptions) {
    ADD_FAILURE() << "tools/layers.txt:" << edge.line << ": no include in " << edge.from << " needs "
                  << edge.to << " any more (" << edge.reason << "); delete the exception";
  }
}

}  // namespace
}  // namespace tools
