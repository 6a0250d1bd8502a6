#pragma once

namespace fr {

/// GLSL bodies of the GL backend's programs, written in the common part of GLSL 3.30 core and
/// GLSL ES 3.00: the backend puts "#version 330 core" (desktop) or "#version 300 es" with
/// precision lines (phones) in front of them.
struct GlShaderSources {
  static const char* const kMeshVertex;
  static const char* const kMeshFragment;
  static const char* const kSkyVertex;
  static const char* const kSkyFragment;
  static const char* const kParticleVertex;
  static const char* const kParticleFragment;
  static const char* const kTrailVertex;
  static const char* const kTrailFragment;
  static const char* const kCanvasVertex;
  static const char* const kCanvasFragment;
};

}  // namespace fr
