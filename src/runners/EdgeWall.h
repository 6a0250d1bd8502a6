#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// Marks a wall along the edge of the course. It has no behaviour of its own: the runners'
/// side rays see the wall (wall runs), and content finds edge walls by this marker.
class EdgeWall : public Component {
 public:
  Ref<PlayerScript> player;
};

}  // namespace fr
