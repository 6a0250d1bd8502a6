#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Text;

/// The new-character page of the level-complete screen: offers the first character still
/// locked, dancing, for a rewarded video (claim) or for nothing (get free), with a no-thanks way
/// out. Taking it unlocks and selects the character at once. Hidden when created; the
/// level-complete page opens it on tenth levels. Reached through `Instance`.
class NewSkinUnlockPageHandler : public Component {
 public:
  static inline Ref<NewSkinUnlockPageHandler> Instance;

  Ref<GameObject> MainPage;                 ///< the page; its Animator plays the entrance
  Ref<GameObject> B_Claim;                  ///< claim by watching a video
  Ref<GameObject> B_NoThans;                ///< no thanks
  Ref<GameObject> B_GetFree;                ///< claim for nothing
  std::vector<Ref<GameObject>> Players;     ///< the runner models by character index (18)
  int LockedPlayerIndex = 0;                ///< the character on offer
  Ref<Text> T_CharacterName;                ///< the name of the character on offer
  std::vector<std::string> CharacterNames;  ///< display names by character index (18)

  void Awake() override;
  void OnDestroy() override;

  /// Shows the page with the lowest locked character; with every character unlocked, logs
  /// "------- All Players are Unlocked" and closes at once. `UnlockFreeCharacter` offers it
  /// for free (only the get-free button) instead of for a video.
  void Open(bool UnlockFreeCharacter);
  /// Hides the page and gives the level-complete page its shop block back.
  void Close();
  /// Claim: a rewarded video, then the character whatever the video's outcome (at once
  /// without an ad manager).
  void ClaimBtnClick();
  /// Get free: the character at once.
  void FreeClaimBtnClick();
  void NoThanksBtnClick();

  /// The lowest character index 1..17 still locked, or 0 when all are unlocked.
  static int FirstLockedCharacter();

 private:
  void UnlockOffered();
  Routine StopEntranceAfter(float seconds);
  Ref<GameObject> shownModel_;  // the dancing model of the current offer
};

}  // namespace fr
