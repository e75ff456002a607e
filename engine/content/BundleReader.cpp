#include "engine/content/BundleReader.h"

#include <zip.h>

#include <algorithm>

namespace engine {

namespace {

// Room taken before an entry is read; a bigger one grows as it inflates.
constexpr std::size_t kReserveBytes = 1u << 20;

std::string ZipError(zip_error_t* error) {
  const char* s = zip_error_strerror(error);
  return s ? s : "unknown zip error";
}

// Why the zip did not open, in the terms of what is wrong with the file.
std::string OpenFailure(zip_error_t* error) {
  switch (zip_error_code_zip(error)) {
    // libzip's "File already exists": its directory names one entry twice.
    case ZIP_ER_EXISTS: return "two entries have the same name";
    case ZIP_ER_MEMORY: return ZipError(error);
    default: return ZipError(error) + " (truncated or not a zip file)";
  }
}

}  // namespace

BundleReader::BundleReader(const std::string& bytes, std::string label) : label_(std::move(label)) {
  if (bytes.size() > Bundle::kMaxFileBytes) {
    Fail("larger than " + std::to_string(Bundle::kMaxFileBytes) + " bytes");
    return;
  }
  zip_error_t zerr;
  zip_error_init(&zerr);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
  if (!source) {
    std::string why = ZipError(&zerr);
    zip_error_fini(&zerr);
    Fail(why);
    return;
  }
  // The central directory against the local headers: a truncated file stops here, at once.
  zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
  if (!zip_) {
    std::string why = OpenFailure(&zerr);
    zip_error_fini(&zerr);
    zip_source_free(source);
    Fail(why);
    return;
  }
  zip_error_fini(&zerr);
  count_ = zip_get_num_entries(zip_, 0);
  if (count_ < 0) {
    Fail("cannot list entries");
    return;
  }
  if (static_cast<std::size_t>(count_) > Bundle::kMaxEntries) {
    Fail("too many entries");
    return;
  }
  bundle_ = std::shared_ptr<Bundle>(new Bundle(label_));
}

BundleReader::~BundleReader() {
  if (file_) zip_fclose(file_);
  if (zip_) zip_discard(zip_);  // frees the source too
}

void BundleReader::Fail(const std::string& why) {
  error_ = label_ + ": not a usable bundle: " + why;
  bundle_.reset();
  Finish();
}

void BundleReader::Finish() {
  if (file_) zip_fclose(file_);
  file_ = nullptr;
  if (zip_) zip_discard(zip_);
  zip_ = nullptr;
  entryBytes_ = {};
  done_ = true;
}

// Opens the next file entry; false when the bundle failed or every entry has been read.
bool BundleReader::OpenNext() {
  while (next_ < count_) {
    const auto index = static_cast<zip_uint64_t>(next_++);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, index, ZIP_FL_ENC_RAW, &st) != 0 || !st.name) {
      Fail("cannot read entry " + std::to_string(index));
      return false;
    }
    std::string name = st.name;
    if (!name.empty() && name.back() == '/') {  // a folder entry
      name.pop_back();
      if (!name.empty() && !IsSafeRelativeName(name)) {
        Fail("refused entry name \"" + std::string(st.name) + "\"");
        return false;
      }
      continue;
    }
    if (!IsSafeRelativeName(name)) {
      Fail("refused entry name \"" + name + "\"");
      return false;
    }
    if (bundle_->entries_.count(name)) {
      Fail("duplicate entry \"" + name + "\"");
      return false;
    }
    if ((st.valid & ZIP_STAT_SIZE) && st.size > Bundle::kMaxEntryBytes) {
      Fail("entry \"" + name + "\" is larger than " + std::to_string(Bundle::kMaxEntryBytes) +
           " bytes");
      return false;
    }
    file_ = zip_fopen_index(zip_, index, 0);
    if (!file_) {
      Fail("cannot open entry \"" + name + "\": " + ZipError(zip_get_error(zip_)));
      return false;
    }
    entryName_ = std::move(name);
    entryBytes_.clear();
    // The header's size is checked against what inflates (libzip does not for deflated
    // entries), and only room for a modest part of it is taken up front.
    entrySize_ = (st.valid & ZIP_STAT_SIZE) ? static_cast<long long>(st.size) : -1;
    entryBytes_.reserve(
        std::min(entrySize_ > 0 ? static_cast<std::size_t>(entrySize_) : 0, kReserveBytes));
    return true;
  }
  return false;
}

// Reads the open entry on; false when the bundle failed.
bool BundleReader::ReadSome(std::size_t budget) {
  char buffer[16384];
  for (;;) {
    const std::size_t want = std::clamp<std::size_t>(budget, 1, sizeof buffer);
    const zip_int64_t n = zip_fread(file_, buffer, want);
    if (n < 0) {
      Fail("entry \"" + entryName_ + "\" is damaged: " + ZipError(zip_file_get_error(file_)));
      return false;
    }
    if (n == 0) break;  // the whole entry, its checksum checked
    entryBytes_.append(buffer, static_cast<std::size_t>(n));
    if (entryBytes_.size() > Bundle::kMaxEntryBytes) {
      Fail("entry \"" + entryName_ + "\" is larger than " + std::to_string(Bundle::kMaxEntryBytes) +
           " bytes");
      return false;
    }
    budget -= std::min(budget, static_cast<std::size_t>(n));
    if (budget == 0) return true;  // more next time
  }
  zip_fclose(file_);
  file_ = nullptr;
  if (entrySize_ >= 0 && entryBytes_.size() != static_cast<std::size_t>(entrySize_)) {
    Fail("entry \"" + entryName_ + "\" is damaged: it holds " + std::to_string(entryBytes_.size()) +
         " bytes, its header says " + std::to_string(entrySize_));
    return false;
  }
  total_ += entryBytes_.size();
  if (total_ > Bundle::kMaxTotalBytes) {
    Fail("contents larger than " + std::to_string(Bundle::kMaxTotalBytes) + " bytes");
    return false;
  }
  bundle_->entries_.emplace(std::move(entryName_), std::move(entryBytes_));
  entryBytes_ = {};
  return true;
}

bool BundleReader::Step(std::size_t budget) {
  if (done_) return true;
  budget = std::max<std::size_t>(budget, 1);
  const std::size_t before = total_ + entryBytes_.size();
  while (total_ + entryBytes_.size() - before < budget) {
    if (!file_ && !OpenNext()) {
      if (done_) return true;  // failed
      if (bundle_->entries_.empty()) {
        Fail("it holds nothing");
      } else {
        Finish();
      }
      return true;
    }
    const std::size_t used = total_ + entryBytes_.size() - before;
    if (!ReadSome(budget - std::min(budget, used))) return true;
  }
  return false;
}

std::shared_ptr<Bundle> BundleReader::Take(std::string* error) {
  while (!Step(static_cast<std::size_t>(-1))) {
  }
  if (!bundle_ && error) *error = error_;
  return std::move(bundle_);
}

}  // namespace engine
