#pragma once

// The menu screens against a promotion server on the loopback: configurations and pictures
// served from memory, every request the server saw in order.

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "InfoGame.h"
#include "src/promo/MgrData.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureBytes.h"

namespace gametest {

/// The wall's and the panel's server: files by path from memory, every path asked for.
class WallServer {
 public:
  WallServer() {
    server_.server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      std::string path = req.path;
      if (!req.params.empty())
        path += "?" + req.params.begin()->first + "=" + req.params.begin()->second;
      seen_.push_back(path);
      auto it = files_.find(req.path);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    server_.Start();
  }
  void Put(const std::string& path, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[path] = bytes;
  }
  void PutPicture(const std::string& path, bool png, int w, int h) {
    const auto bytes = testsupport::EncodedPicture(png, w, h);
    Put(path, std::string(bytes.begin(), bytes.end()));
  }
  std::vector<std::string> seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  std::size_t Count(const std::string& path) {
    std::size_t n = 0;
    for (const auto& s : seen()) n += s == path ? 1 : 0;
    return n;
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }

 private:
  testsupport::LoopbackServer server_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::vector<std::string> seen_;
};

/// One app of a wall configuration, its pictures named after its id ("p1002" the poster,
/// "i1002" the icon, "b1002" the button's).
inline nlohmann::json WallItem(int id) {
  const std::string n = std::to_string(id);
  return {{"AppID", id},
          {"RandomAd", true},
          {"RandomAdPoster", true},
          {"IconChineseName", "应用" + n},
          {"IconEnglishName", "App " + n},
          {"GoogleAdd", "market://details?id=app" + n},
          {"AmazonAdd", "amzn://apps/android?p=app" + n},
          {"HuaWeiAdd", "appmarket://details?id=app" + n},
          {"AppleAdd", "https://apps.example.org/" + n},
          {"TitleButtonTexNameEn", "b" + n},
          {"TitleButtonTexNameCn", "b" + n},
          {"BigAdTexName", "p" + n},
          {"IconAdTexName", "i" + n}};
}

/// A fixed-mode wall of `posters` posters and `icons` icons (ids from 2001), every picture
/// served.
inline nlohmann::json FixedWall(WallServer& server, int posters, int icons) {
  nlohmann::json items = nlohmann::json::array();
  std::vector<int> posterIds, iconIds;
  for (int i = 0; i < std::max(posters, icons); ++i) {
    const int id = 2001 + i;
    items.push_back(WallItem(id));
    if (i < posters) posterIds.push_back(id);
    if (i < icons) iconIds.push_back(id);
    const std::string n = std::to_string(id);
    server.PutPicture("/ad2/Texture/p" + n + ".jpg", false, 8, 4);
    server.PutPicture("/ad2/Texture/i" + n + ".png", true, 4, 4);
    server.PutPicture("/ad2/Texture/b" + n + ".png", true, 6, 3);
  }
  return {{"Type", 0},
          {"PosterNum", posters},
          {"PosterList", posterIds},
          {"GoogleList", iconIds},
          {"AmazonList", iconIds},
          {"HuaWeiList", iconIds},
          {"AppleList", iconIds},
          {"ADItemMessages", items}};
}

/// The title (or the map) with its promotion served by `server`.
class PromoGame : public InfoGame {
 public:
  PromoGame(const InfoSetup& setup, WallServer& server) : InfoGame(setup) {
    if (game::MgrData* data = game::App::Data()) {
      data->hostOverride = server.base();
      // The cache sync of the run stays off: what the wall and panel ask the server for is
      // then theirs alone.
      data->isCachaAD = false;
    }
  }
};

}  // namespace gametest
