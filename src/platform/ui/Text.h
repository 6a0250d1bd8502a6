#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// How a text is drawn in its box: the lines (broken with '\n') and the size they are drawn at.
struct TextFit {
  std::string text;
  float fontSize = 0;
};

/// A text label of the interface: what it reads, its size in reference-canvas pixels and its
/// colour. Answers the "SetAlpha" operation that fades and window clips send.
///
/// A label keeps inside its box side to side, whatever it is given to read (a name, a
/// description, a count the game writes at run time): a text wider than `size` at `fontSize`
/// is drawn smaller, on one line while it can keep most of its size, else broken into lines at
/// its spaces when that keeps it larger (the lines must fit the box's height too), never below
/// the minimum size. At the minimum size a text that still does not fit runs over, centred.
class Text : public Component {
 public:
  /// The smallest size a label shrinks to unless it names its own: half its size, not below this.
  static constexpr int kMinFontSize = 24;

  std::string text;
  int fontSize = 48;
  Color color{1, 1, 1, 1};
  bool bold = false;
  Vec2 size{800, 120};  ///< the box the text is centred in, canvas pixels
  bool fit = true;      ///< shrink and wrap to stay in the box; off: drawn as it is
  int minFontSize = 0;  ///< the smallest size fitting may use; 0: half of fontSize (kMinFontSize at least)

  void SetAlpha(float alpha) { color.a = alpha; }

  /// What is drawn in the box (at the label's own scale; a parent's scale multiplies it).
  const TextFit& Fitted() const;
  /// The smallest size fitting may use.
  float MinimumSize() const;

  /// `text` fitted to a box of `box` canvas pixels at `fontSize`, never below `minSize` (the
  /// rule described above).
  static TextFit Fit(std::string_view text, Vec2 box, float fontSize, bool bold, float minSize);

 private:
  struct FittedFor {  // what fitted_ was made for
    std::string text;
    Vec2 size{-1, -1};
    int fontSize = -1;
    float minSize = -1;
    bool bold = false;
  };
  mutable TextFit fitted_;
  mutable FittedFor fittedFor_;
};

}  // namespace fr
