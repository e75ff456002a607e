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
/// A database that cannot be opened or read is moved aside (`settings.db.broken-N`) with a
/// warning and a fresh one is made; when even that fails the store keeps its values in memory
/// for the run, so the game always starts.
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

  bool Open(std::string& error);
  void MoveAside(const std::string& reason);

  Runtime& runtime_;
  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
};

}  // namespace engine
