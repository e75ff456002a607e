#pragma once

// A promotion content server on 127.0.0.1 for the sync's tests: answers by path (a query is
// no part of it), each a plain body, a chunked one, an endless one, an error status or a
// redirect, counting what was asked for. Plus the fixtures' configurations and pictures.

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameSim.h"
#include "engine/net/Http.h"
#include "src/core/App.h"
#include "src/promo/MgrData.h"
#include "tests/support/LoopbackServer.h"

namespace gametest {

class PromoServer : public testsupport::LoopbackServer {
 public:
  enum class Kind { Plain, Chunked, Endless, Redirect };
  struct Answer {
    std::string body = {};
    int status = 200;
    Kind kind = Kind::Plain;
    std::string location = {};  // Redirect
  };

  PromoServer() {
    server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Answer answer;
      {
        std::lock_guard lock(mutex_);
        hits_.push_back(req.path);
        auto it = answers_.find(req.path);
        if (it == answers_.end()) {
          res.status = 404;
          return;
        }
        answer = it->second;
      }
      res.status = answer.status;
      switch (answer.kind) {
        case Kind::Plain: res.set_content(answer.body, "application/octet-stream"); break;
        case Kind::Redirect: res.set_redirect(answer.location); break;
        case Kind::Chunked:
          res.set_chunked_content_provider(
              "application/octet-stream",
              [body = answer.body](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= body.size()) {
                  sink.done();
                  return true;
                }
                const std::size_t n = std::min<std::size_t>(64 << 10, body.size() - offset);
                return sink.write(body.data() + offset, n);
              });
          break;
        case Kind::Endless:
          res.set_chunked_content_provider("application/octet-stream",
                                           [this](std::size_t, httplib::DataSink& sink) {
                                             if (stopping()) return false;
                                             static const std::string piece(64 << 10, 'z');
                                             if (!sink.write(piece.data(), piece.size()))
                                               return false;
                                             endlessSent_ += piece.size();
                                             return true;
                                           });
          break;
      }
    });
    Start();
  }

  void Set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
  }
  void Set(const std::string& path, std::string body) { Set(path, Answer{std::move(body)}); }
  /// Paths asked for, in order, since the last ClearHits.
  std::vector<std::string> hits() {
    std::lock_guard lock(mutex_);
    return hits_;
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(hits_.begin(), hits_.end(), path));
  }
  /// Picture requests (paths under Texture/) since the last ClearHits.
  std::vector<std::string> pictureHits() {
    std::vector<std::string> out;
    for (const std::string& h : hits())
      if (h.find("/Texture/") != std::string::npos) out.push_back(h);
    return out;
  }
  void ClearHits() {
    std::lock_guard lock(mutex_);
    hits_.clear();
  }
  std::size_t endlessSent() const { return endlessSent_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port()); }

 private:
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> hits_;
  std::atomic<std::size_t> endlessSent_{0};
};

/// A picture's bytes as the cache must keep them: a PNG's or JPEG's signature, then a tag.
inline std::string Png(const std::string& tag, std::size_t size = 0) {
  std::string bytes = "\x89PNG\r\n\x1a\n" + tag;
  if (bytes.size() < size) bytes.resize(size, 'p');
  return bytes;
}
inline std::string Jpeg(const std::string& tag, std::size_t size = 0) {
  std::string bytes = "\xff\xd8\xff" + tag;
  if (bytes.size() < size) bytes.resize(size, 'j');
  return bytes;
}

/// One app of a wall configuration; an empty name leaves its field empty.
struct WallApp {
  int id = 0;
  int version = 1;
  bool icon = true;    // RandomAd
  bool poster = true;  // RandomAdPoster
  std::string iconName = {}, posterName = {}, buttonEn = {}, buttonCn = {};
};

inline std::string WallConfig(const std::vector<WallApp>& apps) {
  nlohmann::json items = nlohmann::json::array();
  for (const WallApp& a : apps)
    items.push_back({{"AppID", a.id},
                     {"Version", a.version},
                     {"RandomAd", a.icon},
                     {"RandomAdPoster", a.poster},
                     {"IconEnglishName", "app " + std::to_string(a.id)},
                     {"IconAdTexName", a.iconName},
                     {"BigAdTexName", a.posterName},
                     {"TitleButtonTexNameEn", a.buttonEn},
                     {"TitleButtonTexNameCn", a.buttonCn}});
  return nlohmann::json{{"Type", 1}, {"GoogleMaxNum", 4}, {"ADItemMessages", items}}.dump();
}

struct PanelApp {
  int id = 0;
  int version = 1;
  std::string iconName = {};
};

/// The panel's configuration: this game (1001) promotes `apps` in the Google editions.
inline std::string PanelConfig(const std::vector<PanelApp>& apps, int ownId = 1001) {
  nlohmann::json units = nlohmann::json::array();
  std::vector<int> ids;
  for (const PanelApp& a : apps) {
    units.push_back({{"AppID", a.id}, {"Version", a.version}, {"iconName", a.iconName}});
    ids.push_back(a.id);
  }
  units.push_back({{"AppID", ownId}, {"GoogleSmartAdList", ids}, {"AppleSmartAdList", ids}});
  return nlohmann::json{{"Type", 0}, {"MaxNum", 3}, {"ADUnitMessages", units}}.dump();
}

/// One run of the game over the promotion fixture (GoogleFree, app id 1001, the sync on) with
/// its data folder at `data`, every host pointed at `host`.
class PromoRun {
 public:
  PromoRun(const std::filesystem::path& data, const std::string& host,
           std::optional<game::ExportType> edition = std::nullopt)
      : game_(Options(data, host, edition)) {}

  GameSim& game() { return game_; }
  engine::testing::Sim& sim() { return game_.sim(); }
  game::MgrData* data() { return game::App::Data(); }

  /// Makes the root (the editions that sync start it at once) and runs until both syncs
  /// ended or `timeout` simulated seconds passed.
  bool Sync(double timeout = 60) {
    game::MgrData* d = data();
    if (!d) return false;
    return RunUntil(
        [d] { return d->syncEnded(game::PromoKind::AD) && d->syncEnded(game::PromoKind::AIAD); },
        timeout);
  }
  /// Every request is answered within the frame that made it (the client is pumped until the
  /// server thread has answered, a second at most a frame), so on a loaded machine a slow server
  /// thread never turns into simulated seconds that a timeout counts.
  bool RunUntil(const std::function<bool()>& done, double timeout) {
    engine::HttpClient* http = sim().runtime().Get<engine::HttpClient>();
    return sim().RunUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::microseconds(300));
          for (int k = 0; http && http->pendingCount() > 0 && k < 5000; ++k) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            http->Pump();
          }
          return done();
        },
        timeout);
  }

 private:
  static GameSimOptions Options(const std::filesystem::path& data, const std::string& host,
                                std::optional<game::ExportType> edition) {
    GameSimOptions o;
    o.dataDir = std::filesystem::path(REX_SOURCE_DIR) / "tests/game/fixtures/promo";
    o.persistentDataPath = data;
    o.overrides.promoHost = host;
    o.overrides.exportType = edition;
    o.fps = 30;
    return o;
  }

  GameSim game_;
};

}  // namespace gametest
