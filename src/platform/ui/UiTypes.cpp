/*
 * Describes the UI components to the type registry, giving each a registered name, its exposed
 * fields and, for some, named operations. The two enum name tables come first because a template
 * specialisation must be declared before any use that would instantiate it. RegisterUiTypes then
 * makes every registration in one pass.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasAnchor.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace fr {

template <>
struct EnumNames<CanvasSpace> {
  static constexpr std::array names{"Screen", "World"};
};
template <>
struct EnumNames<CanvasEdge> {
  // The array's length is deduced from the list. The names carry no explicit enum values, so their
  // order alone ties them to the edges.
  static constexpr std::array names{"Top",      "Bottom",     "Left",        "Right", "TopLeft",
                                    "TopRight", "BottomLeft", "BottomRight", "Fill"};
};

void RegisterUiTypes() {
  // Each string stands apart from the member pointer beside it, so renaming a member leaves its
  // registered name unchanged until the string is edited too.
  Reflect<Text>("Text")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("bold", &Text::bold)
      .Field("size", &Text::size)
      .Field("fit", &Text::fit)
      .Field("minFontSize", &Text::minFontSize)
      .Op("SetAlpha", &Text::SetAlpha);
  Reflect<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("size", &Image::size)
      .Op("SetAlpha", &Image::SetAlpha);
  Reflect<RawImage>("RawImage")
      .Field("color", &RawImage::color)
      .Field("size", &RawImage::size)
      .Field("preserveAspect", &RawImage::preserveAspect)
      .Op("SetAlpha", &RawImage::SetAlpha);
  Reflect<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("showOnClick", &Button::showOnClick)
      .Field("target", &Button::target)
      .Field("onClick", &Button::onClick)
      .Field("argKind", &Button::argKind)
      .Field("argument", &Button::argument)
      .Op("Click", &Button::Click);
  Reflect<CanvasAnchor>("CanvasAnchor").Field("edge", &CanvasAnchor::edge);
  Reflect<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder).Field("space", &Canvas::space);
}

}  // namespace fr
