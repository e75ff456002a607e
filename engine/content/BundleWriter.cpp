/*
 * Checks the entry names before it touches the disk, builds the zip in a temporary file and
 * renames that over the target, so a reader of the path never meets a half-written archive. The
 * loop only registers entries: libzip reads, compresses and writes their bytes inside zip_close,
 * so `entries` must stay unchanged until then.
 */
#include "engine/content/BundleWriter.h"

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "engine/content/Asset.h"

namespace engine {

namespace {
// 2000-01-01 00:00 in DOS form, written as is: no time zone can change it.
constexpr zip_uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
}  // namespace

bool WriteBundleFile(const std::string& path, const std::map<std::string, std::string>& entries,
                     std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  for (auto& [name, bytes] : entries)
    if (!IsSafeRelativeName(name)) return fail("refused entry name \"" + name + "\"");
  // In the target's own folder, so the rename stays on one file system; process 42 writes
  // "a.bundle" as "a.bundle.part42".
  const std::string temp = path + ".part" + std::to_string(::getpid());
  std::remove(temp.c_str());
  int code = 0;
  zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string why = zip_error_strerror(&e);
    zip_error_fini(&e);
    return fail("cannot create: " + why);
  }
  for (auto& [name, bytes] : entries) {  // std::map: already in name order
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!source) {
      zip_discard(zip);
      return fail("cannot add \"" + name + "\"");
    }
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive owns a source only once zip_file_add succeeds, so after a failure it is freed
      // by hand.
      zip_source_free(source);
      std::string why = zip_strerror(zip);
      zip_discard(zip);
      return fail("cannot add \"" + name + "\": " + why);
    }
    const auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(zip, i, ZIP_CM_DEFLATE, 9);
    zip_file_set_dostime(zip, i, kDosTime, kDosDate, 0);
    // Unix keeps the file mode in the upper 16 bits of the attributes: 0100644, a plain file its
    // owner may write.
    zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644u) << 16);
  }
  if (zip_close(zip) != 0) {
    std::string why = zip_strerror(zip);
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(zip);
    std::remove(temp.c_str());
    return fail("cannot write: " + why);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return fail("cannot move into place");
  }
  return true;
}

}  // namespace engine
