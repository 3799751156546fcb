/*
 * Keeps texts by entry name: in a SQLite file with the values sealed by libsodium, in a map in
 * memory, or not at all when the store cannot be used. For the file, Open() clears leftovers of
 * interrupted key creation, settles the key in secure.key, opens secure.db and has CheckKey()
 * confirm that the two belong together before it builds the store. Reads and writes then go
 * straight to the database, with Unseal() and Seal() around the value; entry names are stored as
 * they are.
 */
#include "engine/storage/SecureStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/storage/SqliteDatabase.h"

namespace engine {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Owns one descriptor and closes it on every way out of a scope. A negative value, from a failed
// open(), is held but not closed; copying is barred because two owners would close the same number
// twice.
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

// write() may take fewer bytes than asked: if 20 of 32 go out, the next round writes the 12 from
// data + 20. An interrupting signal just repeats the round, and a size of 0 succeeds without a
// write.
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
    // O_TRUNC clears a leftover from an earlier process that had the same id, O_NOFOLLOW refuses a
    // symbolic link under that name, and 0600 keeps the key from other users from the start.
    FileDescriptor fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
      sodium_memzero(key.data(), key.size());
      return SystemError("cannot create key file", temporary);
    }
    written = WriteAll(fd.get(), key.data(), key.size());
    if (written && fsync(fd.get()) != 0) written = base::Error{std::strerror(errno)};
  }
  // link() fails with EEXIST when the name is taken, where rename() would silently replace a key
  // that another process already uses.
  if (written && link(temporary.c_str(), file.c_str()) != 0) {
    // Folders without hard links (some removable or network file systems)
    // get a plain rename, which only another process racing us could defeat.
    const int linkError = errno;
    std::error_code ignored;
    // Say link() gives EPERM on a file system without hard links: with no key file there yet, the
    // rename goes ahead. linkError was copied first because exists() may change errno.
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
  // O_NONBLOCK keeps open() from waiting for a writer should the path be a named pipe, which the
  // S_ISREG check then turns away.
  FileDescriptor fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return SystemError("cannot read key file", file);
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) return SystemError("cannot read key file", file);
  if (!S_ISREG(info.st_mode)) return base::Error{"key file " + file.string() + " is not a regular file"};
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
  // The length must be exact. With 32-byte keys, a file of 31 bytes ends the loop early, and a
  // 33rd byte makes the extra read return 1 rather than 0; both count as damage.
  if (got != key.size() || read(fd.get(), &extra, 1) != 0) {
    sodium_memzero(key.data(), key.size());
    return base::Error{"key file " + file.string() + " is damaged (a key file holds " +
                       std::to_string(key.size()) + " bytes)"};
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
  // A row means yes. Without one, Done() separates an empty table, which means no, from a failed
  // read, which counts as yes.
  return row.value().Step() || !row.value().Done();
}

bool IsEmptyFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 &&
         !error;
}

// A key file's private temporary name, "secure.key.new-<pid>".
constexpr std::string_view kTemporaryPrefix = "secure.key.new-";

// Signal 0 only tests for the process. EPERM means it exists but belongs to another user; ids of 0
// and below are kept out because kill() takes them as groups of processes.
bool ProcessIsAlive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

// A process killed while it created the key leaves its temporary behind, key
// material and all. Those of processes still running are theirs to finish.
void RemoveStaleKeyTemporaries(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kTemporaryPrefix)) continue;
    const std::string_view digits = std::string_view(name).substr(kTemporaryPrefix.size());
    pid_t pid = 0;
    const auto [end, parsed] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // The whole rest of the name must be a number: "secure.key.new-4321" is spared while process
    // 4321 runs, but "secure.key.new-43x" names no process and is removed.
    const bool named = parsed == std::errc() && end == digits.data() + digits.size();
    if (named && (pid == getpid() || ProcessIsAlive(pid))) continue;
    // Overwrite the key bytes before letting go of the name.
    FileDescriptor fd(open(entry.path().c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    // Opened without O_TRUNC, so the zeros are written over the existing bytes, st_size of them. A
    // symbolic link fails to open because of O_NOFOLLOW, and the removal below takes away the link
    // alone.
    if (fd.get() >= 0 && fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode)) {
      const std::vector<unsigned char> zeros(static_cast<size_t>(info.st_size), 0);
      if (WriteAll(fd.get(), zeros.data(), zeros.size())) fsync(fd.get());
    }
    std::filesystem::remove(entry.path(), error);
  }
}

base::Result<Key> LoadOrCreateKey(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "secure.key";
  const std::filesystem::path database = folder / "secure.db";
  // An empty key file is what a first run cut off by a power failure leaves
  // behind (earlier builds also left it after a crash). Nothing can have been
  // sealed under it, so a fresh key replaces it, unless entries exist.
  std::error_code error;
  // An empty key file beside a database with entries is left alone; ReadKeyFile() then refuses it
  // as damaged, which keeps a new key from taking its place.
  if (IsEmptyFile(file) && !MayHoldSecrets(database)) std::filesystem::remove(file, error);
  if (std::filesystem::exists(file, error)) return ReadKeyFile(file);
  // A missing key with entries in place: a new key would leave them sealed for good.
  if (MayHoldSecrets(database)) {
    return base::Error{"the key file " + file.string() + " is missing, but " + database.string() +
                       " holds entries sealed under it"};
  }
  auto created = CreateKeyFile(file);
  // Say two processes start at once and both find no key. The second link() fails with EEXIST, and
  // the loser reads the winner's file, which is complete because it only got its name after being
  // written.
  if (!created && std::filesystem::exists(file, error))
    return ReadKeyFile(file);  // another process won the race
  return created;
}

// nonce followed by the authenticated cipher text
std::string Seal(const Key& key, std::string_view plain) {
  // With 24 bytes of nonce and 16 of authentication tag, a 5-byte text gives a 45-byte box. The
  // nonce is drawn anew for each call, since reusing one under the same key would break the
  // cipher; it need not be secret and is kept in front because Unseal() needs it.
  std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(box.data());
  randombytes_buf(out, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), out, key.data());
  return box;
}

std::optional<std::string> Unseal(const Key& key, const std::string& box) {
  constexpr size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  // Without this check the subtraction below would wrap around. A box of exactly 40 bytes can be
  // valid and holds the empty text.
  if (box.size() < overhead) return std::nullopt;
  const auto* in = reinterpret_cast<const unsigned char*>(box.data());
  std::string plain(box.size() - overhead, '\0');
  // The tag is verified as part of opening, so a wrong key and an altered box both end here, and
  // nothing tells them apart.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                 in + crypto_secretbox_NONCEBYTES, box.size() - crypto_secretbox_NONCEBYTES,
                                 in, key.data()) != 0) {
    return std::nullopt;
  }
  return plain;
}

// A known text sealed under the key, kept in a table of its own (the entries
// are stored as they always were), so that a wrong key shows at open instead
// of entry by entry.
constexpr std::string_view kKeyCheck = "zelvanor secure store key check";

std::optional<std::string> OneBox(SqliteDatabase& db, const char* sql) {
  auto select = db.Prepare(sql);
  if (!select || !select.value().Step()) return std::nullopt;
  return select.value().ColumnText(0);
}

// Expects the secrets table to exist, so Open() creates it first. A check that opens settles the
// matter. Otherwise the first entry decides, and with no entries the check is written anew,
// replacing one left from an earlier key.
base::Status CheckKey(SqliteDatabase& db, const Key& key, const std::filesystem::path& database) {
  const auto refuse = [&](const std::string& why) {
    return base::Error{"secure store " + database.string() + " cannot be used: " + why};
  };
  if (base::Status created = db.Execute(
          "CREATE TABLE IF NOT EXISTS keycheck (id INTEGER PRIMARY KEY CHECK (id = 1), box BLOB NOT NULL);");
      !created) {
    return refuse(created.error().message);
  }
  const std::optional<std::string> firstEntry = OneBox(db, "SELECT box FROM secrets LIMIT 1;");
  const std::optional<std::string> check = OneBox(db, "SELECT box FROM keycheck WHERE id = 1;");
  const bool checkOpens = check && Unseal(key, *check) == std::string(kKeyCheck);
  if (checkOpens) return base::Status::Ok();
  // With no check yet (a store from before it), the first entry says whether the key is right.
  const bool entryOpens = firstEntry && Unseal(key, *firstEntry).has_value();
  // Entries beside a check that did not open are refused even if the first entry opens. Entries
  // without a check pass only if the first one opens, and the check is then added.
  if (firstEntry && (check || !entryOpens)) {
    return refuse("its entries were sealed under another key than " +
                  (database.parent_path() / "secure.key").string() + " (the key file was replaced)");
  }
  // Nothing is sealed under any other key: seal the check under this one.
  auto insert = db.Prepare("INSERT OR REPLACE INTO keycheck (id, box) VALUES (1, ?1);");
  if (!insert) return refuse(insert.error().message);
  if (base::Status written = insert.value().BindBlob(1, Seal(key, kKeyCheck)).Run(); !written)
    return refuse(written.error().message);
  return base::Status::Ok();
}

// Nothing is held back for a later save as in PrefsStore: each call runs its own statement, and
// the mutex lets one thread at a time use the database.
class FileSecureStore final : public SecureStore {
 public:
  FileSecureStore(const Key& key, std::unique_ptr<SqliteDatabase> db, std::filesystem::path database)
      : key_(key), db_(std::move(db)), database_(std::move(database)) {}
  ~FileSecureStore() override { sodium_memzero(key_.data(), key_.size()); }

 protected:
  base::Result<std::string> Read(std::string_view key) override {
    std::lock_guard lock(mutex_);
    auto select = db_->Prepare("SELECT box FROM secrets WHERE key = ?1;");
    if (!select) return ReadError(key, select.error().message);
    SqliteStatement& row = select.value();
    row.Bind(1, key);
    if (!row.Step()) {
      if (base::Status done = row.Done(); !done) return ReadError(key, done.error().message);
      // No row is not an error: a missing entry reads as an empty text, the same as an entry
      // stored empty.
      return std::string();
    }
    std::optional<std::string> plain = Unseal(key_, row.ColumnText(0));
    if (!plain) return ReadError(key, "the entry is damaged");
    return *std::move(plain);
  }

  base::Status Write(std::string_view key, std::string_view value) override {
    std::lock_guard lock(mutex_);
    auto insert = db_->Prepare("INSERT OR REPLACE INTO secrets (key, box) VALUES (?1, ?2);");
    if (!insert) return WriteError(key, insert.error().message);
    base::Status status = insert.value().Bind(1, key).BindBlob(2, Seal(key_, value)).Run();
    return status ? status : WriteError(key, status.error().message);
  }

  base::Status Erase(std::string_view key) override {
    std::lock_guard lock(mutex_);
    auto erase = db_->Prepare("DELETE FROM secrets WHERE key = ?1;");
    if (!erase) return WriteError(key, erase.error().message);
    base::Status status = erase.value().Bind(1, key).Run();
    return status ? status : WriteError(key, status.error().message);
  }

 private:
  base::Error ReadError(std::string_view key, const std::string& why) const {
    return base::Error{"secure store " + database_.string() + ": cannot read entry " + std::string(key) +
                       ": " + why};
  }
  base::Error WriteError(std::string_view key, const std::string& why) const {
    return base::Error{"secure store " + database_.string() + ": cannot save entry " + std::string(key) +
                       ": " + why};
  }

  std::mutex mutex_;
  Key key_;
  std::unique_ptr<SqliteDatabase> db_;
  std::filesystem::path database_;
};

// Keeps plain texts that go with the object, and answers as the file store does: an empty text for
// a missing entry, success for erasing one.
class MemorySecureStore final : public SecureStore {
 public:
  void SimulateFailure(bool fail) override {
    std::lock_guard lock(mutex_);
    // While set, the three operations return an error before touching values_, so the earlier
    // entries read back once it is cleared.
    fail_ = fail;
  }

 protected:
  base::Result<std::string> Read(std::string_view key) override {
    std::lock_guard lock(mutex_);
    if (fail_) return base::Error{"cannot read secure entry " + std::string(key) + ": simulated failure"};
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
  }

  base::Status Write(std::string_view key, std::string_view value) override {
    std::lock_guard lock(mutex_);
    if (fail_) return base::Error{"cannot save secure entry " + std::string(key) + ": simulated failure"};
    values_.insert_or_assign(std::string(key), std::string(value));
    return base::Status::Ok();
  }

  base::Status Erase(std::string_view key) override {
    std::lock_guard lock(mutex_);
    if (fail_) return base::Error{"cannot save secure entry " + std::string(key) + ": simulated failure"};
    if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
    return base::Status::Ok();
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> values_;
  bool fail_ = false;
};

// Fails each read, write and erase with the one reason it was built with, so Prefs always has a
// store to hand out.
class UnusableSecureStore final : public SecureStore {
 public:
  explicit UnusableSecureStore(base::Error why) : why_(std::move(why)) {}

 protected:
  base::Result<std::string> Read(std::string_view) override { return why_; }
  base::Status Write(std::string_view, std::string_view) override { return why_; }
  base::Status Erase(std::string_view) override { return why_; }

 private:
  base::Error why_;
};

}  // namespace

base::Result<std::unique_ptr<SecureStore>> SecureStore::Open(const std::filesystem::path& folder) {
  // sodium_init() gives 1 when the library was already set up, so only a negative result is a
  // failure.
  if (sodium_init() < 0) return base::Error{"cannot initialise the cryptography library"};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return base::Error{"cannot create " + folder.string() + ": " + error.message()};

  RemoveStaleKeyTemporaries(folder);
  auto key = LoadOrCreateKey(folder);
  if (!key) return key.error();
  const std::filesystem::path database = folder / "secure.db";
  auto db = SqliteDatabase::Open(database);
  if (!db)
    return base::Error{"secure store " + database.string() + " cannot be opened: " + db.error().message};
  if (base::Status created = db.value()->Execute(
          "CREATE TABLE IF NOT EXISTS secrets (key TEXT PRIMARY KEY NOT NULL, box BLOB NOT NULL);");
      !created) {
    return base::Error{"secure store " + database.string() + " cannot be read: " + created.error().message};
  }
  if (base::Status checked = CheckKey(*db.value(), key.value(), database); !checked) {
    sodium_memzero(key.value().data(), key.value().size());
    return checked.error();
  }
  auto store = std::make_unique<FileSecureStore>(key.value(), std::move(db).value(), database);
  // The store has copied the key into key_ and wipes that in its destructor; this clears the local
  // one.
  sodium_memzero(key.value().data(), key.value().size());
  return std::unique_ptr<SecureStore>(std::move(store));
}

std::unique_ptr<SecureStore> SecureStore::InMemory() { return std::make_unique<MemorySecureStore>(); }

std::unique_ptr<SecureStore> SecureStore::Unusable(base::Error why) {
  return std::make_unique<UnusableSecureStore>(std::move(why));
}

}  // namespace engine
