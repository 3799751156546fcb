#pragma once

#include <cstdlib>
#include <string>

namespace bench {

// The assets folder: ZELVANOR_ASSETS when set, else the repository's own,
// compiled in so that the benchmarks run from any working folder.
inline std::string AssetsFolder() {
  if (const char* assets = std::getenv("ZELVANOR_ASSETS"); assets && *assets) return assets;
  return ZELVANOR_BENCH_ASSETS;
}

}  // namespace bench
