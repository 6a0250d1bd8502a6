#pragma once

namespace fr {

class InputInjector;

/// Something that produces input each frame: an input script, the autopilot, the desktop
/// window's event pump. The InputSystem polls every source at the start of each frame, in the
/// order they were added, before it applies the queued events.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Queues this frame's input into `input`. Time::unscaledTime already holds this frame's time.
  virtual void Poll(InputInjector& input) = 0;
};

}  // namespace fr
