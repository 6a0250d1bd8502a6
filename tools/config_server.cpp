// The local configuration server: serves a folder (default content/remote/) over HTTP on
// 127.0.0.1, so the game can fetch its three configuration documents and the pictures and
// videos they name without the maker's servers.
//   config_server [port] [folder]      port 0 or absent: an ephemeral port
// Prints "listening on http://127.0.0.1:<port>/" once it accepts connections; point the game
// at it with `flockrun --config-server http://127.0.0.1:<port>/`. The sample documents name
// their pictures and videos under http://127.0.0.1:8642/; in the XML it serves, that address
// is replaced by the server's own, so any port works.
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
const std::string kSampleBase = "http://127.0.0.1:8642/";

std::string Rebased(std::string text, const std::string& base) {
  for (size_t at = text.find(kSampleBase); at != std::string::npos; at = text.find(kSampleBase, at + base.size()))
    text.replace(at, kSampleBase.size(), base);
  return text;
}
}  // namespace

int main(int argc, char** argv) {
  const int port = argc > 1 ? std::atoi(argv[1]) : 0;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::string(FLOCK_CONTENT_DIR) + "/remote";
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "config_server: cannot serve '%s'\n", folder.c_str());
    return 1;
  }
  httplib::Server server;
  std::string base;
  // Files are read per request (edits show at the next start); documents get their sample
  // base rebased.
  server.Get(R"(/(.+))", [&](const httplib::Request& req, httplib::Response& res) {
    const std::filesystem::path rel = std::filesystem::path(req.matches[1].str()).lexically_normal();
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") {
      res.status = 404;
      return;
    }
    std::ifstream in(folder / rel, std::ios::binary);
    if (!in) {
      res.status = 404;
      return;
    }
    std::stringstream s;
    s << in.rdbuf();
    const std::string ext = rel.extension().string();
    if (ext == ".xml")
      res.set_content(Rebased(s.str(), base), "text/xml");
    else
      res.set_content(s.str(), ext == ".png" ? "image/png" : ext == ".mp4" ? "video/mp4" : "application/octet-stream");
  });
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::printf("%d %s\n", res.status, req.path.c_str());
    std::fflush(stdout);
  });
  int bound = port;
  if (port == 0) {
    bound = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    bound = -1;
  }
  if (bound <= 0) {
    std::fprintf(stderr, "config_server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  base = "http://127.0.0.1:" + std::to_string(bound) + "/";
  std::printf("listening on %s\n", base.c_str());
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
