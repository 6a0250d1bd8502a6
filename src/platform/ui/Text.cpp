#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/CanvasPainter.h"

namespace fr {

namespace {
/// A text shrunk to at least this share of its size stays on one line; below it a wrap that
/// keeps the text larger is taken.
constexpr float kOneLineShare = 0.8f;

float WidthOf(std::string_view s, float size, bool bold) { return CanvasPainter::MeasureText(s, size, bold).x; }

/// `text` broken at spaces so each line is at most `width` wide at `size` (a word wider than
/// that stands on a line of its own); the text's own line breaks are kept.
std::string Wrap(std::string_view text, float width, float size, bool bold) {
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    size_t w = 0;
    while (w < paragraph.size()) {
      const size_t space = std::min(paragraph.find(' ', w), paragraph.size());
      const std::string_view word = paragraph.substr(w, space - w);
      w = space + 1;
      if (word.empty()) continue;
      std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && WidthOf(longer, size, bold) > width) {
        out += line + "\n";
        line = std::string(word);
      } else {
        line = std::move(longer);
      }
    }
    out += line;
    if (end >= text.size()) break;
    out += "\n";
    start = end + 1;
  }
  return out;
}

size_t LinesOf(const std::string& s) { return size_t(std::count(s.begin(), s.end(), '\n')) + 1; }

/// As Wrap, with lines of even length: the narrowest width that needs no more lines than
/// `width` does (so "PLAYERS AND KILL GIANT / ENEMY" reads "PLAYERS AND / KILL GIANT ENEMY").
std::string WrapEvenly(std::string_view text, float width, float size, bool bold) {
  std::string best = Wrap(text, width, size, bold);
  const size_t lines = LinesOf(best);
  if (lines < 2) return best;
  float lo = width / float(lines), hi = width;
  for (int i = 0; i < 8 && hi - lo > 4; ++i) {
    const float mid = (lo + hi) / 2;
    std::string tried = Wrap(text, mid, size, bold);
    if (LinesOf(tried) <= lines && CanvasPainter::MeasureText(tried, size, bold).x <= mid) {
      best = std::move(tried);
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return best;
}

bool Fits(std::string_view s, Vec2 box, float size, bool bold, bool checkHeight) {
  const Vec2 ink = CanvasPainter::MeasureText(s, size, bold);
  return ink.x <= box.x && (!checkHeight || ink.y <= box.y);
}

/// The largest whole size in [lo, hi] for which `fits` holds, or 0 when none does (widths grow
/// with the size, so a halving search finds it).
template <class F>
float Largest(float lo, float hi, F fits) {
  int a = int(std::ceil(lo)), b = int(std::floor(hi)), best = 0;
  while (a <= b) {
    const int mid = (a + b) / 2;
    if (fits(float(mid))) {
      best = mid;
      a = mid + 1;
    } else {
      b = mid - 1;
    }
  }
  return float(best);
}
}  // namespace

TextFit Text::Fit(std::string_view text, Vec2 box, float fontSize, bool bold, float minSize) {
  minSize = std::min(minSize, fontSize);
  if (text.empty() || box.x <= 0 || Fits(text, box, fontSize, bold, false)) return {std::string(text), fontSize};
  // One line, smaller.
  const float oneLine = Largest(minSize, fontSize, [&](float s) { return Fits(text, box, s, bold, false); });
  if (oneLine >= kOneLineShare * fontSize) return {std::string(text), oneLine};
  // Broken into lines at the spaces, as large as the box's height allows.
  const bool breakable = text.find(' ') != std::string_view::npos;
  float wrapped = 0;
  if (breakable)
    wrapped = Largest(minSize, fontSize, [&](float s) { return Fits(Wrap(text, box.x, s, bold), box, s, bold, true); });
  if (wrapped > oneLine) return {WrapEvenly(text, box.x, wrapped, bold), wrapped};
  if (oneLine > 0) return {std::string(text), oneLine};
  // Nothing fits at the minimum size: the lines that are narrow enough at it, else one line.
  if (breakable) {
    std::string lines = Wrap(text, box.x, minSize, bold);
    if (Fits(lines, box, minSize, bold, false)) return {std::move(lines), minSize};
  }
  return {std::string(text), minSize};
}

float Text::MinimumSize() const {
  if (minFontSize > 0) return float(minFontSize);
  return std::max(float(kMinFontSize), float(fontSize) / 2);
}

const TextFit& Text::Fitted() const {
  if (!fit) {
    fitted_ = {text, float(fontSize)};
    return fitted_;
  }
  // Fitted again only when something it depends on changed (a frame draws every label).
  const float minSize = MinimumSize();
  if (text != fittedFor_.text || size != fittedFor_.size || fontSize != fittedFor_.fontSize ||
      minSize != fittedFor_.minSize || bold != fittedFor_.bold) {
    fitted_ = Fit(text, size, float(fontSize), bold, minSize);
    fittedFor_ = {text, size, fontSize, minSize, bold};
  }
  return fitted_;
}

}  // namespace fr
