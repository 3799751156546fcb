/*
 * Turns a resource name into a file under the root folder and reads it as text or JSON. Each load
 * checks the name, finds the file, reads it and, for JSON, parses it; the first step to fail
 * returns its error. The root is worked out anew on each call, so a changed override or
 * environment takes effect at once.
 */
#include "engine/core/Resources.h"

#include "base/TextFile.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path& Override() {
  static fs::path root;
  return root;
}

fs::path ExecutableFolder() {
  std::error_code ec;
  // This link exists on Linux; where it cannot be read, the result is an empty path and Root skips
  // this choice.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

bool IsSafeName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos) {
    return false;
  }
  const fs::path p(name);
  // Joining an absolute path to the root would replace the root altogether.
  if (p.is_absolute() || p.has_root_name()) return false;
  // Compares whole parts, so "a..b" passes and "a/../b" does not.
  for (const fs::path& part : p) {
    if (part == "..") return false;
  }
  return true;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

fs::path Resources::Root() {
  if (!Override().empty()) return Override();
  // An empty variable counts as unset.
  if (const char* env = std::getenv("ZELVANOR_ASSETS"); env && *env) return fs::path(env);
  std::error_code ec;
  const fs::path beside = ExecutableFolder() / "assets";
  if (!ExecutableFolder().empty() && fs::is_directory(beside, ec)) return beside;
  return fs::current_path(ec) / "assets";
}

void Resources::SetRoot(fs::path root) { Override() = std::move(root); }

base::Result<fs::path> Resources::Locate(std::string_view name) {
  if (!IsSafeName(name))
    return base::Error{"resource name '" + std::string(name) + "' is not a plain relative name"};
  const fs::path base = Root() / fs::path(name);
  if (IsFile(base)) return base;
  // The exact name wins, then the first extension in this order: "LocData" finds LocData.txt
  // before LocData.json. The extension is appended, not swapped, so "a.b" tries "a.b.txt".
  for (const char* ext : {".txt", ".json", ".csv", ".bytes"}) {
    fs::path candidate = base;
    candidate += ext;
    if (IsFile(candidate)) return candidate;
  }
  return base::Error{"resource '" + std::string(name) + "' not found in " + Root().string()};
}

bool Resources::Exists(std::string_view name) { return Locate(name).ok(); }

base::Result<std::string> Resources::LoadText(std::string_view name) {
  base::Result<fs::path> path = Locate(name);
  if (!path) return path.error();
  base::Result<std::string> text = base::ReadTextFile(path.value(), base::TextFileCap::kResource);
  if (!text)
    return base::Error{"resource '" + std::string(name) + "' could not be read: " + text.error().message};
  return text;
}

base::Result<Json::Document> Resources::LoadJson(std::string_view name) {
  base::Result<std::string> text = LoadText(name);
  if (!text) return text.error();
  std::optional<Json::Document> doc = Json::Parse(text.value());
  if (!doc) return base::Error{"resource '" + std::string(name) + "' is not valid JSON"};
  return *std::move(doc);
}

}  // namespace engine
