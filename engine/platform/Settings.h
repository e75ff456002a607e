#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

/// The persistent key-value store: one SQLite database `settings.db` in a folder (the
/// persistent data folder), in WAL mode. Every write is committed before it returns, so a
/// crash right after it loses nothing.
///
/// A file that SQLite finds damaged or not a database, or a database that is no settings store,
/// is moved aside (`settings.db.broken-N`) with a warning and a fresh one is made. A store that
/// another program holds is waited for a moment; if it stays held, or it cannot be opened for
/// any other reason, the file is left alone and the store keeps its values in memory for the
/// run, with one line saying why, so the game always starts.
///
/// A key holds one value of one kind. Reading it as another kind gives the default, as a
/// missing key does.
class Settings {
 public:
  /// Opens or makes `folder`/settings.db and provides the store as a runtime service.
  Settings(Runtime& runtime, const std::filesystem::path& folder);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  static constexpr const char* kFileName = "settings.db";

  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);

  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Writes are already durable; this folds the write-ahead log into the main file.
  void Save();

  /// False while the store lives in memory only (its file could not be made).
  bool persistent() const;
  const std::filesystem::path& path() const { return path_; }

 private:
  struct Db;
  struct Failure;

  /// Opens the store, waiting a while for one another program holds.
  bool OpenWaiting(Failure& failure);
  bool Open(Failure& failure, int busyMilliseconds);
  /// Goes on with a store in memory for the run, saying why with one line.
  void InMemory(const Failure& failure);
  void MoveAside(const std::string& reason);

  Runtime& runtime_;
  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
};

}  // namespace engine
