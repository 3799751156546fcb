#include "engine/storage/SecureStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/storage/SqliteDatabase.h"

namespace engine {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

base::Error SystemError(const std::string& what, const std::filesystem::path& file) {
  return base::Error{what + " " + file.string() + ": " + std::strerror(errno)};
}

base::Status WriteAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return base::Error{std::strerror(errno)};
    data += written;
    size -= static_cast<size_t>(written);
  }
  return base::Status::Ok();
}

// The key is written and synced under a private temporary name and only then
// linked into place, so the key file is never seen empty or half written,
// whenever the program stops.
base::Result<Key> CreateKeyFile(const std::filesystem::path& file) {
  const std::filesystem::path temporary = file.string() + ".new-" + std::to_string(getpid());
  Key key;
  crypto_secretbox_keygen(key.data());
  base::Status written;
  {
    FileDescriptor fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
      sodium_memzero(key.data(), key.size());
      return SystemError("cannot create key file", temporary);
    }
    written = WriteAll(fd.get(), key.data(), key.size());
    if (written && fsync(fd.get()) != 0) written = base::Error{std::strerror(errno)};
  }
  if (written && link(temporary.c_str(), file.c_str()) != 0) {
    // Folders without hard links (some removable or network file systems)
    // get a plain rename, which only another process racing us could defeat.
    const int linkError = errno;
    std::error_code ignored;
    if (linkError == EEXIST || std::filesystem::exists(file, ignored)) {
      written = base::Error{"another key file is already in place"};
    } else if (rename(temporary.c_str(), file.c_str()) != 0) {
      written = base::Error{std::strerror(errno)};
    }
  }
  unlink(temporary.c_str());
  if (!written) {
    sodium_memzero(key.data(), key.size());
    return base::Error{"cannot write key file " + file.string() + ": " + written.error().message};
  }
  FileDescriptor folder(open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) fsync(folder.get());  // the new name survives a power cut
  return key;
}

base::Result<Key> ReadKeyFile(const std::filesystem::path& file) {
  FileDescriptor fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return SystemError("cannot read key file", file);
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) return SystemError("cannot read key file", file);
  if ((info.st_mode & 077) != 0) fchmod(fd.get(), 0600);  // ours: keep it private
  Key key;
  size_t got = 0;
  while (got < key.size()) {
    const ssize_t n = read(fd.get(), key.data() + got, key.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  unsigned char extra = 0;
  if (got != key.size() || read(fd.get(), &extra, 1) != 0) {
    sodium_memzero(key.data(), key.size());
    return base::Error{"key file " + file.string() + " is damaged"};
  }
  return key;
}

// Whether the database may hold entries sealed under some key; anything that
// cannot be checked counts as yes.
bool MayHoldSecrets(const std::filesystem::path& database) {
  std::error_code error;
  if (!std::filesystem::exists(database, error)) return static_cast<bool>(error);
  auto db = SqliteDatabase::Open(database);
  if (!db) return true;
  auto table =
      db.value()->Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'secrets';");
  if (!table || !table.value().Step()) return true;
  if (table.value().ColumnInt(0) == 0) return false;
  auto row = db.value()->Prepare("SELECT 1 FROM secrets LIMIT 1;");
  if (!row) return true;
  return row.value().Step() || !row.value().Done();
}

bool IsEmptyFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 &&
         !error;
}

base::Result<Key> LoadOrCreateKey(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "secure.key";
  // An empty key file is what a first run cut off by a power failure leaves
  // behind (earlier builds also left it after a crash). Nothing can have been
  // sealed under it, so a fresh key replaces it, unless entries exist.
  std::error_code error;
  if (IsEmptyFile(file) && !MayHoldSecrets(folder / "secure.db")) std::filesystem::remove(file, error);
  if (std::filesystem::exists(file, error)) return ReadKeyFile(file);
  auto created = CreateKeyFile(file);
  if (!created && std::filesystem::exists(file, error))
    return ReadKeyFile(file);  // another process won the race
  return created;
}

class FileSecureStore final : public SecureStore {
 public:
  FileSecureStore(const Key& key, std::unique_ptr<SqliteDatabase> db) : key_(key), db_(std::move(db)) {}
  ~FileSecureStore() override { sodium_memzero(key_.data(), key_.size()); }

  base::Result<std::string> Get(std::string_view key) override {
    std::lock_guard lock(mutex_);
    auto select = db_->Prepare("SELECT box FROM secrets WHERE key = ?1;");
    if (!select) return ReadError(key, select.error().message);
    SqliteStatement& row = select.value();
    row.Bind(1, key);
    if (!row.Step()) {
      if (base::Status done = row.Done(); !done) return ReadError(key, done.error().message);
      return std::string();
    }
    return Open(key, row.ColumnText(0));
  }

  base::Status Set(std::string_view key, std::string_view value) override {
    std::lock_guard lock(mutex_);
    auto insert = db_->Prepare("INSERT OR REPLACE INTO secrets (key, box) VALUES (?1, ?2);");
    if (!insert) return WriteError(key, insert.error().message);
    base::Status status = insert.value().Bind(1, key).BindBlob(2, Seal(value)).Run();
    return status ? status : WriteError(key, status.error().message);
  }

  base::Status Delete(std::string_view key) override {
    std::lock_guard lock(mutex_);
    auto erase = db_->Prepare("DELETE FROM secrets WHERE key = ?1;");
    if (!erase) return WriteError(key, erase.error().message);
    base::Status status = erase.value().Bind(1, key).Run();
    return status ? status : WriteError(key, status.error().message);
  }

 private:
  static base::Error ReadError(std::string_view key, const std::string& why) {
    return base::Error{"cannot read secure entry " + std::string(key) + ": " + why};
  }
  static base::Error WriteError(std::string_view key, const std::string& why) {
    return base::Error{"cannot write secure entry " + std::string(key) + ": " + why};
  }

  // nonce followed by the authenticated cipher text
  std::string Seal(std::string_view plain) const {
    std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), out,
                          key_.data());
    return box;
  }

  base::Result<std::string> Open(std::string_view key, const std::string& box) const {
    constexpr size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < overhead) return ReadError(key, "entry is damaged");
    const auto* in = reinterpret_cast<const unsigned char*>(box.data());
    std::string plain(box.size() - overhead, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   in + crypto_secretbox_NONCEBYTES, box.size() - crypto_secretbox_NONCEBYTES,
                                   in, key_.data()) != 0) {
      return ReadError(key, "entry is damaged or was written under another key");
    }
    return plain;
  }

  std::mutex mutex_;
  Key key_;
  std::unique_ptr<SqliteDatabase> db_;
};

class MemorySecureStore final : public SecureStore {
 public:
  base::Result<std::string> Get(std::string_view key) override {
    std::lock_guard lock(mutex_);
    if (fail_) return base::Error{"cannot read secure entry " + std::string(key) + ": simulated failure"};
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
  }

  base::Status Set(std::string_view key, std::string_view value) override {
    std::lock_guard lock(mutex_);
    if (fail_) return base::Error{"cannot write secure entry " + std::string(key) + ": simulated failure"};
    values_.insert_or_assign(std::string(key), std::string(value));
    return base::Status::Ok();
  }

  base::Status Delete(std::string_view key) override {
    std::lock_guard lock(mutex_);
    if (fail_) return base::Error{"cannot write secure entry " + std::string(key) + ": simulated failure"};
    if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
    return base::Status::Ok();
  }

  void SimulateFailure(bool fail) override {
    std::lock_guard lock(mutex_);
    fail_ = fail;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> values_;
  bool fail_ = false;
};

}  // namespace

base::Result<std::unique_ptr<SecureStore>> SecureStore::Open(const std::filesystem::path& folder) {
  if (sodium_init() < 0) return base::Error{"cannot initialise the cryptography library"};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return base::Error{"cannot create " + folder.string() + ": " + error.message()};

  auto key = LoadOrCreateKey(folder);
  if (!key) return key.error();
  auto db = SqliteDatabase::Open(folder / "secure.db");
  if (!db) return db.error();
  if (base::Status created = db.value()->Execute(
          "CREATE TABLE IF NOT EXISTS secrets (key TEXT PRIMARY KEY NOT NULL, box BLOB NOT NULL);");
      !created) {
    return base::Error{"secure store in " + folder.string() + " is unreadable: " + created.error().message};
  }
  auto store = std::make_unique<FileSecureStore>(key.value(), std::move(db).value());
  sodium_memzero(key.value().data(), key.value().size());
  return std::unique_ptr<SecureStore>(std::move(store));
}

std::unique_ptr<SecureStore> SecureStore::InMemory() { return std::make_unique<MemorySecureStore>(); }

}  // namespace engine
