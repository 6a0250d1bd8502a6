/*
 * Simulates video playback by painting synthetic frames into one shared picture. Prepare and Play
 * only set flags; the next Update opens the file, settles the length and tint and draws the first
 * frame, and later Updates advance the clock and redraw. Frame derives its pixels from the time,
 * length and tint alone.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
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
    // Written as a negation so that NaN, which fails the comparison, falls back to 5 along with
    // zero and negative lengths.
    if (!(length_ > 0)) length_ = 5;
    // Each file gets its own colour, so two videos look different.
    const size_t h = std::hash<std::string>{}(url);
    tint_[0] = uint8_t(60 + h % 140);
    tint_[1] = uint8_t(60 + (h >> 8) % 140);
    tint_[2] = uint8_t(60 + (h >> 16) % 140);
    texture_->Replace(kFrameWidth, kFrameHeight, Frame());
    prepared_ = true;
    return;
  }
  if (!playing_ || !prepared_) return;
  time += Time::unscaledDeltaTime;
  if (time >= length_) {
    if (isLooping) {
      // Keeps the overshoot: with a length of 5, a time of 5.02 wraps to 0.02.
      time = std::fmod(time, length_);
    } else {
      time = length_;
      playing_ = false;
    }
  }
  texture_->Replace(kFrameWidth, kFrameHeight, Frame());
}

std::vector<uint8_t> VideoPlayer::Frame() const {
  std::vector<uint8_t> rgba(size_t(kFrameWidth) * kFrameHeight * 4);
  const double share = length_ > 0 ? std::clamp(time / length_, 0.0, 1.0) : 0.0;
  // Rounds to the nearest column: 2.5 s of a 5 s video fills 32 of the 64.
  const int played = int(share * kFrameWidth + 0.5);
  const int sweep = int(std::fmod(time * 24.0, double(kFrameWidth)));  // a light band crossing the frame
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      uint8_t* p = &rgba[(size_t(y) * kFrameWidth + size_t(x)) * 4];
      const bool bar = y >= kFrameHeight - 3;  // the play bar along the bottom
      const bool band = std::abs(x - sweep) < 3;
      for (int c = 0; c < 3; ++c) {
        int v = tint_[size_t(c)];
        if (band) v += 60;
        if (bar) v = x < played ? 240 : 30;
        // The brightest tint under the band gives 199 + 60 = 259, which would wrap to 3 in a byte
        // without the cap.
        p[c] = uint8_t(std::min(v, 255));
      }
      p[3] = 255;
    }
  return rgba;
}

}  // namespace fr
