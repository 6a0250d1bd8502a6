#pragma once
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"

namespace fr {

class Engine;

/// Turns the running scene into a RenderFrame: which cameras draw, which mesh renderers each
/// camera sees (active object, enabled renderer, layer in the camera's mask, bounding ball
/// inside the view), grouped into batches of alike meshes; the particles and trails; the light
/// and the fog. No GL here, so tests check the batching headless.
class FrameBuilder {
 public:
  /// The frame for a surface of `width` × `height` pixels. Fills `stats` (except drawCalls and
  /// frames) when given.
  static RenderFrame Build(const Engine& engine, int width, int height, RenderStats* stats = nullptr);
};

}  // namespace fr
