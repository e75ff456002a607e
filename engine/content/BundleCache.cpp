#include "engine/content/BundleCache.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/content/BundleReader.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The location is hashed into the file name: whatever a server sends, it never becomes a path.
std::string KeyOf(const std::string& location) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : location) h = (h ^ c) * 1099511628211ull;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

const std::string& BundleFetch::error() const {
  static const std::string kNoFetch = "no fetch";
  return state_ ? state_->error : kNoFetch;
}

// One fetch on its way: a file read, its entries checked, the copy written, a slice at a time.
struct BundleCache::Job {
  enum class Stage { Locate, Download, Read, Check, Write, Keep, Done };

  std::shared_ptr<BundleFetch::State> state;
  std::string location;
  std::uint32_t version = 0;
  std::string name;
  Stage stage = Stage::Read;
  bool fromCopy = false;  // the copy on disk is being read: when damaged, it is fetched again
  bool sliced = true;     // false: done within Load
  bool held = false;      // left alone by the frame pump until Complete
  std::string path;       // the file read
  std::size_t maxBytes = Bundle::kMaxFileBytes;
  std::ifstream in;
  std::size_t size = 0;
  std::size_t read = 0;
  std::string bytes;
  std::unique_ptr<BundleReader> reader;
  std::shared_ptr<Bundle> bundle;
  enum class Writing { NotStarted, Open, Written, Abandoned };
  Writing write = Writing::NotStarted;
  int commit = 0;  // of the written copy: 0 old versions, 1 rename, 2 size bound
  std::ofstream out;
  std::string temp;
  std::size_t written = 0;
};

BundleCache::BundleCache(Runtime& runtime, Bundles& bundles, fs::path folder,
                         std::uint64_t maxBytes)
    : runtime_(runtime), bundles_(bundles), folder_(std::move(folder)), maxBytes_(maxBytes) {
  systemId_ = runtime_.AddSystem(Phase::Events, [this] { Pump(); });
}

BundleCache::~BundleCache() {
  *alive_ = false;
  runtime_.RemoveSystem(systemId_);
  for (auto& job : jobs_) {
    DropTemp(*job);
    job->state->done = true;
    job->state->error = "Bundle " + job->location + ": the cache closed";
  }
}

fs::path BundleCache::PathFor(const std::string& location, std::uint32_t version) const {
  return folder_ /
         (KeyOf(location) + "-v" + std::to_string(version) + std::string(kBundleExtension));
}

bool BundleCache::IsCached(const std::string& location, std::uint32_t version) const {
  std::error_code ec;
  return fs::is_regular_file(PathFor(location, version), ec);
}

BundleFetch BundleCache::Load(const std::string& location, std::uint32_t version, Pace pace) {
  auto job = std::make_unique<Job>();
  job->state = std::make_shared<BundleFetch::State>();
  job->location = location;
  job->version = version;
  job->name = BundleNameFromLocation(location);
  job->sliced = runtime_.Get<HttpClient>() != nullptr;
  job->held = job->sliced && pace == Pace::OnComplete;
  BundleFetch fetch(job->state);
  if (bundles_.Find(job->name)) {
    Finish(*job, "Bundle " + location + ": a bundle named \"" + job->name + "\" is already loaded");
    return fetch;
  }
  // A held fetch of a file needs nothing before Complete: even the look for a copy on disk
  // (a file system call, tens of microseconds) waits, out of the frame that asked. A download
  // starts at once, so that it runs meanwhile.
  if (job->held && !IsRemote(location)) {
    job->stage = Job::Stage::Locate;
    jobs_.push_back(std::move(job));
    return fetch;
  }
  Locate(*job);
  if (!job->sliced) {
    while (job->stage != Job::Stage::Done) Advance(*job);
    return fetch;
  }
  if (job->stage != Job::Stage::Done) jobs_.push_back(std::move(job));
  return fetch;
}

bool BundleCache::IsRemote(const std::string& location) {
  return location.find("://") != std::string::npos && location.rfind("file://", 0) != 0;
}

// The copy on disk when there is one, else the location itself.
void BundleCache::Locate(Job& job) {
  const fs::path cached = PathFor(job.location, job.version);
  std::error_code ec;
  if (fs::is_regular_file(cached, ec)) {
    job.fromCopy = true;
    job.path = cached.string();
    job.stage = Job::Stage::Read;
  } else {
    Download(job);
  }
}

// Starts the fetch from where the location points: the file itself, or the HTTP client.
void BundleCache::Download(Job& job) {
  job.fromCopy = false;
  auto* http = runtime_.Get<HttpClient>();
  if (!IsRemote(job.location)) {
    auto path = LocalPathOf(job.location);
    if (!path) return Finish(job, "Bundle " + job.location + ": not a file location");
    job.path = *path;
    // A file holds no more than a download may.
    job.maxBytes =
        http ? std::min(Bundle::kMaxFileBytes, HttpOptions{}.maxBytes) : Bundle::kMaxFileBytes;
    job.stage = Job::Stage::Read;
    return;
  }
  if (!http) return Finish(job, "Bundle " + job.location + ": no HTTP client to fetch it with");
  job.stage = Job::Stage::Download;
  HttpRequest request = http->Get(job.location, HttpOptions{});
  std::weak_ptr<bool> alive = alive_;
  Job* pending = &job;  // jobs are boxed: the pointer holds while the job is listed
  request.OnDone([this, alive, pending](const HttpRequest& r) {
    if (alive.expired()) return;
    if (!r.ok())
      return Finish(*pending, "Bundle " + pending->location + ": " + std::string(r.error()));
    pending->bytes = std::string(r.text());
    pending->stage = Job::Stage::Check;
  });
}

void BundleCache::Advance(Job& job) {
  switch (job.stage) {
    case Job::Stage::Locate: return Locate(job);
    case Job::Stage::Read: return Read(job);
    case Job::Stage::Check: return Check(job);
    case Job::Stage::Write: return Write(job);
    case Job::Stage::Keep: return Keep(job);
    case Job::Stage::Download:
    case Job::Stage::Done: return;
  }
}

void BundleCache::Read(Job& job) {
  auto fail = [&](const std::string& why) {
    job.in.close();
    if (!job.fromCopy) return Finish(job, "Bundle " + job.location + ": " + why);
    std::error_code ec;
    fs::remove(job.path, ec);  // a copy that cannot be read is fetched again
    Download(job);
  };
  if (!job.in.is_open()) {
    std::error_code ec;
    // A pipe or a device would block the frame or never end: only plain files are read.
    const auto status = fs::status(job.path, ec);
    if (!fs::is_regular_file(status))
      return fail(fs::exists(status) ? "not a regular file" : "no such file");
    const auto size = fs::file_size(job.path, ec);
    if (ec) return fail(ec.message());
    if (size > job.maxBytes) return fail("larger than " + std::to_string(job.maxBytes) + " bytes");
    job.in.open(job.path, std::ios::binary);
    if (!job.in) return fail(std::strerror(errno));
    job.size = static_cast<std::size_t>(size);
    // Reserved, not filled: each slice touches only the memory it reads into.
    job.bytes.clear();
    job.bytes.reserve(job.size);
    job.read = 0;
    if (job.sliced) return;  // opening is a frame's work of its own
  }
  const std::size_t want =
      job.sliced ? std::min(kReadSlice, job.size - job.read) : job.size - job.read;
  job.bytes.resize(job.read + want);
  job.in.read(job.bytes.data() + job.read, static_cast<std::streamsize>(want));
  if (static_cast<std::size_t>(job.in.gcount()) != want) return fail("short read");
  job.read += want;
  if (job.read < job.size) return;
  job.in.close();
  job.read = 0;
  job.stage = Job::Stage::Check;
}

void BundleCache::Check(Job& job) {
  // Checked before it is kept: a broken download never poisons the cache. Opening the zip
  // checks its whole directory, a frame's work of its own.
  if (!job.reader) {
    job.reader = std::make_unique<BundleReader>(job.bytes, job.fromCopy ? job.path : job.location);
    if (job.sliced) return;
  }
  // The download goes to disk while it is checked; it becomes the copy only once it passed.
  if (!job.fromCopy && job.sliced) {
    const bool opening = job.write == Job::Writing::NotStarted;
    WriteSome(job);
    if (opening) return;
  }
  if (!job.reader->Step(job.sliced ? kCheckSlice : static_cast<std::size_t>(-1))) return;
  std::string error;
  job.bundle = job.reader->Take(&error);
  job.reader.reset();
  if (job.bundle) {
    job.stage = job.fromCopy ? Job::Stage::Keep : Job::Stage::Write;
    if (job.fromCopy) job.bytes = {};
    return;
  }
  DropTemp(job);
  if (!job.fromCopy) return Finish(job, error);
  // A damaged copy is dropped and fetched again.
  std::error_code ec;
  fs::remove(job.path, ec);
  job.bytes = {};
  Download(job);
}

void BundleCache::DropTemp(Job& job) {
  if (job.temp.empty()) return;
  job.out.close();
  std::remove(job.temp.c_str());
  job.temp.clear();
}

void BundleCache::WriteSome(Job& job) {
  if (job.write == Job::Writing::Written || job.write == Job::Writing::Abandoned) return;
  auto abandon = [&](const std::string& why) {
    runtime_.log.Warning("Bundle cache: cannot keep " + job.location + ": " + why);
    DropTemp(job);
    job.write = Job::Writing::Abandoned;
  };
  if (job.write == Job::Writing::NotStarted) {
    std::error_code ec;
    // The first copy makes the folder: a frame's work of its own.
    if (!fs::is_directory(folder_, ec) && fs::create_directories(folder_, ec) && job.sliced) return;
    // Written beside the copy and renamed over it when whole: a copy is never half a file.
    // One file per fetch: two fetches of one location at once never write or rename each
    // other's.
    job.temp = PathFor(job.location, job.version).string() + ".tmp" + std::to_string(::getpid()) +
               "-" + std::to_string(++temps_);
    job.out.open(job.temp, std::ios::binary | std::ios::trunc);
    job.written = 0;
    job.write = Job::Writing::Open;
    if (!job.out) return abandon("cannot write " + job.temp);
    if (job.sliced) return;
  }
  const std::size_t left = job.bytes.size() - job.written;
  const std::size_t want = job.sliced ? std::min(kWriteSlice, left) : left;
  job.out.write(job.bytes.data() + job.written, static_cast<std::streamsize>(want));
  job.written += want;
  if (!job.out) return abandon("cannot write " + job.temp);
  if (job.written < job.bytes.size()) return;
  job.out.close();
  if (!job.out) return abandon("cannot write " + job.temp);
  job.write = Job::Writing::Written;
}

void BundleCache::Write(Job& job) {
  WriteSome(job);
  if (job.write == Job::Writing::Open) return;
  if (job.write == Job::Writing::Written) {
    // Each a frame's work when sliced: old versions go, the copy takes its name, the bound.
    const fs::path target = PathFor(job.location, job.version);
    std::error_code ec;
    if (job.commit == 0) {
      // Older versions of this location are of no more use, and so are the files of fetches
      // that never finished; a file another fetch is still writing is its own to rename.
      const std::string prefix = KeyOf(job.location) + "-v";
      for (auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path() != target &&
            entry.path() != fs::path(job.temp) && !IsBeingWritten(entry.path()))
          fs::remove(entry.path(), ec);
      }
      job.commit = 1;
      if (job.sliced) return;
    }
    if (job.commit == 1) {
      fs::rename(job.temp, target, ec);
      if (ec) {
        runtime_.log.Warning("Bundle cache: cannot keep " + job.location + ": " + ec.message());
        DropTemp(job);
        job.write = Job::Writing::Abandoned;
      } else {
        job.temp.clear();
        job.commit = 2;
        if (job.sliced) return;
      }
    }
    if (job.commit == 2) Trim(target);
  }
  job.bytes = {};
  job.stage = Job::Stage::Keep;
}

void BundleCache::Keep(Job& job) {
  // The bundle checked above is the one kept: nothing is read or inflated again.
  job.state->bundle = bundles_.Adopt(std::move(job.bundle), job.name);
  if (!job.state->bundle) return Finish(job, "Bundle " + job.location + ": cannot be loaded");
  if (job.fromCopy) {
    job.state->fromCache = true;
    std::error_code ec;
    fs::last_write_time(job.path, fs::file_time_type::clock::now(), ec);  // recently used
  }
  Finish(job, "");
}

void BundleCache::Finish(Job& job, std::string error) {
  job.stage = Job::Stage::Done;
  job.bytes = {};
  job.bundle.reset();
  job.state->done = true;
  job.state->error = std::move(error);
  if (!job.state->error.empty()) runtime_.log.Error(job.state->error);
}

void BundleCache::Complete(const BundleFetch& fetch) {
  for (auto& job : jobs_) {
    if (job->state.get() != fetch.state()) continue;
    job->held = false;
    // Unsliced from here on: each stage runs to its end in one call.
    job->sliced = false;
    while (job->stage != Job::Stage::Download && job->stage != Job::Stage::Done) Advance(*job);
    // A download on its way goes on a slice a frame when it arrives.
    job->sliced = true;
    break;
  }
  std::erase_if(jobs_,
                [](const std::unique_ptr<Job>& job) { return job->stage == Job::Stage::Done; });
}

void BundleCache::Pump() {
  // One slice of one fetch a frame: several fetches at once add no more to a frame.
  for (auto& job : jobs_) {
    if (job->held || job->stage == Job::Stage::Download || job->stage == Job::Stage::Done) continue;
    Advance(*job);
    break;
  }
  std::erase_if(jobs_, [this](const std::unique_ptr<Job>& job) {
    // A held fetch nobody holds any more will never be completed: it goes.
    if (job->held && job->state.use_count() == 1) {
      DropTemp(*job);
      job->stage = Job::Stage::Done;
    }
    return job->stage == Job::Stage::Done;
  });
}

bool BundleCache::IsBeingWritten(const fs::path& path) const {
  return std::any_of(jobs_.begin(), jobs_.end(), [&](const std::unique_ptr<Job>& job) {
    return !job->temp.empty() && fs::path(job->temp) == path;
  });
}

void BundleCache::Trim(const fs::path& keep) {
  struct Copy {
    fs::path path;
    fs::file_time_type time;
    std::uint64_t size;
  };
  std::vector<Copy> copies;
  std::uint64_t total = 0;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder_, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    Copy c{entry.path(), entry.last_write_time(ec), entry.file_size(ec)};
    total += c.size;
    copies.push_back(std::move(c));
  }
  std::sort(copies.begin(), copies.end(), [](auto& a, auto& b) { return a.time < b.time; });
  for (auto& c : copies) {
    if (total <= maxBytes_) break;
    if (c.path == keep || IsBeingWritten(c.path)) continue;
    if (fs::remove(c.path, ec)) total -= c.size;
  }
}

bool BundleCache::Clear() {
  std::error_code ec;
  bool ok = true;
  if (!fs::exists(folder_, ec)) return true;
  // A fetch on its way keeps the file it is writing: it becomes a copy once the fetch is done.
  for (auto& entry : fs::directory_iterator(folder_, ec))
    if (!IsBeingWritten(entry.path()) && !fs::remove(entry.path(), ec)) ok = false;
  return ok && !ec;
}

std::uint64_t BundleCache::bytesOnDisk() const {
  std::uint64_t total = 0;
  std::error_code ec;
  if (!fs::exists(folder_, ec)) return 0;
  for (auto& entry : fs::directory_iterator(folder_, ec))
    if (entry.is_regular_file(ec)) total += entry.file_size(ec);
  return total;
}

}  // namespace engine
