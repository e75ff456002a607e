#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace rextest {

/// A real HTTP server on 127.0.0.1 and a free port, serving the answers the HTTP tests need.
/// Started by the constructor, stopped (and joined) by the destructor.
class LocalServer {
 public:
  LocalServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Answers after 1 s, or at once when the test is shutting down.
      for (int i = 0; i < 100 && !stopping_; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
      const auto size = std::stoul(req.get_param_value("n"));
      res.set_content(std::string(size, 'x'), "application/octet-stream");
    });
    // Chunked: no length announced, so only the client's own counting can stop it.
    server_.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
      const auto size = std::stoul(req.get_param_value("n"));
      res.set_chunked_content_provider(
          "application/octet-stream", [size](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= size) {
              sink.done();
              return true;
            }
            const std::string piece(std::min<std::size_t>(1000, size - offset), 'y');
            return sink.write(piece.data(), piece.size());
          });
    });
    server_.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) {
        res.set_content("arrived", "text/plain");
      } else {
        res.set_redirect("/redirect/" + std::to_string(left - 1));
      }
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
      // The raw target, so the test sees exactly what went over the wire.
      res.set_content(req.target, "text/plain");
    });
    // Echoes the form back as "name=value" lines, whichever way it was encoded.
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string out = req.is_multipart_form_data() ? "multipart\n" : "urlencoded\n";
      for (const auto& [name, value] : req.params) out += name + "=" + value + "\n";
      for (const auto& [name, file] : req.files) out += name + "=" + file.content + "\n";
      res.set_content(out, "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LocalServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

}  // namespace rextest
