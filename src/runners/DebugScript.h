#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;
class Text;

/// A debug overlay: shows, every frame, the names of a runner's model, animator and rigid
/// body objects, separated by single spaces, in its own text.
class DebugScript : public Component {
 public:
  Ref<PlayerScript> player;  ///< the lead when there is one, else the first runner found
  Ref<Text> debugText;       ///< the text on this object

  void Start() override;
  void Update() override;
};

}  // namespace fr
