#pragma once

#include <algorithm>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace rextest {

/// A real HTTP server on 127.0.0.1 and a free port, serving the answers the HTTP tests need.
/// Started by the constructor, stopped (and joined) by the destructor.
class LocalServer : public testsupport::LoopbackServer {
 public:
  LocalServer() {
    httplib::Server& routes = server();
    routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Answers after 1 s, or at once when the test is shutting down.
      Linger(1);
      res.set_content("late", "text/plain");
    });
    routes.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
      const auto size = std::stoul(req.get_param_value("n"));
      res.set_content(std::string(size, 'x'), "application/octet-stream");
    });
    // Chunked: no length announced, so only the client's own counting can stop it.
    routes.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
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
    routes.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) {
        res.set_content("arrived", "text/plain");
      } else {
        res.set_redirect("/redirect/" + std::to_string(left - 1));
      }
    });
    routes.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    routes.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
      // The raw target, so the test sees exactly what went over the wire.
      res.set_content(req.target, "text/plain");
    });
    // Echoes the form back as "name=value" lines, whichever way it was encoded.
    routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string out = req.is_multipart_form_data() ? "multipart\n" : "urlencoded\n";
      for (const auto& [name, value] : req.params) out += name + "=" + value + "\n";
      for (const auto& [name, file] : req.files) out += name + "=" + file.content + "\n";
      res.set_content(out, "text/plain");
    });
    Start();
  }
};

}  // namespace rextest
