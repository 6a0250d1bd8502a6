/*
 * Restarts an alpha fade each time the object is enabled; the alpha writes go through
 * OnUpdateProcess, which does nothing without an Image.
 */
#include "menus/FadeEffectHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace fr {

void FadeEffectHandler::OnEnable() {
  // A fade still running from an earlier enable would go on writing its own alpha over the new
  // one.
  Tween::Stop(gameObject());
  // Applied now because the fade itself waits for fadeDelay.
  SetToDefaultValue();
  RequestToFadeFrom(fadeTime, fadeDelay, fadeAmount);
}

void FadeEffectHandler::SetToDefaultValue() { OnUpdateProcess(StartAlpha()); }

void FadeEffectHandler::RequestToFadeFrom(float _fd_time, float _fd_delay, float _fd_Amount) {
  Tween::ValueTo(gameObject(), StartAlpha(), _fd_Amount,
                 [self = Ref<FadeEffectHandler>(this)](float v) {
                   if (FadeEffectHandler* h = self.Get()) h->OnUpdateProcess(v);
                 },
                 {.time = _fd_time, .delay = _fd_delay, .ease = Ease::linear});
}

void FadeEffectHandler::OnUpdateProcess(float _value) {
  if (Image* image = GetComponent<Image>()) image->color.a = _value;
}

}  // namespace fr
