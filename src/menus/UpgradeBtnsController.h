#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

class Image;

/// A card background look: the Image sprite name and colour it takes.
struct CardPicture {
  std::string sprite;
  Color color{1, 1, 1, 1};
};

/// Content writes a card picture as {"sprite": "button", "color": [r, g, b, a]}.
template <>
struct FieldCodec<CardPicture> {
  static void Read(const nlohmann::json& j, CardPicture& out, ReadContext& ctx);
  static void Copy(CardPicture& d, const CardPicture& s, const CloneContext&) { d = s; }
};

/// One character card of the shop. It shows exactly one of: the selected label (the
/// character in use), the select button (unlocked), the buy button with its price (sold for
/// coins), the watch-a-video button (unlocked by a rewarded video), or only the lock; the
/// buyable and video cards show the lock too. Its state follows from the saved keys alone.
class UpgradeBtnsController : public Component {
 public:
  Ref<GameObject> SelectBtn;
  Ref<GameObject> WatchToGetBtn;
  Ref<GameObject> BuyBtn;  ///< its first child carries the price text
  Ref<GameObject> SelectedTxtObj;
  int Index = 0;  ///< the character of the card, 0..17
  Ref<GameObject> LockImg;
  Ref<Image> BackPatch;
  /// [0] the background of unlocked and buyable cards, [1] of video cards.
  std::vector<CardPicture> BackPatchSprites;

  /// Character 0 is always unlocked: its flag is stored whenever a card is created.
  void Awake() override;

  /// Refreshes the card from the saved progress.
  void SetBtnStatus();
  /// Plays this character from now on.
  void SelectBtnClick();
  /// Asks for a rewarded video; when the video flow reports back, whatever its result, the
  /// character is unlocked and selected (sound 19).
  void WatchToGetBtnClick();
  /// Buys the character for PlayerCost[Index] coins and selects it (sound 20), or shows the
  /// toast "NOT ENOUGH COINS" and changes nothing.
  void BuyBtnClick();

 private:
  void ShowBackPatch(size_t which);
  /// Unlock, select, refresh the shop: what both ways of getting a character end with.
  void Unlock();
};

}  // namespace fr
