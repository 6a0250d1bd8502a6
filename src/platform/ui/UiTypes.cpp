#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fr {

void RegisterUiTypes() {
  Reflect<Text>("Text")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("bold", &Text::bold)
      .Op("SetAlpha", &Text::SetAlpha);
  Reflect<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Op("SetAlpha", &Image::SetAlpha);
}

}  // namespace fr
