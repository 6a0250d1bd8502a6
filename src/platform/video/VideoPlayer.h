#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace fr {

class CanvasImage;

/// Video playback into a picture. Desktop stand-in: a prepared file "plays" for its length
/// (the file may start with a line "length=<seconds>"; otherwise 5 s), its picture a plain
/// placeholder frame whose shade moves with the play time; looping restarts it at its end.
/// Preparing reads the file on the next frame. Playback runs on the unscaled clock.
class VideoPlayer : public Component {
 public:
  std::string url;          ///< file path of the video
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
  /// The picture the video draws into (a 16 × 9 placeholder frame).
  const std::shared_ptr<CanvasImage>& texture() const { return texture_; }

  void Update() override;

 private:
  bool preparing_ = false, prepared_ = false, failed_ = false, playing_ = false;
  double length_ = 0;
  std::shared_ptr<CanvasImage> texture_;
};

}  // namespace fr
