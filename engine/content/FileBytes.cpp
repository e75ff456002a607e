#include "engine/content/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes,
                                         std::string* error) {
  std::error_code ec;
  // A pipe or a device would block or never end: only plain files are read.
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::is_regular_file(status)) {
    if (error) *error = std::filesystem::exists(status) ? "not a regular file" : "no such file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    if (error) *error = ec.message();
    return std::nullopt;
  }
  if (size > maxBytes) {
    if (error) *error = "larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    if (error) *error = "short read";
    return std::nullopt;
  }
  return bytes;
}

namespace {

// Every byte to `fd`, through short writes and interruptions.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    std::remove(temp.c_str());
    return false;
  };
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write " + temp + ": " + std::strerror(errno));
  // On the disk before the rename: after a crash of the machine, not only of the process, the
  // name holds the old bytes or the new ones.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  if (::close(fd) != 0 || !written)
    return fail("cannot write " + temp + ": " + std::strerror(written ? errno : writeErrno));
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) return fail(ec.message());
  // The rename itself lasts once the folder is on the disk too.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace engine
