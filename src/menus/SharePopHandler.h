#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace fr {

/// The share prompt: shares the game's link through the ad manager and may pay ShareCoins.
/// Sits on the prompt's root object and hides it when created; the close button arrives late.
class SharePopHandler : public Component {
 public:
  /// The scene's share prompt (the last one created).
  static inline Ref<SharePopHandler> instance;

  Ref<GameObject> PopUp;     ///< the panel that slides in
  Ref<GameObject> CloseBtn;  ///< grows in 2.5 s after opening
  Ref<Text> Desc;

  void Awake() override;
  void OnDestroy() override;

  /// Shows the prompt (the ad manager's ShowSharePopUp calls it).
  void Open();
  /// Hides it.
  void Close();
  /// Stores "IsFBShared", shares, has the ad manager pay ShareCoins after 2 s, closes.
  void ShareClick();
};

}  // namespace fr
