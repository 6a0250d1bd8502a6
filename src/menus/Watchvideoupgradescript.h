#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Image;

/// Why the watch-video popup was opened (kept for the content; no operation reads it).
enum class Watchvideopopuptype { None, Sessionbased, Levelcompeltebased };

template <class E>
struct EnumNames;
template <>
struct EnumNames<Watchvideopopuptype> {
  static constexpr std::array names{"None", "Sessionbased", "Levelcompeltebased"};
};

/// The watch-video upgrade popup: asks the player to watch a rewarded video, then lets the
/// ad manager's waiting caller go on. Its variants are shown in turn, one per opening, the
/// turn kept under "Watchvideoupgradepopup" across launches; its late buttons (close) appear
/// 3 s after it opens. Sits on the popup object itself, which hides itself when created.
class Watchvideoupgradescript : public Component {
 public:
  static inline Ref<Watchvideoupgradescript> Obj;
  static constexpr const char* kVariantKey = "Watchvideoupgradepopup";
  /// Seconds the popup is up (counted while no menu ad shows) before its late buttons appear.
  static constexpr float kLateButtonsAfter = 3;

  int Popuptype = 0;                              ///< the variant shown at the next opening
  std::vector<Ref<GameObject>> Rewardpopuptypes;  ///< the variants
  std::vector<Ref<GameObject>> Allclaimsbuttons;  ///< buttons that appear late
  bool Popupopened = false;                       ///< true while the popup object is active
  float timervalue = 0;                           ///< seconds counted toward showing the late buttons
  // Kept for the content; no operation reads them.
  std::vector<Ref<GameObject>> Allweaponsimgs;
  std::vector<Ref<Image>> Allgunimagesinpopup;
  Watchvideopopuptype Currentpopuptype = Watchvideopopuptype::None;
  int Sessioncount = 0;
  int Upgradeindex = 0;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  /// Opens the popup (bound in the content).
  void EnableWatchvideoupgradepopup();
  /// Shows the popup with its next variant; `temp` is not used. Always true.
  bool Open(int temp);
  /// Hides the popup and lets the ad manager's waiting caller go on.
  void Closebuttonfunction();
  /// Asks for a rewarded video; a rewarded end closes the popup, any other end leaves it up.
  void WatchvideoUpgradebuttonfunction();
};

}  // namespace fr
