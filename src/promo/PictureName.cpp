/*
 * Checks picture names against a list of allowed characters, and settles which file on disk a name
 * may stand for. CheckPictureName works on text alone; PathInside repeats the plain-name check
 * before it asks the file system, so it does not depend on the other having run. IsPngOrJpeg
 * judges content by its first bytes and ignores the name.
 */
#include "src/promo/PictureName.h"

#include <system_error>

namespace game {

namespace {

bool IsPlainChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

bool AllPlain(std::string_view text) {
  for (const char c : text)
    if (!IsPlainChar(c)) return false;
  return true;
}

constexpr std::string_view kBuster = "?t=";

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxPlainNameBytes) return false;
  if (name == "." || name == "..") return false;
  return AllPlain(name);
}

std::optional<PictureFile> CheckPictureName(std::string_view name) {
  const std::size_t query = name.find('?');
  if (query == std::string_view::npos) {
    if (!IsPlainFileName(name)) return std::nullopt;
    return PictureFile{std::string(name), std::string(name)};
  }
  // "pic?t=5.png" splits at index 3 into "pic" and "?t=5.png"; what follows "?t=" must be plain,
  // so a second '?' is refused.
  const std::string_view stored = name.substr(0, query);
  const std::string_view rest = name.substr(query);
  if (!rest.starts_with(kBuster) || !AllPlain(rest.substr(kBuster.size()))) return std::nullopt;
  if (!IsPlainFileName(stored) || name.size() > kMaxPlainNameBytes * 2) return std::nullopt;
  return PictureFile{std::string(name), std::string(stored)};
}

bool IsPngOrJpeg(std::string_view bytes) {
  static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
  static constexpr std::string_view kJpeg = "\xff\xd8\xff";
  return bytes.starts_with(kPng) || bytes.starts_with(kJpeg);
}

std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder,
                                                std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
  if (ec || root.empty()) return std::nullopt;
  // A link is refused even when it dangles (resolving leaves a dangling one unresolved).
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(root / name, ec)))
    return std::nullopt;
  // Only the part that exists has to resolve, so a file not yet cached still gets a path. The
  // parent can be compared with root because both are in canonical form.
  const std::filesystem::path path = std::filesystem::weakly_canonical(root / name, ec);
  if (ec || path.parent_path() != root || path.filename() != name) return std::nullopt;
  return path;
}

}  // namespace game
