#include "platform/render/TextRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/CanvasPainter.h"

namespace fr {
namespace {

TextLineAlign LineAlign(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return TextLineAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextLineAlign::Right;
    default:
      return TextLineAlign::Center;
  }
}

int Row(TextAnchor a) { return int(a) / 3; }     // 0 upper, 1 middle, 2 lower
int Column(TextAnchor a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right

}  // namespace

TextRenderer::TextRenderer() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Reset();
}

TextRenderer::~TextRenderer() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void TextRenderer::Reset() {
  entries_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  // Clear the texture, so the linear filter at an entry's edge never picks up old text.
  std::vector<uint8_t> zero(size_t(kAtlasSize) * kAtlasSize, 0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

void TextRenderer::BeginFrame(float scale, Vec2 canvasOffset) {
  scale_ = std::max(scale, 1e-3f);
  offset_ = canvasOffset;
  overflowed_ = false;
}

bool TextRenderer::Allocate(int width, int height, int& x, int& y) {
  // Shelves: rows of entries left to right; a new row when the current one is full.
  const int pad = 1;
  if (width + pad > kAtlasSize || height + pad > kAtlasSize) return false;
  if (shelfX_ + width + pad > kAtlasSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + pad > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + pad;
  shelfHeight_ = std::max(shelfHeight_, height + pad);
  return true;
}

std::optional<PlacedText> TextRenderer::Place(const CanvasCommand& c) {
  // Drawn at the window's pixel size of the text, so one texel is one pixel.
  const float pixelSize = std::clamp(c.fontSize * scale_, 2.0f, 512.0f);
  const TextLineAlign align = LineAlign(c.anchor);
  std::string key = c.text;
  key += '\x1f';
  key += std::to_string(int(std::lround(pixelSize)));
  key += c.bold ? 'b' : 'r';
  key += char('0' + int(align));

  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    TextBitmap bmp;
    if (!FontLibrary::Get().Rasterize(c.text, pixelSize, c.bold, align, bmp)) {
      e.empty = true;
    } else if (!Allocate(bmp.width, bmp.height, e.x, e.y)) {
      if (bmp.width + 1 > kAtlasSize || bmp.height + 1 > kAtlasSize) {
        if (!warnedTooBig_)
          Log::Error("TextRenderer: a text of " + std::to_string(bmp.width) + " x " + std::to_string(bmp.height) +
                     " pixels is larger than the text atlas; not drawn");
        warnedTooBig_ = true;
      } else {
        overflowed_ = true;
      }
      return std::nullopt;
    } else {
      e.width = bmp.width;
      e.height = bmp.height;
      glBindTexture(GL_TEXTURE_2D, texture_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // Atlas row y holds bitmap row y (top first); the quad's uv flips it upright.
      glTexSubImage2D(GL_TEXTURE_2D, 0, e.x, e.y, e.width, e.height, GL_RED, GL_UNSIGNED_BYTE, bmp.alpha.data());
    }
    it = entries_.emplace(std::move(key), e).first;
  }
  const Entry& e = it->second;
  if (e.empty) return std::nullopt;

  // Size in canvas pixels, placed by the anchor, its corner snapped to whole window pixels.
  const float w = float(e.width) / scale_, h = float(e.height) / scale_;
  float x = c.rect.x, y = c.rect.y;
  const int col = Column(c.anchor), row = Row(c.anchor);
  if (col == 1) x += (c.rect.width - w) * 0.5f;
  if (col == 2) x += c.rect.width - w;
  if (row == 0) y += c.rect.height - h;
  if (row == 1) y += (c.rect.height - h) * 0.5f;
  const Vec2 screen = Vec2(x, y) * scale_ + offset_;
  x = (std::round(screen.x) - offset_.x) / scale_;
  y = (std::round(screen.y) - offset_.y) / scale_;

  PlacedText out;
  out.rect = {x, y, w, h};
  const float inv = 1.0f / float(kAtlasSize);
  // Bottom of the quad shows the bitmap's last row.
  out.uv = Vec4(float(e.x) * inv, float(e.y + e.height) * inv, float(e.x + e.width) * inv, float(e.y) * inv);
  return out;
}

}  // namespace fr
