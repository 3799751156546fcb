#pragma once

#include <filesystem>
#include <fstream>

// Marks a closed SQLite file as written by a newer file format, which this
// build may read but must not write: every save into it then fails, as with
// read-only saved data, also for a test run as root (which file modes do not
// stop). It is the damaged header byte of a file that still opens.
inline bool MakeDatabaseReadOnly(const std::filesystem::path& file) {
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  bytes.seekp(18);  // the file format write version
  bytes.put(3);
  return static_cast<bool>(bytes);
}
