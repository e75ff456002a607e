// What a hostile or broken content server can do to the promotion cache, one row per case:
// after a good first run, the second meets the row's server. Nothing may be written outside
// the cache, every picture cached before stays whole, and a refused configuration leaves the
// cached one as it was.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "PromoServer.h"
#include "src/promo/PromoRecords.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::PromoCaps;
using gametest::Jpeg;
using gametest::PanelApp;
using gametest::PanelConfig;
using gametest::Png;
using gametest::PromoRun;
using gametest::PromoServer;
using gametest::WallApp;
using gametest::WallConfig;
using Answer = gametest::PromoServer::Answer;
using Kind = gametest::PromoServer::Kind;

// A server with a certificate nobody vouches for, serving what the good one serves.
class SelfSignedServer {
 public:
  SelfSignedServer()
      : server_(REX_SOURCE_DIR "/tests/net/fixtures/selfsigned.pem",
                REX_SOURCE_DIR "/tests/net/fixtures/selfsigned.key") {
    // Answers any GET with app 2 at version 9. A client that accepted the certificate would see a
    // newer version and replace the cached configuration, which the test compares byte for byte.
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      res.set_content(WallConfig({{.id = 2, .version = 9, .iconName = "evil"}}), "text/plain");
      (void)req;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The wait below holds the constructor until the server is listening, so neither a first
    // request nor the destructor's stop() can come too early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~SelfSignedServer() {
    // stop() makes listen_after_bind return. Without it join() would not come back, and destroying
    // a thread that is still joinable ends the program.
    server_.stop();
    thread_.join();
  }
  std::string Base() const { return "https://127.0.0.1:" + std::to_string(port_); }
  bool valid() { return server_.is_valid(); }

 private:
  httplib::SSLServer server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> hits_{0};
};

// The good server's content as plain data: a row edits it and calls Serve() again. The server is
// held by reference, so it must be declared before the World and outlive it.
struct World {
  std::vector<WallApp> wall = {
      {.id = 2, .version = 1, .iconName = "egg", .posterName = "egg_big", .buttonEn = "egg_btn"},
      {.id = 3, .version = 1, .poster = false, .iconName = "lava"}};
  std::vector<PanelApp> panel = {{2, 1, "egg_top"}};
  PromoServer& server;
  // Owned here because prepare returns just a URL, and the server behind it has to live until the
  // second run is over.
  std::unique_ptr<SelfSignedServer> tls = nullptr;

  void Serve() {
    server.Set("/ad2/AdConfig.json", WallConfig(wall));
    server.Set("/adtop/AdTopConfig.json", PanelConfig(panel));
    server.Set("/ad2/Texture/egg.png", Png("egg"));
    server.Set("/ad2/Texture/egg_big.jpg", Jpeg("egg_big"));
    server.Set("/ad2/Texture/egg_btn.png", Png("egg_btn"));
    server.Set("/ad2/Texture/lava.png", Png("lava"));
    server.Set("/adtop/Texture/egg_top.png", Png("egg_top"));
  }
  // The egg app on a new version, its icon now named `icon`.
  void NewEggIcon(const std::string& icon) {
    // The version has to rise, since cached pictures are not fetched again for an app whose
    // version is unchanged. Nothing is put on the server under the new icon name.
    wall[0].version = 2;
    wall[0].iconName = icon;
    Serve();
  }
  // The egg app on a new version with its icon's answer replaced.
  void NewEggAnswer(Answer answer) {
    // Serve() puts the good egg.png back, so the replacement has to be set after it or it would be
    // overwritten.
    wall[0].version = 2;
    Serve();
    server.Set("/ad2/Texture/egg.png", std::move(answer));
  }
};

struct Row {
  std::string name;
  /// Changes the server for the second run; returns the host for it ("" the good server).
  std::function<std::string(World&)> prepare;
  /// The configurations were refused: both cached copies stay as they were.
  bool configsKept = false;
  /// The wall's missing list after the second run.
  std::string missing = {};
  /// Warnings about a refused picture name.
  int nameWarnings = 0;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace. Without
// it a failing row is printed as raw bytes.
void PrintTo(const Row& c, std::ostream* os) { *os << c.name; }

using Files = std::map<std::string, std::string>;

// Every file under `root` with its bytes, the settings store's own files left out.
Files Snapshot(const fs::path& root) {
  Files files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), root).string();
    if (rel.find("settings.db") != std::string::npos) continue;
    files[rel] = testsupport::ReadFile(e.path());
  }
  return files;
}

std::size_t CountWarnings(engine::testing::Sim& sim, const std::string& part) {
  std::size_t n = 0;
  for (const auto& l : sim.logLines())
    n += l.type == engine::LogType::Warning && l.message.find(part) != std::string::npos;
  return n;
}

class HostileServer : public ::testing::TestWithParam<Row> {};

// Two runs share one data directory. The first fills it and is closed before the snapshot; the
// second starts from those files, and its effects are read from the disk, the settings, the log
// and the server's list of requests.
TEST_P(HostileServer, IsRefusedAndTheOldCacheSurvives) {
  const Row& row = GetParam();
  testsupport::TempDir temp;
  const fs::path data = temp / "data";
  PromoServer server;
  World world{.server = server};
  world.Serve();
  {
    PromoRun first(data, server.Base());
    ASSERT_TRUE(first.Sync());
  }
  const Files before = Snapshot(temp.path);
  // Guards the loops below: had the first run cached nothing, they would pass without comparing a
  // single picture.
  ASSERT_EQ(before.at("data/AD/Texture/egg.png"), Png("egg"));

  const std::string host = row.prepare(world);
  server.ClearHits();
  PromoRun second(data, host.empty() ? server.Base() : host);
  // This must hold for refused pictures and configurations too, so true means that the sync came
  // to its end, not that it fetched everything.
  ASSERT_TRUE(second.Sync());
  const Files after = Snapshot(temp.path);

  for (const auto& [rel, bytes] : after) {
    const bool cache = rel.starts_with("data/AD/") || rel.starts_with("data/AIAD/");
    EXPECT_TRUE(cache) << "written outside the cache: " << rel;
    EXPECT_EQ(rel.find(".tmp"), std::string::npos) << "a temporary file stayed: " << rel;
  }
  // Outside the snapshot, so checked by itself. An absolute path replaces what it is joined to, so
  // "/etc/x" with .png added would land here and not in the cache.
  EXPECT_FALSE(fs::exists("/etc/x.png"));
  for (const auto& [rel, bytes] : before) {
    // Rows that only spoil a picture still deliver a valid new configuration, so the JSON files
    // may change; they are compared further down, where configsKept asks for it.
    if (rel.ends_with(".json")) continue;
    ASSERT_TRUE(after.count(rel)) << "a cached picture went: " << rel;
    EXPECT_EQ(after.at(rel), bytes) << "a cached picture changed: " << rel;
  }
  if (row.configsKept) {
    EXPECT_EQ(after.at("data/AD/AdConfig.json"), before.at("data/AD/AdConfig.json"));
    EXPECT_EQ(after.at("data/AIAD/AdTopConfig.json"), before.at("data/AIAD/AdTopConfig.json"));
  }
  EXPECT_EQ(second.game().settings().GetString("ADMissingTexturePathCollection"), row.missing);
  EXPECT_EQ(CountWarnings(second.sim(), "not a plain file name"),
            static_cast<std::size_t>(row.nameWarnings));
  // A bad name must be refused before any request is made. The names in those rows end in x, so a
  // request for one would contain x.png, whether climbing, escaped or absolute.
  for (const std::string& hit : server.hits())
    EXPECT_EQ(hit.find("x.png"), std::string::npos) << "asked the server for " << hit;
  EXPECT_EQ(second.sim().CountLogged(engine::LogType::Error), 0u);
}

std::string Endless(World& w) {
  w.NewEggAnswer({.kind = Kind::Endless});
  return "";
}

// The values after each lambda are configsKept, missing and nameWarnings, by position. A refused
// name gives one warning and no entry in the missing list; a picture that was requested and then
// refused is listed as egg.png without such a warning.
INSTANTIATE_TEST_SUITE_P(
    Rows, HostileServer,
    ::testing::Values(
        Row{"climbing name",
            [](World& w) {
              w.NewEggIcon("../x");
              return std::string();
            },
            false, "", 1},
        Row{"escaped climbing name",
            [](World& w) {
              // %2F is a slash in a URL, so once decoded this is the same climb as in the row
              // above.
              w.NewEggIcon("..%2Fx");
              return std::string();
            },
            false, "", 1},
        Row{"absolute name",
            [](World& w) {
              w.NewEggIcon("/etc/x");
              return std::string();
            },
            false, "", 1},
        Row{"backslash name",
            [](World& w) {
              w.NewEggIcon("a\\x");
              return std::string();
            },
            false, "", 1},
        Row{"name with a nul",
            [](World& w) {
              // The length is given because a string built from the literal alone would stop at
              // the nul and be just "a".
              w.NewEggIcon(std::string("a\0x", 3));
              return std::string();
            },
            false, "", 1},
        Row{"oversize picture with its length",
            [](World& w) {
              w.NewEggAnswer({Png("big", PromoCaps::kPictureBytes + 1)});
              return std::string();
            },
            false, "egg.png|"},
        Row{"oversize picture without a length",
            [](World& w) {
              // A chunked answer carries no Content-Length, so the size shows only as the bytes
              // arrive and the client has to count them.
              w.NewEggAnswer({Png("big", PromoCaps::kPictureBytes * 3 / 2), 200, Kind::Chunked});
              return std::string();
            },
            false, "egg.png|"},
        Row{"endless picture", Endless, false, "egg.png|"},
        Row{"redirect to a file",
            [](World& w) {
              w.NewEggAnswer(
                  {.status = 302, .kind = Kind::Redirect, .location = "file:///etc/hostname"});
              return std::string();
            },
            false, "egg.png|"},
        Row{"redirect to another host",
            [](World& w) {
              w.server.Set("/ad2/Texture/elsewhere.png", Png("elsewhere"));
              w.NewEggAnswer({.status = 302,
                              .kind = Kind::Redirect,
                              .location = "http://localhost:" + std::to_string(w.server.port()) +
                                          "/ad2/Texture/elsewhere.png"});
              return std::string();
            },
            false, "egg.png|"},
        Row{"picture that is no image",
            [](World& w) {
              w.NewEggAnswer({"<html>not a picture</html>"});
              return std::string();
            },
            false, "egg.png|"},
        Row{"self-signed https server",
            [](World& w) {
              w.tls = std::make_unique<SelfSignedServer>();
              return w.tls->Base();
            },
            true},
        Row{"malformed configurations",
            [](World& w) {
              w.server.Set("/ad2/AdConfig.json", "{\"Type\": 1, \"ADItemMessages\": [");
              w.server.Set("/adtop/AdTopConfig.json", "not json at all");
              return std::string();
            },
            true},
        Row{"wrong-shaped configurations",
            [](World& w) {
              // Well-formed JSON with the wrong types: an object where a list belongs, and a
              // string where AppID should be a number.
              w.server.Set("/ad2/AdConfig.json", R"({"ADItemMessages": {"AppID": 2}})");
              w.server.Set("/adtop/AdTopConfig.json", R"({"ADUnitMessages": [{"AppID": "2"}]})");
              return std::string();
            },
            true},
        Row{"oversize configurations",
            [](World& w) {
              // The wrapper adds 11 characters to kConfigBytes spaces, so the text is 11 bytes
              // over the cap. It is valid JSON, and is sent once plainly and once chunked.
              const std::string padded =
                  "{\"pad\": \"" + std::string(PromoCaps::kConfigBytes, ' ') + "\"}";
              w.server.Set("/ad2/AdConfig.json", padded);
              w.server.Set("/adtop/AdTopConfig.json", Answer{padded, 200, Kind::Chunked});
              return std::string();
            },
            true}),
    testsupport::ByName{});

// There is no good run before this one, so egg.png must not exist at all afterwards: the part that
// did arrive may not be kept as a picture.
TEST(HostileServerLimits, AnEndlessBodyIsCutOffWhileItArrives) {
  testsupport::TempDir temp;
  PromoServer server;
  World world{.server = server};
  world.Serve();
  Endless(world);
  PromoRun run(temp / "data", server.Base());
  ASSERT_TRUE(run.Sync());
  EXPECT_FALSE(fs::exists(temp / "data/AD/Texture/egg.png"));
  // Far less than it would have sent in the run's time: the client stopped reading at the cap.
  EXPECT_LT(server.endlessSent(), 32u << 20) << server.endlessSent();
}

// The counterpart of the refused redirects: a location without a host stays on the same server.
// The bytes of moved.png are stored as egg.png, the name that the configuration gave.
TEST(HostileServerLimits, ARedirectWithinTheSameServerIsFollowed) {
  testsupport::TempDir temp;
  PromoServer server;
  World world{.server = server};
  world.Serve();
  server.Set("/ad2/Texture/moved.png", Png("moved"));
  server.Set("/ad2/Texture/egg.png",
             Answer{.status = 301, .kind = Kind::Redirect, .location = "/ad2/Texture/moved.png"});
  PromoRun run(temp / "data", server.Base());
  ASSERT_TRUE(run.Sync());
  EXPECT_EQ(testsupport::ReadFile(temp / "data/AD/Texture/egg.png"), Png("moved"));
}

}  // namespace
