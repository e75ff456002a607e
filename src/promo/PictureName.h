#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Longest plain file name taken from outside.
inline constexpr std::size_t kMaxPlainNameBytes = 128;

/// Whether `name` may name a file in one of our folders as it is: 1 to kMaxPlainNameBytes
/// letters, digits, '.', '_' and '-', and neither "." nor "..". No separator ('/', '\\'),
/// drive colon, NUL, percent-escape or space can pass, so such a name never leaves its folder
/// or means something else once decoded.
bool IsPlainFileName(std::string_view name);

/// A picture name from a configuration, checked: what to ask its server for, and the file it
/// is cached as.
struct PictureFile {
  /// Appended to the server's picture folder ("pic.png", or "pic?t=5.png" with its query).
  std::string request;
  /// The cache file's name: the whole name, or the part before "?t=" ("pic").
  std::string stored;
};

/// `name` is a plain file name, or one followed by a cache-busting query "?t=" + plain
/// characters (the cached file is then named by the part before the "?"). Anything else is
/// refused: nothing.
std::optional<PictureFile> CheckPictureName(std::string_view name);

/// Whether `bytes` begin as a PNG or a JPEG file does: the only pictures the cache keeps.
bool IsPngOrJpeg(std::string_view bytes);

/// The path of the plain file `name` in `folder`, once everything in it is resolved (links
/// too); nothing when it would not sit directly in `folder`.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder,
                                                std::string_view name);

}  // namespace game
