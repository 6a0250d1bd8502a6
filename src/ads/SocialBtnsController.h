#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Text;

/// The rotating social-follow button: shows one service the player has not followed yet, the
/// next one each time (across runs); following pays its coins after 2 s.
class SocialBtnsController : public Component {
 public:
  Ref<GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
  Ref<Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
  int FBRewardCoins = 100, YoutubeRewardCoins = 100, TwitterRewardCoins = 100, InstagramRewardCoins = 100;
  static inline Ref<SocialBtnsController> instance;
  int BtnType = 0;
  int currentBtn = 0;
  bool IsFoundPossibility = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Open();
  void Close();
  void GetBtnDisplay();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();
};

}  // namespace fr
