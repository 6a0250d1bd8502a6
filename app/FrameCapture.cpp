/*
 * Counts the frames of a windowed run and takes the pictures asked for. Progress lives in the
 * shared CaptureState, so the count carries on when the next level brings a fresh engine.
 * OnFrameStart decides whether the coming frame is drawn, and OnFrameEnd counts it, captures it
 * and sets done.
 */
#include "FrameCapture.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"

namespace fr {

namespace {
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::string FrameCapture::FrameFile(int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06d.png", frame);
  return name;
}

void FrameCapture::OnFrameStart() {
  // Frames can be skipped only with fixed steps, where the due frame is known beforehand; on the
  // wall clock it is not.
  if (!renderer_ || !state_.fixedStep || !state_.folder.empty() || state_.screenshot.empty()) return;
  // This frame is the (frame + 1)-th: drawn only when the screenshot is due at its end.
  renderer_->SetDrawing(state_.done || (state_.frame + 1) / 60.0 >= state_.after);
}

void FrameCapture::OnFrameEnd() {
  if (state_.done) return;
  // Counted first, so numbering starts at 1: with every = 10 the first picture is
  // frame_000010.png.
  ++state_.frame;
  std::string error;
  if (!state_.folder.empty() && state_.frame % std::max(1, state_.every) == 0 &&
      !Screenshot::Capture(backend_, state_.folder / FrameFile(state_.frame), &error)) {
    Log::Error("desktop: frame " + std::to_string(state_.frame) + ": " + error);
    state_.failed = state_.done = true;
  }
  // With fixed steps and after = 1, frame 60 is the first to reach 60 / 60.0 = 1. OnFrameStart
  // must use the same sum, or the captured frame would not have been drawn.
  const double elapsed = state_.fixedStep ? state_.frame / 60.0 : WallSeconds() - state_.start;
  if (!state_.screenshot.empty() && elapsed >= state_.after) {
    if (Screenshot::Capture(backend_, state_.screenshot, &error)) {
      Log::Info("desktop: wrote " + state_.screenshot + " after " + std::to_string(state_.frame) + " frames");
    } else {
      Log::Error("desktop: screenshot: " + error);
      state_.failed = true;
    }
    state_.done = true;
  }
  if (state_.frameLimit > 0 && state_.frame >= state_.frameLimit) state_.done = true;
}

}  // namespace fr
