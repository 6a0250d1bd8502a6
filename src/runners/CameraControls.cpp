/*
 * Eases the camera toward a fixed offset from the runner each physics step, and turns it only on
 * request through tweens.
 */
#include "runners/CameraControls.h"

#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "runners/PlayerScript.h"

namespace fr {

void CameraControls::Awake() { Instance = this; }

void CameraControls::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void CameraControls::SetPlayer(PlayerScript* playerRef) {
  player = playerRef;
  // Measured once, so the camera must be in place before this call: camera z -10 and runner z 5
  // keep -15 from then on. A null runner leaves the old offset.
  if (playerRef) offset = transform().position() - playerRef->transform().position();
}

void CameraControls::FixedUpdate() {
  PlayerScript* p = player.Get();
  if (!p) return;
  playerPosition = p->transform().position();
  transform().SetPosition(
      SmoothDamp(transform().position(), playerPosition + offset, velocity, cameraSmoothing, Time::deltaTime));
}

void CameraControls::RotateCam() {
  Tween::RotateTo(gameObject(), TweenAxes{.y = -70.0f}, TweenArgs{.time = 0.2f, .ease = Ease::linear, .isLocal = true});
}

void CameraControls::RotateToPrevState() {
  Tween::RotateTo(gameObject(), TweenAxes{.y = 0.0f}, TweenArgs{.time = 0.2f, .ease = Ease::linear, .isLocal = true});
}

}  // namespace fr
