#pragma once
#include <filesystem>
#include <string>

#include "platform/core/EngineSystem.h"

namespace fr {

class RenderBackend;
class Renderer;

/// The pictures a windowed run was asked for, over one or more engines (a range of levels
/// plays each level in a fresh engine): every `every`-th frame into `folder` (--frames DIR), one
/// screenshot `after` seconds of wall time from the start (--screenshot), and a frame limit
/// (--frames N). `done` is set once the run should end; `failed` when a picture could not be
/// written.
struct CaptureState {
  std::filesystem::path folder;
  int every = 1;
  std::string screenshot;
  float after = 1;
  int frameLimit = 0;
  bool fixedStep = false;  ///< frames are 1/60 s of game time: `after` counts frames, not the wall clock
  double start = 0;        ///< wall seconds of the run's start
  int frame = 0;           ///< frames drawn so far, over every engine
  bool done = false;
  bool failed = false;
};

/// Takes the pictures of `state` at the end of every frame of its engine, after the frame is
/// drawn and before the window shows it (add it before the WindowPresenter).
class FrameCapture : public EngineSystem {
 public:
  /// With `renderer` and fixed steps, only the frame a screenshot is taken of (and those of
  /// --frames DIR) is drawn: the run before it plays as fast as a headless one.
  FrameCapture(CaptureState& state, RenderBackend& backend, Renderer* renderer = nullptr)
      : state_(state), backend_(backend), renderer_(renderer) {}
  void OnFrameStart() override;
  void OnFrameEnd() override;

  /// "frame_000123.png"
  static std::string FrameFile(int frame);

 private:
  CaptureState& state_;
  RenderBackend& backend_;
  Renderer* renderer_;
};

}  // namespace fr
