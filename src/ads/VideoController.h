#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class RawImage;
class VideoPlayer;

/// Plays the full-screen cross-promotion video and downloads the current one ahead of its
/// turn in the interstitial rotation.
class VideoController : public Component {
 public:
  static inline Ref<VideoController> _instance;
  Ref<RawImage> m_rawImage;  ///< picture showing the video
  Ref<VideoPlayer> m_videoPlayer;
  std::string VideoClipUrl;
  int version = 10;
  int maxVideoBytes = 32 << 20;

  void Awake() override;
  void OnDestroy() override;
  /// Fetches the current cross-promotion video (rotation code 5).
  void LoadGameAd();
  /// Downloads video slot `index` (0-based) unless its file is already there.
  void DownloadGameAd(int index);
  void Start_VideoClip(const std::string& clipPath);
  Routine Play_Video(float _delay, float StartTime, bool IsLoop);
  void StopVideo();

 private:
  Routine Download(int index);
};

}  // namespace fr
