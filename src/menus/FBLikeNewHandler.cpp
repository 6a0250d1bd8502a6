/*
 * Writes the like marker only while its key is missing, but asks for a share on every click.
 */
#include "menus/FBLikeNewHandler.h"

#include "ads/AdManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fr {

void FBLikeNewHandler::LikeBtnClick() {
  if (!PlayerPrefs::HasKey("FBlikeEvent")) PlayerPrefs::SetInt("FBlikeEvent", 1);
  if (AdManager* ads = AdManager::instance.Get()) ads->FacebookShare(0);
}

}  // namespace fr
