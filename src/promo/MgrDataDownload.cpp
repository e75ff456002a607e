// MgrData's download of one picture into the cache.
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/content/FileBytes.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "src/promo/MgrData.h"
#include "src/promo/PictureName.h"

namespace game {

namespace {

struct CancelOnExit {
  engine::HttpRequest request;
  ~CancelOnExit() { request.Cancel(); }
};

}  // namespace

engine::Routine MgrData::DownloadPictureRoutine(PromoKind kind, std::string folderUrl,
                                                std::string localFolder, std::string name) {
  // An empty field of the configuration (just the extension): nothing to fetch.
  if (name.substr(0, name.find('.')).empty() && IsPlainFileName(name)) co_return;
  const std::optional<PictureFile> file = CheckPictureName(name);
  if (!file) {
    log().Warning(engine::Format(
        "MgrData: skipped the picture \"{0}\" from the server: not a plain file name", name));
    co_return;
  }
  auto* http = runtime().Get<engine::HttpClient>();
  if (!http) co_return;
  const std::string url = folderUrl + file->request;
  CancelOnExit pending{http->Get(url, PictureOptions())};
  co_await pending.request;

  auto fail = [&](const std::string& why) {
    AddMissingPicture(kind, name);
    log().Warning(why + ":" + url);
  };
  if (!pending.request.ok()) {
    fail(std::string(pending.request.error()));
    co_return;
  }
  const std::string_view bytes = pending.request.text();
  if (!IsPngOrJpeg(bytes)) {
    fail("MgrData: not a PNG or JPEG picture");
    co_return;
  }
  std::error_code ec;
  std::filesystem::create_directories(localFolder, ec);
  const auto path = PathInside(localFolder, file->stored);
  if (!path) {
    fail("MgrData: the picture would not land inside " + localFolder);
    co_return;
  }
  // Whole or not at all: a crash leaves the old picture or the new one, never half of one.
  if (std::string error; !engine::WriteFileAtomically(path->string(), std::string(bytes), &error)) {
    fail("MgrData: cannot write " + path->string() + ": " + error);
    co_return;
  }
  RemoveMissingPicture(kind, name);
  log().Info("缓存路径：" + localFolder + "/" + name);
}

}  // namespace game
