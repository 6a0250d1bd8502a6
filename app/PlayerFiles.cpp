/*
 * Keeps the window's placement as JSON in the data folder and saves frames there as PNG files.
 * Loading needs both sizes to be sound and falls back to defaults for the other fields. Saving
 * writes a temporary file, then renames it over the real one. Failed writes are logged and show in
 * the return value.
 */
#include "PlayerFiles.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/render/Screenshot.h"

namespace fr {
namespace {
constexpr const char* kWindowFile = "window.json";
constexpr int kMinSize = 64, kMaxSize = 16384, kMaxOffset = 1 << 15;
}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / kWindowFile);
  if (!in) return std::nullopt;
  // With exceptions off, malformed text gives a discarded value, which the object test below turns
  // away.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  // The range is checked in long long before narrowing to int. A value written as 1280.0 counts as
  // a float and is refused.
  auto number = [&](const char* key, int lo, int hi) -> std::optional<int> {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return std::nullopt;
    return int(v);
  };
  const auto w = number("width", kMinSize, kMaxSize), h = number("height", kMinSize, kMaxSize);
  if (!w || !h) return std::nullopt;
  WindowPlacement p;
  p.width = *w;
  p.height = *h;
  // A place off every screen's plausible range is dropped: the window opens centred.
  const auto x = number("x", 0, kMaxOffset), y = number("y", 0, kMaxOffset);
  // The two go together: x 100 with y -5 gives -1 for both. A saved -1 fails the range too and so
  // comes back as -1.
  p.x = x && y ? *x : -1;
  p.y = x && y ? *y : -1;
  const auto fs = j.find("fullscreen");
  p.fullscreen = fs != j.end() && fs->is_boolean() && fs->get<bool>();
  return p;
}

bool SaveWindowPlacement(const std::filesystem::path& dataDir, const WindowPlacement& p) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const nlohmann::json j = {
      {"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}};
  const auto file = dataDir / kWindowFile, temp = dataDir / "window.json.new";
  {
    // The inner block closes the stream, flushing its buffer, before the rename.
    std::ofstream out(temp, std::ios::trunc);
    out << j.dump(2) << "\n";
    if (!out) {
      Log::Error("desktop: cannot write " + temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);  // whole or not at all
  if (ec) Log::Error("desktop: cannot write " + file.string() + ": " + ec.message());
  return !ec;
}

std::optional<std::filesystem::path> WriteScreenshot(RenderBackend& backend, const std::filesystem::path& dataDir) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const auto folder = dataDir / "screenshots";
  std::filesystem::path file = folder / ("flockrun-" + std::string(stamp) + ".png");
  // A second shot within the same second gets -2, the next -3.
  for (int n = 2; std::filesystem::exists(file); ++n)
    file = folder / ("flockrun-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  std::string error;
  if (!Screenshot::Capture(backend, file, &error)) {
    Log::Error("desktop: screenshot: " + error);
    return std::nullopt;
  }
  Log::Info("desktop: screenshot " + file.string());
  return file;
}

}  // namespace fr
