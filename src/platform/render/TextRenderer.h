#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/CanvasTypes.h"
#include "platform/render/FontLibrary.h"

namespace fr {

struct CanvasCommand;

/// Where a text landed: the quad in canvas pixels and its part of the text atlas.
struct PlacedText {
  CanvasRect rect;      ///< canvas pixels
  Vec4 uv{0, 0, 0, 0};  ///< atlas u0, v0 (bottom-left), u1, v1 (top-right)
};

/// The GL backend's text: each string is rasterised once (FontLibrary, at the size it shows
/// in the window so it stays sharp) into one 2048 × 2048 coverage atlas, so the interface's
/// shapes and texts draw together in one call. Strings not drawn for a while are forgotten
/// when the atlas fills up: it is then emptied and refilled with what the frame shows.
/// Needs a current GL context.
class TextRenderer {
 public:
  static constexpr int kAtlasSize = 2048;

  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// Starts a frame whose canvas is drawn `scale` window pixels per canvas pixel.
  void BeginFrame(float scale, Vec2 canvasOffset);
  /// Places a text command of this frame, rasterising it when new. Empty when it has nothing
  /// to show. After it returns false from Placed() at the end of a pass, the atlas overflowed:
  /// call Reset() and place the frame's texts again.
  std::optional<PlacedText> Place(const CanvasCommand& text);
  /// True when some text of this frame did not fit into the atlas.
  bool overflowed() const { return overflowed_; }
  /// Empties the atlas.
  void Reset();

  unsigned atlasTexture() const { return texture_; }
  int cachedStrings() const { return int(entries_.size()); }

 private:
  struct Entry {
    int x = 0, y = 0, width = 0, height = 0;  // atlas pixels
    bool empty = false;                       // rasterised to nothing (spaces only)
  };
  bool Allocate(int width, int height, int& x, int& y);

  unsigned texture_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  float scale_ = 1;
  Vec2 offset_{0, 0};
  bool overflowed_ = false;
  bool warnedTooBig_ = false;
};

}  // namespace fr
