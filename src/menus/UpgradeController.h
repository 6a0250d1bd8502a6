#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Text;
class UpgradeBtnsController;

/// The character shop of the level-complete page: the eighteen character cards in sets of
/// three, one set on show and the others parked beside it, flipped with next and previous.
/// Each card shows its character dancing and what can be done with it (see
/// UpgradeBtnsController). Built once when first started, then only refreshed. Reached
/// through `Instance`.
class UpgradeController : public Component {
 public:
  static inline Ref<UpgradeController> Instance;

  std::vector<int> WatchToGetPlayerIndexList;  ///< characters a rewarded video unlocks
  std::vector<int> BuyPlayerIndexList;         ///< characters sold for coins (wins over the video list)
  std::vector<int> PlayerPriceList;            ///< kept for the content; prices come from PlayerCost
  std::vector<Ref<UpgradeBtnsController>> UpgradePlayersBtnsList;  ///< the cards, in character order
  Ref<GameObject> G_NextBtn, G_PrevBtn;
  std::vector<Ref<GameObject>> PlayerSets;  ///< the set panels, three cards each
  int TotalSets = 6;
  int CurrentSet = 0;
  /// The level-complete page's coin label, written after a purchase. The page that holds the
  /// shop points it at its balance text; unset, nothing is written.
  Ref<Text> T_CoinsCount;

  /// Panels not on show are parked this far left or right, in canvas pixels: beyond the sides
  /// of a 3:4 tablet's canvas too (it shows 180 px past each side of the reference).
  static constexpr float kParkedX = 1600;
  /// The card models: scale and place under the card, turned to face the player.
  static constexpr float kModelScale = 78;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Refreshes every card from the saved progress.
  void RecheckAllPlayerBtnStatus();
  /// The next set of three (the next button).
  void NextBtnClick();
  /// The previous set of three (the previous button).
  void PrevBtnClick();

  /// True when `index` is in the list.
  static bool Contains(const std::vector<int>& list, int index);
  /// Writes the coin balance into T_CoinsCount (when set).
  void ShowBalance();

 private:
  GameObject* Set(int i) const;
  /// Puts panel `i` at x with the given local y (z 0).
  void Place(int i, float x, float y);
  float LocalY(int i) const;
  void SpawnCardModels();
};

}  // namespace fr
