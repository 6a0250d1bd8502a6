#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

/// Fades its object's image in or out every time the object is switched on: from transparent
/// (`FadeIn`) or opaque (`fadeOut`) to the alpha `fadeAmount`, linearly over `fadeTime` after
/// `fadeDelay`. The image keeps its colour; only its alpha moves.
class FadeEffectHandler : public Component {
 public:
  enum class eFADE_MODE { FadeIn = 0, fadeOut = 1 };

  eFADE_MODE _fademode = eFADE_MODE::FadeIn;
  float fadeAmount = 0;  ///< final alpha, 0..1
  float fadeTime = 0;    ///< seconds
  float fadeDelay = 0;   ///< seconds

  void OnEnable() override;
  /// Puts the alpha at the fade's start: 0 for FadeIn, 1 for fadeOut.
  void SetToDefaultValue();
  /// Fades from the mode's start alpha to `_fd_Amount` over `_fd_time` s after `_fd_delay` s.
  void RequestToFadeFrom(float _fd_time, float _fd_delay, float _fd_Amount);
  /// Sets the image's alpha to `_value`, keeping its colour.
  void OnUpdateProcess(float _value);

 private:
  float StartAlpha() const { return _fademode == eFADE_MODE::FadeIn ? 0.0f : 1.0f; }
};

template <>
struct EnumNames<FadeEffectHandler::eFADE_MODE> {
  static constexpr std::array names{"FadeIn", "fadeOut"};
};

}  // namespace fr
