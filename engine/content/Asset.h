#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Log;

/// What a built-in resource or bundle entry is asked for as.
enum class AssetType : std::uint8_t { Template, Audio, Texture, Skeleton, Json, Bytes };

const char* AssetTypeName(AssetType type);

/// One loaded resource: its bytes, and whatever the media code made of them (a sound buffer,
/// a texture) through an AssetLoaders hook. Destroy() is what unloading a bundle with its
/// objects does: the bytes and the made object go, and every holder sees `destroyed()`.
class Asset {
 public:
  Asset(std::string name, AssetType type, std::string bytes, std::string label)
      : name_(std::move(name)), type_(type), bytes_(std::move(bytes)), label_(std::move(label)) {}

  const std::string& name() const { return name_; }
  AssetType type() const { return type_; }
  /// The file or entry it came from ("resources/Audios/jump.wav", "e_01.bundle:scenes/e_01.json").
  const std::string& label() const { return label_; }
  const std::string& bytes() const { return bytes_; }
  std::string_view text() const { return bytes_; }
  bool destroyed() const { return destroyed_; }

  /// The object a registered loader made, if any (nullptr once destroyed).
  template <class T>
  std::shared_ptr<T> object() const {
    return std::static_pointer_cast<T>(object_);
  }
  void SetObject(std::shared_ptr<void> object) { object_ = std::move(object); }
  /// Frees the bytes once the made object is all any holder needs (a decoded sound).
  void DropBytes() {
    bytes_.clear();
    bytes_.shrink_to_fit();
  }

  void Destroy() {
    destroyed_ = true;
    bytes_.clear();
    bytes_.shrink_to_fit();
    object_.reset();
  }

 private:
  std::string name_;
  AssetType type_;
  std::string bytes_;
  std::string label_;
  std::shared_ptr<void> object_;
  bool destroyed_ = false;
};

/// Per-type hooks that turn bytes into engine objects when an asset is loaded, so audio and
/// rendering can hand out their own types without this module knowing them. A loader that
/// returns nullptr (or throws) makes the load yield nothing, with its own warning.
class AssetLoaders {
 public:
  using Loader = std::function<std::shared_ptr<void>(const Asset& asset, Log& log)>;

  void Set(AssetType type, Loader loader) {
    loaders_[static_cast<int>(type)] = std::move(loader);
    replacing_.erase(static_cast<int>(type));
  }
  /// A hook whose object stands for the bytes (a decoded sound): they are freed once it is made.
  void SetReplacingBytes(AssetType type, Loader loader) {
    Set(type, std::move(loader));
    replacing_.insert(static_cast<int>(type));
  }
  /// Runs the hook for the asset's type, if there is one. False: the asset is unusable.
  bool Apply(Asset& asset, Log& log) const;

 private:
  std::unordered_map<int, Loader> loaders_;
  std::unordered_set<int> replacing_;
};

/// A name from content or from outside that is safe to turn into a path below a folder:
/// relative, "/"-separated, no empty, "." or ".." parts, no backslashes or NULs.
bool IsSafeRelativeName(std::string_view name);

/// The file extensions an asset of this type may have, best first ("" is the bare name).
std::span<const char* const> ExtensionsFor(AssetType type);
/// Whether the bytes of a file with extension `ext` are an asset of this type (a template and
/// a skeleton are both JSON; their shapes tell them apart).
bool BytesFitType(AssetType type, std::string_view ext, std::string_view bytes);

}  // namespace engine
