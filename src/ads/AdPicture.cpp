/*
 * Gives an object one shared AdPicture, adding it on first use.
 */
#include "ads/AdPicture.h"

namespace fr {

AdPicture& AdPicture::On(GameObject& object) {
  if (auto* p = object.GetComponent<AdPicture>()) return *p;
  return *object.AddComponent<AdPicture>();
}

}  // namespace fr
