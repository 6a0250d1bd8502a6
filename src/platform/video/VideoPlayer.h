#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/CanvasImage.h"

namespace fr {

/// Video playback into a picture. Desktop stand-in: a prepared file "plays" for its length
/// (the file may start with a line "length=<seconds>"; otherwise 5 s), its picture a 64 × 36
/// frame in a colour of its own with a light band sweeping across and a play bar along the
/// bottom that fills with the play time; looping restarts it at its end, otherwise it stops
/// there. Preparing reads the file on the next frame. Playback runs on the unscaled clock.
class VideoPlayer : public Component {
 public:
  std::string url;  ///< file path of the video
  bool isLooping = false;
  bool playOnAwake = false;

  /// Reads the file (next frame): isPrepared() then tells whether it can play.
  void Prepare();
  bool isPrepared() const { return prepared_; }
  /// True when preparing failed (no such file).
  bool prepareFailed() const { return failed_; }
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  /// Play position in seconds.
  double time = 0;
  /// Length in seconds once prepared.
  double length() const { return length_; }
  /// The picture the video draws into: empty until prepared, then kFrameWidth × kFrameHeight,
  /// a new frame every frame it plays. The same picture for the player's whole life, so a
  /// RawImage may take it before the video is prepared.
  const std::shared_ptr<CanvasImage>& texture() const { return texture_; }
  static constexpr int kFrameWidth = 64, kFrameHeight = 36;

  void Update() override;

 private:
  bool preparing_ = false, prepared_ = false, failed_ = false, playing_ = false;
  std::vector<uint8_t> Frame() const;
  double length_ = 0;
  std::array<uint8_t, 3> tint_{90, 90, 90};
  std::shared_ptr<CanvasImage> texture_ = std::make_shared<CanvasImage>();
};

}  // namespace fr
