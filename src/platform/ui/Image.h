#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// A picture of the interface: a named vector sprite ("star", "coin", "lock", ... or "" for a
/// plain panel), its colour with alpha, and how much of it is shown (`fillAmount` 0..1, filled
/// from the left, for bars). Answers the "SetAlpha" operation of fades and window clips.
class Image : public Component {
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  float fillAmount = 1;
  Vec2 size{200, 100};  ///< width and height in canvas pixels, centred on the object
  /// Whether the picture takes taps (and keeps them from what lies below). A layer on its way
  /// out (a dim fading away) is switched off here, so the controls it uncovers answer at once.
  bool raycastTarget = true;

  void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace fr
