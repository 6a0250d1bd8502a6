/*
 * Describes the drawing components to the type registry, pairing each text name with a member
 * pointer so that fields can be reached by name. The two enum name tables come first because a
 * template specialization must be declared before the code that would instantiate it.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/ContentPicture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderSettings.h"

namespace fr {

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::array names{"Skybox", "SolidColor", "Depth", "Nothing"};
};
template <>
struct EnumNames<FogMode> {
  // Same order as the FogMode enumerators, from Linear at 0 to ExponentialSquared at 2; a mode
  // added or moved there needs the same change here.
  static constexpr std::array names{"Linear", "Exponential", "ExponentialSquared"};
};

void RegisterRenderTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a later or nested call returns at once and no type is
  // registered twice.
  done = true;
  Reflect<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect);
  Reflect<Light>("Light").Field("intensity", &Light::intensity).Field("color", &Light::color);
  Reflect<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("pattern", &MeshRenderer::pattern)
      .Field("patternScale", &MeshRenderer::patternScale)
      .Field("materialOffset", &MeshRenderer::materialOffset);
  Reflect<BlobShadow>("BlobShadow")
      .Field("radius", &BlobShadow::radius)
      .Field("opacity", &BlobShadow::opacity)
      .Field("fadeHeight", &BlobShadow::fadeHeight)
      .Field("lift", &BlobShadow::lift)
      .Field("rayStart", &BlobShadow::rayStart)
      .Field("layerMask", &BlobShadow::layerMask);
  Reflect<ContentPicture>("ContentPicture").Field("file", &ContentPicture::file);
  using S = SceneRenderSettings;
  // Apply is registered beside the fields because writing a field changes only the component:
  // after Awake, a new value reaches RenderSettings when Apply runs again.
  Reflect<S>("SceneRenderSettings")
      .Field("fog", &S::fog)
      .Field("fogColor", &S::fogColor)
      .Field("fogMode", &S::fogMode)
      .Field("fogStartDistance", &S::fogStartDistance)
      .Field("fogEndDistance", &S::fogEndDistance)
      .Field("fogDensity", &S::fogDensity)
      .Field("ambientLight", &S::ambientLight)
      .Op("Apply", &S::Apply);
}

}  // namespace fr
