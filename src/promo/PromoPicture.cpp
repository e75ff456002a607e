/*
 * Finds and downloads promotion pictures. PictureUrl checks the name and chooses between the local
 * cache and the server, FetchPicture loads an address and reports through a callback, and
 * DropPlaceholders removes what stood in for the picture. ForLog makes outside text fit for the
 * error line.
 */
#include "src/promo/PromoPicture.h"

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "src/core/App.h"
#include "src/promo/MgrData.h"
#include "src/promo/PictureName.h"
#include "src/promo/PromoRecords.h"

namespace game {

std::optional<std::string> PictureUrl(engine::Runtime& runtime, PromoKind kind,
                                      const std::string& serverBase, const std::string& file) {
  (void)runtime;
  const std::optional<PictureFile> picture = CheckPictureName(file);
  if (!picture) return std::nullopt;
  if (MgrData* data = App::Data(); data && !data->LocalCachaUrl.empty()) {
    const std::filesystem::path folder =
        std::filesystem::path(data->LocalCachaUrl) / std::string(PlacesOf(kind).textureFolder);
    // The cache is searched by the stored name, while the server is asked for the full request
    // with its query.
    if (auto path = PathInside(folder, picture->stored)) {
      std::error_code ec;
      // PathInside also accepts a file that does not exist, so this test decides; an error counts
      // as not cached and falls through to the server.
      if (std::filesystem::is_regular_file(*path, ec))
        return data->LocalDownloadUrl + std::string(PlacesOf(kind).textureFolder) + "/" +
               picture->stored;
    }
  }
  // Joined as it is, so serverBase has to end in '/'.
  return serverBase + "Texture/" + picture->request;
}

engine::Routine FetchPicture(
    engine::Runtime& runtime, std::string url,
    std::function<void(const std::string* error, std::vector<std::uint8_t> bytes)> done) {
  auto* http = runtime.Get<engine::HttpClient>();
  if (!http) {
    const std::string error = "no HTTP client to reach " + ForLog(url);
    if (done) done(&error, {});
    co_return;
  }
  engine::HttpOptions options;
  options.priority = engine::HttpPriority::High;
  options.maxBytes = PromoCaps::kPictureBytes;
  // Held in the routine's frame, so destroying the frame during the wait cancels the request. The
  // destructor runs after a finished transfer too.
  struct Cancel {
    engine::HttpRequest request;
    ~Cancel() { request.Cancel(); }
  } guard{http->Get(url, options)};
  co_await guard.request;
  if (!guard.request.ok()) {
    const std::string error(guard.request.error());
    if (done) done(&error, {});
    co_return;
  }
  const auto bytes = guard.request.bytes();
  if (done) done(nullptr, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void DropPlaceholders(engine::World& world, engine::Ref<engine::Object>& empty,
                      engine::Ref<engine::Object>& loading) {
  if (empty) world.Destroy(empty.get());
  if (loading) world.Destroy(loading.get());
  // Clearing the caller's references makes a second call do nothing.
  empty = nullptr;
  loading = nullptr;
}

std::string ForLog(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, 256)) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters,
    // turning UTF-8 text into '?'.
    const auto u = static_cast<unsigned char>(c);
    out += u < 0x20 || u == 0x7f ? '?' : c;
  }
  if (text.size() > 256) out += "...";
  return out;
}

}  // namespace game
