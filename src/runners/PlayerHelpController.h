#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Text;

/// The tutorial help panel: hidden when created, shown with a message by the tutorial volumes
/// and hidden again after a while. Reached through `Instance`.
class PlayerHelpController : public Component {
 public:
  static inline Ref<PlayerHelpController> Instance;

  Ref<Text> HelpDesc;  ///< the panel's message

  void Awake() override;
  void OnDestroy() override;

  void SetHelpText(const std::string& desc);
  /// Shows the panel.
  void ActivateHelpText();
  /// Hides the panel.
  void HideHelpText();
};

}  // namespace fr
