// Linked into every test program: a test that reads the game's assets finds
// the repository's own, compiled in, from any working folder, as the
// benchmarks do. ZELVANOR_ASSETS, when set, still says where they are.
#include <cstdlib>

namespace {

const bool assetsFolderKnown = [] {
  // Before main: no thread runs yet to read the environment.
  return setenv("ZELVANOR_ASSETS", ZELVANOR_TEST_ASSETS, /*overwrite=*/0) == 0;
}();

}  // namespace
