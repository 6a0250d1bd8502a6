#include "platform/video/VideoPlayer.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/CanvasImage.h"

namespace fr {

void VideoPlayer::Prepare() {
  prepared_ = failed_ = false;
  preparing_ = true;
}

void VideoPlayer::Play() {
  if (!prepared_) {
    Prepare();
    playing_ = true;  // starts once prepared
    return;
  }
  playing_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  time = 0;
}

void VideoPlayer::Update() {
  if (preparing_) {
    preparing_ = false;
    std::ifstream in(url, std::ios::binary);
    if (!in) {
      failed_ = true;
      playing_ = false;
      Log::Info("video not found: " + url);
      return;
    }
    std::string first;
    std::getline(in, first);
    length_ = 5;
    if (first.rfind("length=", 0) == 0) {
      try {
        length_ = std::stod(first.substr(7));
      } catch (...) {
        length_ = 5;
      }
    }
    if (!(length_ > 0)) length_ = 5;
    texture_ = std::make_shared<CanvasImage>(16, 9, std::vector<uint8_t>(16 * 9 * 4, 40));
    prepared_ = true;
    return;
  }
  if (!playing_ || !prepared_) return;
  time += Time::unscaledDeltaTime;
  if (time >= length_) {
    if (isLooping) {
      time = std::fmod(time, length_);
    } else {
      time = length_;
      playing_ = false;
    }
  }
  const uint8_t shade = uint8_t(40 + 120 * (time / length_));
  texture_->Replace(16, 9, std::vector<uint8_t>(16 * 9 * 4, shade));
}

}  // namespace fr
