#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Animator;
class Text;

/// The tutorial hint panel: its animator and the text of its second child, which the
/// tutorial volumes write. Reached through `Instance`.
class HintController : public Component {
 public:
  static inline Ref<HintController> Instance;

  Ref<Animator> textAnimator;  ///< the panel's own
  Ref<Text> text;              ///< the text of the panel's second child

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace fr
