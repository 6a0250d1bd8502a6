/*
 * Measures and rasterises text with fonts that are opened on first use and kept until the library
 * is destroyed. Measure and Rasterize share the line splitter and the font cache, which is keyed
 * by rounded pixel size and weight. Without a font, Measure falls back to an estimate while
 * Rasterize returns false. Measure scales its result back to the asked size, but Rasterize's
 * bitmap stays at the rounded one.
 */
#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "platform/content/ContentPaths.h"
#include "platform/core/Log.h"

namespace fr {
namespace {

constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";

// Yields at least one line, so `lines.size() - 1` below cannot wrap: "" gives one empty line and
// "a\n" gives "a" and an empty one. The views point into `text`, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// 24.4 becomes 24, 0.5 becomes 2 and 600 becomes 512.
int PixelSize(float size) { return std::clamp(int(std::lround(size)), 2, 512); }

}  // namespace

struct FontLibrary::Impl {
  bool ttfReady = false;
  bool warned = false;
  std::filesystem::path files[2];  // regular, bold; empty when not found
  std::map<std::pair<int, bool>, TTF_Font*> fonts;

  std::filesystem::path Find(const char* name) {
    std::error_code ec;
    for (const auto& dir : {ContentPaths::Root() / "fonts", std::filesystem::path(kSystemFolder)}) {
      const auto p = dir / name;
      if (std::filesystem::exists(p, ec)) return p;
    }
    return {};
  }

  // Returns null when the font cannot be opened. The cache owns the result, so callers must not
  // close it.
  TTF_Font* Font(float size, bool bold) {
    const int px = PixelSize(size);
    const auto key = std::make_pair(px, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (ttfReady && !files[bold ? 1 : 0].empty()) font = TTF_OpenFont(files[bold ? 1 : 0].c_str(), px);
    if (!font && !warned) {
      warned = true;
      Log::Error(std::string("FontLibrary: cannot open ") + (bold ? kBold : kRegular) +
                 " (looked in content/fonts and " + kSystemFolder + "; install fonts-dejavu-core)" +
                 (ttfReady ? "" : std::string("; SDL_ttf: ") + TTF_GetError()) + "; text sizes are estimated");
    }
    // Failures are stored as null too, so the same size and weight is not tried again.
    fonts[key] = font;
    return font;
  }
};

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
  impl_->ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
  impl_->files[0] = impl_->Find(kRegular);
  impl_->files[1] = impl_->Find(kBold);
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [key, font] : impl_->fonts)
    if (font) TTF_CloseFont(font);
  if (impl_->ttfReady) TTF_Quit();
}

// Goes through the cache, so it may open the font or log the error.
bool FontLibrary::Available() { return impl_->Font(40, false) != nullptr; }

Vec2 FontLibrary::Measure(std::string_view text, float pixelSize, bool bold) {
  const auto lines = SplitLines(text);
  TTF_Font* font = impl_->Font(pixelSize, bold);
  if (!font) {
    // Counts bytes, so a UTF-8 character of several bytes widens the estimate.
    size_t widest = 0;
    for (auto l : lines) widest = std::max(widest, l.size());
    return {float(widest) * 0.6f * pixelSize, float(lines.size()) * 1.17f * pixelSize};
  }
  int widest = 0;
  for (auto l : lines) {
    int w = 0, h = 0;
    if (!l.empty() && TTF_SizeUTF8(font, std::string(l).c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  // The last line adds its full height, the others one skip each: height 40 and skip 44 give 128
  // for three lines.
  const int height = TTF_FontHeight(font) + int(lines.size() - 1) * TTF_FontLineSkip(font);
  // Sizes are of the font opened at the rounded pixel size; scale back to the asked size.
  const float k = pixelSize / float(PixelSize(pixelSize));
  // Asked for 24.4, the font opens at 24, and a width of 120 becomes 122.
  return {float(widest) * k, float(height) * k};
}

bool FontLibrary::Rasterize(std::string_view text, float pixelSize, bool bold, TextLineAlign align, TextBitmap& out) {
  out = {};
  TTF_Font* font = impl_->Font(pixelSize, bold);
  if (!font) return false;
  const auto lines = SplitLines(text);
  std::vector<SDL_Surface*> surfaces;
  int widest = 0;
  for (auto l : lines) {
    SDL_Surface* s = nullptr;
    if (!l.empty()) s = TTF_RenderUTF8_Blended(font, std::string(l).c_str(), SDL_Color{255, 255, 255, 255});
    if (s) widest = std::max(widest, s->w);
    // Null entries are kept for empty lines, so the index still gives the line's row.
    surfaces.push_back(s);
  }
  const int skip = TTF_FontLineSkip(font);
  const int height = TTF_FontHeight(font) + int(lines.size() - 1) * skip;
  bool any = false;
  if (widest > 0 && height > 0) {
    out.width = widest;
    out.height = height;
    // Starts at zero coverage, so blank lines and the room beside shorter ones stay clear.
    out.alpha.assign(size_t(widest) * size_t(height), 0);
    for (size_t i = 0; i < surfaces.size(); ++i) {
      SDL_Surface* s = surfaces[i];
      if (!s) continue;
      any = true;
      // Blended text comes as 32-bit ARGB; its alpha is the coverage.
      SDL_Surface* argb =
          s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (!argb) continue;
      SDL_LockSurface(argb);
      // For a 60-pixel line in a bitmap 100 wide, x0 is 0, 20 or 40. `widest` is the largest
      // surface width, so no row runs past the right edge.
      const int x0 = align == TextLineAlign::Left     ? 0
                     : align == TextLineAlign::Center ? (widest - argb->w) / 2
                                                      : widest - argb->w;
      const int y0 = int(i) * skip;
      // Rows are cut at the bitmap's bottom, since a surface may be taller than the room left.
      for (int y = 0; y < argb->h && y0 + y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        uint8_t* dst = out.alpha.data() + size_t(y0 + y) * size_t(widest) + size_t(x0);
        for (int x = 0; x < argb->w; ++x) dst[x] = uint8_t(row[x] >> 24);
      }
      SDL_UnlockSurface(argb);
      // Only a converted copy is freed here; the originals are freed together below.
      if (argb != s) SDL_FreeSurface(argb);
    }
  }
  for (SDL_Surface* s : surfaces)
    if (s) SDL_FreeSurface(s);
  if (!any) out = {};
  return any;
}

}  // namespace fr
