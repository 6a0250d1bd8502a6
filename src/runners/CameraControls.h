#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// The camera that follows the lead runner: keeps the offset it had from the runner when the
/// runner was set, moving there with a critically damped spring each physics step. It never
/// turns to follow. Reached through `Instance`.
class CameraControls : public Component {
 public:
  static inline Ref<CameraControls> Instance;

  Vec3 offset{0, 0, 0};          ///< camera position − followed runner position
  Vec3 playerPosition{0, 0, 0};  ///< the runner's last position
  Ref<PlayerScript> player;
  Vec3 velocity{0, 0, 0};        ///< smoothing state
  float cameraSmoothing = 0.2f;  ///< smoothing time, seconds

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  /// Starts following `playerRef`; the camera's placement now defines the follow offset.
  void SetPlayer(PlayerScript* playerRef);
  /// Turns the camera about its local y to −70° (RotateCam) or back to 0° over 0.2 s.
  void RotateCam();
  void RotateToPrevState();
};

}  // namespace fr
