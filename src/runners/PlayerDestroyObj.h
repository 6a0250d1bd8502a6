#pragma once
#include "platform/core/Component.h"

namespace fr {

/// A killing body (a rolling ball, a spiked block): every live crowd runner whose body hits it
/// is blown away, one by one; when the lead hits it, the whole crowd is. Reacts to every hit.
class PlayerDestroyObj : public Component {
 public:
  bool IsReadyToCollide = true;  ///< set at start; kept for content

  void Start() override;
  void OnCollisionEnter(Collision& collision) override;
};

}  // namespace fr
