#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// A text label of the interface: what it reads, its size in reference-canvas pixels and its
/// colour. Answers the "SetAlpha" operation that fades and window clips send.
class Text : public Component {
 public:
  std::string text;
  int fontSize = 48;
  Color color{1, 1, 1, 1};
  bool bold = false;
  Vec2 size{800, 120};  ///< the box the text is centred in, canvas pixels

  void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace fr
