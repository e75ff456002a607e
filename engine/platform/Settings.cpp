#include "engine/platform/Settings.h"

#include <sqlite3.h>

#include <climits>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <thread>

#include "engine/core/Format.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// The kind of a stored value, kept beside it so a key read as another kind gives the default.
enum Kind : int { kString = 0, kInt = 1, kFloat = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";

/// One prepared statement, reset after every use.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool valid() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void BindText(int i, std::string_view text) const {
    sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  int Step() const { return sqlite3_step(stmt_); }
  void Reset() const {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// How long opening waits for a store another instance holds, in all.
constexpr auto kBusyWait = std::chrono::milliseconds(2000);

}  // namespace

/// Why a store could not be used: SQLite's result code and message, read right after the call
/// that failed, and whether the file's content is what is wrong.
struct Settings::Failure {
  int code = SQLITE_OK;
  std::string message;
  bool damaged = false;

  bool IsDamaged() const {
    const int primary = code & 0xff;
    return damaged || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
  }
  bool IsBusy() const {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  }
};

struct Settings::Db {
  sqlite3* handle = nullptr;
  bool persistent = false;
  std::unique_ptr<Statement> put, get, has, remove;

  ~Db() {
    put.reset();
    get.reset();
    has.reset();
    remove.reset();
    if (handle) sqlite3_close(handle);
  }

  bool Exec(const char* sql, std::string& error) const {
    Failure failure;
    if (Exec(sql, failure)) return true;
    error = failure.message;
    return false;
  }

  bool Exec(const char* sql, Failure& failure) const {
    char* message = nullptr;
    const int code = sqlite3_exec(handle, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return true;
    failure = {code, message ? message : sqlite3_errmsg(handle), false};
    sqlite3_free(message);
    return false;
  }

  /// A statement of ours, or false with why SQLite refused it, read at once: a later call
  /// that succeeds would leave only "not an error" to read.
  bool Make(std::unique_ptr<Statement>& out, const char* sql, Failure& failure) const {
    out = std::make_unique<Statement>(handle, sql);
    if (out->valid()) return true;
    const int code = sqlite3_errcode(handle);
    // A plain error here is a database whose settings table has other columns: not our store.
    if (code == SQLITE_ERROR)
      failure = {code, std::string("not a settings store: ") + sqlite3_errmsg(handle), true};
    else
      failure = {code, sqlite3_errmsg(handle), false};
    return false;
  }

  /// Makes the table and statements and checks the file reads; false with the reason if not.
  bool Prepare(Failure& failure, int busyMilliseconds) {
    // Before anything touches the file: another instance may hold it for a moment.
    sqlite3_busy_timeout(handle, busyMilliseconds);
    if (persistent) {
      // FULL: a committed write survives power loss too, not only a crash of the game.
      if (!Exec("PRAGMA journal_mode=WAL", failure) || !Exec("PRAGMA synchronous=FULL", failure))
        return false;
    }
    if (!Exec(kSchema, failure)) return false;
    {
      Statement check(handle, "PRAGMA quick_check");
      const int step = check.valid() ? check.Step() : sqlite3_errcode(handle);
      if (step != SQLITE_ROW) {
        failure = {sqlite3_errcode(handle), sqlite3_errmsg(handle), false};
        return false;
      }
      const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
      if (!verdict || std::string_view(verdict) != "ok") {
        failure = {SQLITE_CORRUPT, verdict ? verdict : "integrity check failed", true};
        return false;
      }
    }
    return Make(put,
                "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                failure) &&
           Make(get, "SELECT kind, value FROM settings WHERE key = ?1", failure) &&
           Make(has, "SELECT 1 FROM settings WHERE key = ?1", failure) &&
           Make(remove, "DELETE FROM settings WHERE key = ?1", failure);
  }
};

Settings::Settings(Runtime& runtime, const std::filesystem::path& folder)
    : runtime_(runtime), path_(folder / kFileName) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  Failure failure;
  if (!OpenWaiting(failure)) {
    if (failure.IsDamaged()) {
      // Only a file SQLite finds damaged goes aside: a held or unopenable one may be healthy.
      MoveAside(failure.message);
      if (!OpenWaiting(failure)) InMemory(failure);
    } else {
      InMemory(failure);
    }
  }
  runtime_.Provide<Settings>(this);
}

Settings::~Settings() {
  if (runtime_.Get<Settings>() == this) runtime_.Provide<Settings>(nullptr);
}

bool Settings::OpenWaiting(Failure& failure) {
  // A folder, link or pipe in the store's place is no database: it goes aside like one.
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path_, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    failure = {SQLITE_NOTADB, "not a file", true};
    return false;
  }
  // SQLite waits for a held lock itself, but answers busy at once where waiting could
  // deadlock (two instances opening a new store together): those tries are repeated.
  const auto until = std::chrono::steady_clock::now() + kBusyWait;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (Open(failure, static_cast<int>(std::max<std::int64_t>(left.count(), 1)))) return true;
    if (!failure.IsBusy() || std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool Settings::Open(Failure& failure, int busyMilliseconds) {
  db_ = std::make_unique<Db>();
  db_->persistent = true;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  const int code = sqlite3_open_v2(path_.c_str(), &db_->handle, flags, nullptr);
  if (code != SQLITE_OK) {
    failure = {code, db_->handle ? sqlite3_errmsg(db_->handle) : "out of memory", false};
  } else if (db_->Prepare(failure, busyMilliseconds)) {
    return true;
  }
  db_.reset();
  return false;
}

void Settings::InMemory(const Failure& failure) {
  if (failure.IsBusy())
    runtime_.log.Warning(
        Format("Settings: {0} is held by another program ({1}); left as it is, settings last "
               "only for this run",
               path_.string(), failure.message));
  else
    runtime_.log.Error(Format("Settings: cannot make {0} ({1}); settings last only for this run",
                              path_.string(), failure.message));
  db_ = std::make_unique<Db>();
  Failure none;
  if (sqlite3_open(":memory:", &db_->handle) != SQLITE_OK || !db_->Prepare(none, 0))
    runtime_.log.Error(Format("Settings: no store at all: {0}", none.message));
}

void Settings::MoveAside(const std::string& reason) {
  std::error_code ec;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = path_;
    aside += ".broken-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    runtime_.log.Warning(Format("Settings: cannot read {0} ({1}) nor move it aside: {2}",
                                path_.string(), reason, ec.message()));
    return;
  }
  // The log and index of the broken file belong to it, not to the fresh one.
  for (const char* suffix : {"-wal", "-shm"}) {
    auto side = path_;
    side += suffix;
    auto sideAside = aside;
    sideAside += suffix;
    if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, sideAside, ec);
  }
  runtime_.log.Warning(
      Format("Settings: cannot read {0} ({1}); moved it aside to {2} and started "
             "afresh",
             path_.string(), reason, aside.filename().string()));
}

void Settings::SetString(std::string_view key, std::string_view value) {
  if (!db_ || !db_->put) return;
  const Statement& s = *db_->put;
  s.BindText(1, key);
  sqlite3_bind_int(s.get(), 2, kString);
  s.BindText(3, value);
  if (s.Step() != SQLITE_DONE)
    runtime_.log.Error(Format("Settings: cannot write {0}: {1}", key, sqlite3_errmsg(db_->handle)));
  s.Reset();
}

void Settings::SetInt(std::string_view key, int value) {
  if (!db_ || !db_->put) return;
  const Statement& s = *db_->put;
  s.BindText(1, key);
  sqlite3_bind_int(s.get(), 2, kInt);
  sqlite3_bind_int64(s.get(), 3, value);
  if (s.Step() != SQLITE_DONE)
    runtime_.log.Error(Format("Settings: cannot write {0}: {1}", key, sqlite3_errmsg(db_->handle)));
  s.Reset();
}

void Settings::SetFloat(std::string_view key, float value) {
  if (!db_ || !db_->put) return;
  const Statement& s = *db_->put;
  s.BindText(1, key);
  sqlite3_bind_int(s.get(), 2, kFloat);
  sqlite3_bind_double(s.get(), 3, static_cast<double>(value));
  if (s.Step() != SQLITE_DONE)
    runtime_.log.Error(Format("Settings: cannot write {0}: {1}", key, sqlite3_errmsg(db_->handle)));
  s.Reset();
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  std::string out(fallback);
  if (!db_ || !db_->get) return out;
  const Statement& s = *db_->get;
  s.BindText(1, key);
  if (s.Step() == SQLITE_ROW && sqlite3_column_int(s.get(), 0) == kString) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    out.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 1)));
  }
  s.Reset();
  return out;
}

int Settings::GetInt(std::string_view key, int fallback) const {
  int out = fallback;
  if (!db_ || !db_->get) return out;
  const Statement& s = *db_->get;
  s.BindText(1, key);
  // A damaged value (not a whole number, or one no int holds) reads as missing rather than as
  // whatever its bits wrap to.
  if (s.Step() == SQLITE_ROW && sqlite3_column_int(s.get(), 0) == kInt &&
      sqlite3_column_type(s.get(), 1) == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(s.get(), 1);
    if (v >= INT_MIN && v <= INT_MAX) out = static_cast<int>(v);
  }
  s.Reset();
  return out;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
  float out = fallback;
  if (!db_ || !db_->get) return out;
  const Statement& s = *db_->get;
  s.BindText(1, key);
  if (s.Step() == SQLITE_ROW && sqlite3_column_int(s.get(), 0) == kFloat)
    out = static_cast<float>(sqlite3_column_double(s.get(), 1));
  s.Reset();
  return out;
}

bool Settings::HasKey(std::string_view key) const {
  if (!db_ || !db_->has) return false;
  const Statement& s = *db_->has;
  s.BindText(1, key);
  const bool found = s.Step() == SQLITE_ROW;
  s.Reset();
  return found;
}

void Settings::DeleteKey(std::string_view key) {
  if (!db_ || !db_->remove) return;
  const Statement& s = *db_->remove;
  s.BindText(1, key);
  if (s.Step() != SQLITE_DONE)
    runtime_.log.Error(
        Format("Settings: cannot delete {0}: {1}", key, sqlite3_errmsg(db_->handle)));
  s.Reset();
}

void Settings::DeleteAll() {
  if (!db_ || !db_->handle) return;
  std::string error;
  if (!db_->Exec("DELETE FROM settings", error))
    runtime_.log.Error(Format("Settings: cannot delete all keys: {0}", error));
}

void Settings::Save() {
  if (!db_ || !db_->persistent) return;
  std::string error;
  if (!db_->Exec("PRAGMA wal_checkpoint(PASSIVE)", error))
    runtime_.log.Warning(
        Format("Settings: cannot fold the log into {0}: {1}", path_.string(), error));
}

bool Settings::persistent() const { return db_ && db_->persistent; }

}  // namespace engine
