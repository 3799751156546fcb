// A built-in resource asked for by name: only plain relative names inside the
// assets folder are found; every other name is an error, never a read outside.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "fuzz/FuzzInput.h"

namespace {

std::filesystem::path root;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A small assets folder of our own, with one secret file beside it.
  std::string pattern = (std::filesystem::temp_directory_path() / "zelvanor-fuzz-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  root = folder / "assets";
  std::filesystem::create_directories(root / "sub");
  std::ofstream(root / "LocData.json") << "{}";
  std::ofstream(root / "sub" / "levels.txt") << "levels";
  std::ofstream(folder / "secret.txt") << "secret";
  engine::Resources::SetRoot(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name = fuzz::Text(data, size);
  const auto text = engine::Resources::LoadText(name);
  if (text && text.value() == "secret") std::abort();  // read outside the assets folder
  (void)engine::Resources::Exists(name);
  (void)engine::Resources::LoadJson(name);
  return 0;
}
