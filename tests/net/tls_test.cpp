/*
 * Runs a TLS server on loopback with a self-signed certificate and checks that the client reports
 * a certificate error and hands over no body. The server listens on its own thread while the test
 * thread steps the sim until the request is done.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/net/Http.h"
#include "engine/testing/Sim.h"

namespace {

#define REX_FIXTURES REX_SOURCE_DIR "/tests/net/fixtures/"

// A server with a certificate nobody vouches for: the client must refuse to talk to it.
TEST(HttpTls, UnverifiableCertificateIsRefused) {
  httplib::SSLServer server(REX_FIXTURES "selfsigned.pem", REX_FIXTURES "selfsigned.key");
  ASSERT_TRUE(server.is_valid());
  server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("should not arrive", "text/plain");
  });
  // Binding comes before the thread starts, so the port is known here and the URL can be built
  // from it.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  engine::testing::Sim sim;
  engine::HttpClient http(sim.runtime());
  engine::HttpRequest request = http.Get("https://127.0.0.1:" + std::to_string(port) + "/hello");
  const bool finished = sim.RunUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return request.done();
      },
      30);
  // The server is stopped and its thread joined before the first assertion on the result. A failed
  // ASSERT returns from the test, and destroying a std::thread that is still joinable ends the
  // whole program.
  server.stop();
  thread.join();

  ASSERT_TRUE(finished);
  EXPECT_FALSE(request.ok());
  EXPECT_NE(request.error().find("certificate"), std::string_view::npos) << request.error();
  EXPECT_EQ(request.text(), "");
}

}  // namespace
