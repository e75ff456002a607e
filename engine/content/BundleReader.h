#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/content/Bundle.h"

struct zip;
struct zip_file;

namespace engine {

/// Opens a bundle a slice at a time, so a big download is checked over several frames instead
/// of stalling one. The zip's structure is checked at once; then every entry is inflated and its
/// checksum checked, at most about `budget` bytes per Step. The result is the same Bundle, with
/// the same errors, as Bundle::FromBytes.
///
///   BundleReader reader(bytes, "level.bundle");   // `bytes` outlives the reader
///   while (!reader.Step(16 << 10)) {}             // one call a frame
///   std::shared_ptr<Bundle> bundle = reader.Take(&error);
class BundleReader {
 public:
  BundleReader(const std::string& bytes, std::string label);
  ~BundleReader();
  BundleReader(const BundleReader&) = delete;
  BundleReader& operator=(const BundleReader&) = delete;

  /// Inflates up to about `budget` bytes of entries (at least one read); true once finished,
  /// well or not.
  bool Step(std::size_t budget);
  bool done() const { return done_; }
  /// The checked bundle once done; nullptr with `error` saying why when the bytes are not one.
  std::shared_ptr<Bundle> Take(std::string* error);

 private:
  void Fail(const std::string& why);
  void Finish();
  bool OpenNext();
  bool ReadSome(std::size_t budget);

  std::string label_;
  std::string error_;
  std::shared_ptr<Bundle> bundle_;
  zip* zip_ = nullptr;
  zip_file* file_ = nullptr;
  long long count_ = 0;
  long long next_ = 0;
  std::string entryName_;
  std::string entryBytes_;
  long long entrySize_ = -1;  // what the entry's header says it inflates to; -1: not given
  std::size_t total_ = 0;
  bool done_ = false;
};

}  // namespace engine
