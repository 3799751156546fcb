#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/build/BoardMeshes.h"
#include "engine/render/MeshRecipe.h"

namespace board {
namespace {

// A piece built from placed shapes keeps a recipe that builds the very same mesh again (so it
// may be drawn with fewer subdivisions); a mesh with flat triangles has none to give.
TEST(BoardMeshes, ShapeBuiltMeshesKeepARecipeThatBuildsThemAgainAndFlatOnesHaveNone) {
  const std::vector<std::pair<std::string, std::shared_ptr<engine::Mesh>>> built = {
      {"pawn", BoardMeshes::Pawn()},
      {"divide sign", BoardMeshes::DivideSign()},
      {"percent sign", BoardMeshes::PercentSign()},
      {"cross", BoardMeshes::Cross()},
      {"disc", BoardMeshes::Disc(0.4f, 0.05f)}};
  for (const auto& [what, mesh] : built) {
    ASSERT_NE(mesh->recipe(), nullptr) << what;
    engine::Mesh again;
    mesh->recipe()->Build(again);
    ASSERT_EQ(again.vertices().size(), mesh->vertices().size()) << what;
    EXPECT_EQ(again.triangles(), mesh->triangles()) << what;
    for (std::size_t i = 0; i < again.vertices().size(); ++i)
      EXPECT_LT((again.vertices()[i] - mesh->vertices()[i]).magnitude(), 1e-5f) << what << " vertex " << i;
  }
  EXPECT_EQ(BoardMeshes::TrianglePlate(1.0f)->recipe(), nullptr);
  EXPECT_EQ(BoardMeshes::TriangleMark(1.0f)->recipe(), nullptr);
}

}  // namespace
}  // namespace board
