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
  static inline SocialBtnsController* instance = nullptr;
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

/// A looping mini cross-promotion video tile on a page (menu, complete or fail).
class MiniVideoAdController : public Component {
 public:
  static inline MiniVideoAdController* _instance = nullptr;
  Ref<GameObject> m_rawImage;
  Ref<GameObject> m_videoPlayer;  ///< object carrying the VideoPlayer
  int currentPageType = 0;        ///< PageType of the page: Menu, LC or LF
  int MiniGameAdIndexToShow = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void MiniAdClick();
};

/// An image tile showing one more-games entry.
class Internaladvertisement : public Component {
 public:
  Ref<GameObject> Gameimage;
  int Advertisementgames = 0;  ///< Games: Game1 0 … Game5 4
  std::vector<std::string> Gamenavigationlinks{5};
  int Gameindexvalue = 0;

  void OnEnable() override;
  void Advertisementgamesbuttonclicked();
};

/// Opens the maker's event address followed by a reference.
class PhpEventHandler : public Component {
 public:
  static inline PhpEventHandler* Instance = nullptr;
  std::string EventURL;
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  void PassEvent(const std::string& Reference);
};

}  // namespace fr
