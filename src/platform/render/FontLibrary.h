#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace fr {

/// Text rasterised for one draw: 8-bit coverage, top row first.
struct TextBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
};

/// How each line sits within the widest line of a text.
enum class TextLineAlign { Left, Center, Right };

/// The game's fonts: DejaVu Sans and DejaVu Sans Bold through SDL2_ttf, looked up in
/// content/fonts/ first and then in the system's font folder (fonts-dejavu-core). The same
/// fonts measure text headless and draw it in the window, so layouts agree. When the font
/// files are missing the sizes are estimated (0.6 em per character) and it says so once.
class FontLibrary {
 public:
  static FontLibrary& Get();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Size in pixels of `text` at `pixelSize` (em size): widest line × all lines' height.
  Vec2 Measure(std::string_view text, float pixelSize, bool bold);
  /// Draws `text` (UTF-8, '\n' breaks lines) into `out`. False when no font could be opened
  /// or the text has no visible line.
  bool Rasterize(std::string_view text, float pixelSize, bool bold, TextLineAlign align, TextBitmap& out);
  /// True when the font files were found.
  bool Available();

 private:
  FontLibrary();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fr
