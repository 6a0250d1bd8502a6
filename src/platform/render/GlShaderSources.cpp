#include "platform/render/GlShaderSources.h"

namespace fr {

// clang-format off  (shader text reads best one GLSL line per C++ line)

// Fog as the share of the surface's own colour still seen at distance d (1: no fog).
// uFog: start, end, density, mode (0 off, 1 linear, 2 exponential, 3 exponential squared).
#define FR_FOG_FUNCTION                                                                        \
  "uniform vec4 uFog;\n"                                                                       \
  "float FogVisible(float d) {\n"                                                              \
  "  if (uFog.w < 0.5) return 1.0;\n"                                                          \
  "  if (uFog.w < 1.5) return clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);\n" \
  "  float k = uFog.z * d;\n"                                                                  \
  "  if (uFog.w < 2.5) return clamp(exp(-k), 0.0, 1.0);\n"                                     \
  "  return clamp(exp(-k * k), 0.0, 1.0);\n"                                                   \
  "}\n"

// The mesh program comes in variants, one per fog mode (FOG_MODE as uFog.w numbers it), per
// place the fog is worked out (FOG_PER_PIXEL 1: per pixel from the interpolated world
// position, 0: per vertex) and per set of surface patterns a batch holds (PATTERN_STRIPES,
// PATTERN_CHECKER, PATTERN_SOFT_DISC, each 0 or 1), so no shader evaluates a fog or a pattern
// it does not show: the software rasteriser runs every side of a branch. A variant with a
// pattern still tests each instance's own pattern, so plain instances may share its batch.
#define FR_MESH_FOG_FUNCTION                                                 \
  "uniform vec4 uFog;\n"                                                     \
  "float FogVisible(float d) {\n"                                            \
  "#if FOG_MODE == 0\n"                                                      \
  "  return 1.0;\n"                                                          \
  "#elif FOG_MODE == 1\n"                                                    \
  "  return clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);\n" \
  "#elif FOG_MODE == 2\n"                                                    \
  "  return clamp(exp(-(uFog.z * d)), 0.0, 1.0);\n"                          \
  "#else\n"                                                                  \
  "  float k = uFog.z * d;\n"                                                \
  "  return clamp(exp(-k * k), 0.0, 1.0);\n"                                 \
  "#endif\n"                                                                 \
  "}\n"

const char* const GlShaderSources::kMeshVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 iRow0;\n"
    "layout(location = 4) in vec4 iRow1;\n"
    "layout(location = 5) in vec4 iRow2;\n"
    "layout(location = 6) in vec4 iColor;\n"
    "layout(location = 7) in vec4 iMaterial;\n"
    "uniform mat4 uViewProj;\n"
    "uniform vec3 uEye;\n" FR_MESH_FOG_FUNCTION
    "out vec3 vNormal;\n"
    "out vec2 vUv;\n"
    "flat out vec4 vColor;\n"
    "flat out vec4 vMaterial;\n"
    "#if FOG_PER_PIXEL\n"
    "out vec3 vWorld;\n"
    "#else\n"
    "out float vFog;\n"
    "#endif\n"
    "void main() {\n"
    "  vec4 p = vec4(aPosition, 1.0);\n"
    "  vec4 world = vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);\n"
    // The normal matrix (the inverse transpose) up to a factor is the matrix of cofactors, row i
    // the cross product of the other two rows; it is turned by the determinant's sign, so a
    // mirrored object's normals still point out. The length does not matter: each pixel
    // normalises the normal.
    "  vec3 c0 = cross(iRow1.xyz, iRow2.xyz);\n"
    "  vec3 c1 = cross(iRow2.xyz, iRow0.xyz);\n"
    "  vec3 c2 = cross(iRow0.xyz, iRow1.xyz);\n"
    "  vNormal = vec3(dot(c0, aNormal), dot(c1, aNormal), dot(c2, aNormal)) * (dot(iRow0.xyz, c0) < 0.0 ? -1.0 : "
    "1.0);\n"
    "  vUv = aUv;\n"
    "  vColor = iColor;\n"
    "  vMaterial = iMaterial;\n"
    "#if FOG_PER_PIXEL\n"
    "  vWorld = world.xyz;\n"
    "#else\n"
    "  vFog = FogVisible(distance(world.xyz, uEye));\n"
    "#endif\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

const char* const GlShaderSources::kMeshFragment =
    "in vec3 vNormal;\n"
    "in vec2 vUv;\n"
    "flat in vec4 vColor;\n"
    "flat in vec4 vMaterial;\n"
    "#if FOG_PER_PIXEL\n"
    "in vec3 vWorld;\n"
    "#else\n"
    "in float vFog;\n"
    "#endif\n"
    "uniform vec3 uEye;\n"
    "uniform vec3 uLightDir;\n"
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    "uniform vec3 uFogColor;\n" FR_MESH_FOG_FUNCTION
    "layout(location = 0) out vec4 oColor;\n"
    "void main() {\n"
    "  vec3 n = normalize(vNormal);\n"
    "  float lambert = max(dot(n, -uLightDir), 0.0);\n"
    "  float shade = 1.0;\n"
    "#if PATTERN_STRIPES || PATTERN_CHECKER\n"
    "  vec2 p = vUv * vMaterial.w + vMaterial.xy;\n"
    "#endif\n"
    "#if PATTERN_STRIPES\n"
    "  if (vMaterial.z > 0.5 && vMaterial.z < 1.5) shade = fract(p.x) < 0.5 ? 1.0 : 0.72;\n"
    "#endif\n"
    "#if PATTERN_CHECKER\n"
    "  if (vMaterial.z > 1.5 && vMaterial.z < 2.5) shade = mod(floor(p.x) + floor(p.y), 2.0) < 0.5 ? 1.0 : 0.72;\n"
    "#endif\n"
    "  float alpha = vColor.a;\n"
    "#if PATTERN_SOFT_DISC\n"
    "  if (vMaterial.z > 2.5) alpha *= 1.0 - smoothstep(0.12, 0.5, length(vUv - vec2(0.5)));\n"
    "#endif\n"
    "  vec3 lit = vColor.rgb * shade * (uAmbient + uLightColor * lambert);\n"
    "#if FOG_MODE == 0\n"
    "  oColor = vec4(lit, alpha);\n"
    "#else\n"
    "#if FOG_PER_PIXEL\n"
    "  float fog = FogVisible(distance(vWorld, uEye));\n"
    "#else\n"
    "  float fog = vFog;\n"
    "#endif\n"
    "  oColor = vec4(mix(uFogColor, lit, fog), alpha);\n"
    "#endif\n"
    "}\n";

// One triangle over the whole viewport at the far plane; the sky colour follows the view
// direction's height. The direction from the near to the far point under a pixel is linear
// across the screen (for a perspective and an orthographic view alike), so it is worked out
// at the corners and interpolated, and each pixel only normalises it.
const char* const GlShaderSources::kSkyVertex =
    "uniform mat4 uInvViewProj;\n"
    "out vec3 vDir;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    "  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);\n"
    "  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);\n"
    "  vDir = b.xyz / b.w - a.xyz / a.w;\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

const char* const GlShaderSources::kSkyFragment =
    "in vec3 vDir;\n"
    "uniform vec3 uHorizon;\n"
    "uniform vec3 uZenith;\n"
    "layout(location = 0) out vec4 oColor;\n"
    "void main() {\n"
    "  vec3 dir = normalize(vDir);\n"
    "  oColor = vec4(mix(uHorizon, uZenith, smoothstep(-0.05, 0.6, dir.y)), 1.0);\n"
    "}\n";

const char* const GlShaderSources::kParticleVertex =
    "layout(location = 0) in vec2 aCorner;\n"
    "layout(location = 1) in vec4 iPositionSize;\n"
    "layout(location = 2) in vec4 iColor;\n"
    "uniform mat4 uViewProj;\n"
    "uniform vec3 uRight;\n"
    "uniform vec3 uUp;\n"
    "uniform vec3 uEye;\n" FR_FOG_FUNCTION
    "out vec2 vCorner;\n"
    "out vec4 vColor;\n"
    "out float vFog;\n"
    "void main() {\n"
    "  vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;\n"
    "  vCorner = aCorner;\n"
    "  vColor = iColor;\n"
    "  vFog = FogVisible(distance(world, uEye));\n"
    "  gl_Position = uViewProj * vec4(world, 1.0);\n"
    "}\n";

const char* const GlShaderSources::kParticleFragment =
    "in vec2 vCorner;\n"
    "in vec4 vColor;\n"
    "in float vFog;\n"
    "uniform vec3 uFogColor;\n"
    "layout(location = 0) out vec4 oColor;\n"
    "void main() {\n"
    "  float r = length(vCorner) * 2.0;\n"
    "  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));\n"
    "  if (a <= 0.003) discard;\n"
    "  oColor = vec4(mix(uFogColor, vColor.rgb, vFog), a);\n"
    "}\n";

const char* const GlShaderSources::kTrailVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec4 aColor;\n"
    "uniform mat4 uViewProj;\n"
    "uniform vec3 uEye;\n" FR_FOG_FUNCTION
    "out vec4 vColor;\n"
    "out float vFog;\n"
    "void main() {\n"
    "  vColor = aColor;\n"
    "  vFog = FogVisible(distance(aPosition, uEye));\n"
    "  gl_Position = uViewProj * vec4(aPosition, 1.0);\n"
    "}\n";

const char* const GlShaderSources::kTrailFragment =
    "in vec4 vColor;\n"
    "in float vFog;\n"
    "uniform vec3 uFogColor;\n"
    "layout(location = 0) out vec4 oColor;\n"
    "void main() { oColor = vec4(mix(uFogColor, vColor.rgb, vFog), vColor.a); }\n";

// Canvas: aParams = shape, fill, fill method, mode (0 vector shape, 1 text from the atlas,
// 2 picture). aSize = the quad's size in canvas pixels (rounded corners keep their radius).
const char* const GlShaderSources::kCanvasVertex =
    "layout(location = 0) in vec2 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec4 aParams;\n"
    "layout(location = 4) in vec2 aSize;\n"
    "uniform vec4 uToNdc;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec4 vParams;\n"
    "out vec2 vSize;\n"
    "void main() {\n"
    "  vUv = aUv;\n"
    "  vColor = aColor;\n"
    "  vParams = aParams;\n"
    "  vSize = aSize;\n"
    "  gl_Position = vec4(aPosition * uToNdc.xy + uToNdc.zw, 0.0, 1.0);\n"
    "}\n";

const char* const GlShaderSources::kCanvasFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec4 vParams;\n"
    "in vec2 vSize;\n"
    "uniform sampler2D uAtlas;\n"
    "uniform sampler2D uImage;\n"
    "layout(location = 0) out vec4 oColor;\n"
    "float Box(vec2 p, vec2 b, float r) { vec2 q = abs(p) - b + r; return length(max(q, 0.0)) + min(max(q.x, q.y), "
    "0.0) - r; }\n"
    "float Segment(vec2 p, vec2 a, vec2 b) { vec2 pa = p - a, ba = b - a; float h = clamp(dot(pa, ba) / dot(ba, ba), "
    "0.0, 1.0); return length(pa - ba * h); }\n"
    "float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {\n"
    "  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;\n"
    "  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;\n"
    "  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);\n"
    "  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);\n"
    "  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);\n"
    "  float s = sign(e0.x * e2.y - e0.y * e2.x);\n"
    "  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),\n"
    "                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),\n"
    "                   vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));\n"
    "  return -sqrt(d.x) * sign(d.y);\n"
    "}\n"
    "float Star(vec2 p, float r, float rf) {\n"
    "  const vec2 k1 = vec2(0.809016994375, -0.587785252292);\n"
    "  const vec2 k2 = vec2(-k1.x, k1.y);\n"
    "  p.x = abs(p.x);\n"
    "  p -= 2.0 * max(dot(k1, p), 0.0) * k1;\n"
    "  p -= 2.0 * max(dot(k2, p), 0.0) * k2;\n"
    "  p.x = abs(p.x);\n"
    "  p.y -= r;\n"
    "  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);\n"
    "  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);\n"
    "  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);\n"
    "}\n"
    "float SMin(float a, float b, float k) { float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0); return mix(b, a, h) - "
    "k * h * (1.0 - h); }\n"
    // Returns the shape's distance (negative inside) and sets the shade of the spot hit.
    "float Shape(int id, vec2 p, vec2 uv, out float shade) {\n"
    "  shade = 1.0;\n"
    "  if (id == 1) {\n"  // Button: rounded rect in canvas pixels, lighter toward the top
    "    vec2 q = (uv - 0.5) * vSize;\n"
    "    float r = 0.25 * min(vSize.x, vSize.y);\n"
    "    float d = Box(q, vSize * 0.5, r);\n"
    "    shade = mix(0.86, 1.1, uv.y);\n"
    "    if (d > -0.06 * min(vSize.x, vSize.y)) shade *= 0.8;\n"
    "    return d / (0.5 * min(vSize.x, vSize.y));\n"
    "  }\n"
    "  if (id == 2) return length(p) - 1.0;\n"
    "  if (id == 3) return abs(length(p) - 0.8) - 0.2;\n"
    "  if (id == 4) { float d = Star(p, 0.98, 0.45); if (d > -0.1) shade = 0.78; return d; }\n"
    "  if (id == 5) {\n"  // Coin
    "    float d = length(p) - 1.0;\n"
    "    if (length(p) > 0.78) shade = 0.8;\n"
    "    else if (Box(p, vec2(0.12, 0.45), 0.08) < 0.0) shade = 0.8;\n"
    "    else if (length(p - vec2(-0.3, 0.3)) < 0.15) shade = 1.2;\n"
    "    return d;\n"
    "  }\n"
    "  if (id == 6) {\n"  // Lock
    "    float body = Box(p - vec2(0.0, -0.35), vec2(0.72, 0.55), 0.15);\n"
    "    vec2 s = p - vec2(0.0, 0.25);\n"
    "    float arc = abs(length(s) - 0.45) - 0.12;\n"
    "    float legs = min(Segment(p, vec2(-0.45, 0.25), vec2(-0.45, -0.2)), Segment(p, vec2(0.45, 0.25), vec2(0.45, "
    "-0.2))) - 0.12;\n"
    "    float shackle = s.y > 0.0 ? arc : legs;\n"
    "    if (body < 0.0) {\n"
    "      shade = 1.0;\n"
    "      float hole = min(length(p - vec2(0.0, -0.25)) - 0.14, Box(p - vec2(0.0, -0.5), vec2(0.06, 0.2), 0.03));\n"
    "      if (hole < 0.0) shade = 0.45;\n"
    "    } else shade = 0.75;\n"
    "    return min(body, shackle);\n"
    "  }\n"
    "  if (id == 7) {\n"  // Chest
    "    float body = Box(p - vec2(0.0, -0.35), vec2(0.92, 0.5), 0.08);\n"
    "    float lid = Box(p - vec2(0.0, 0.42), vec2(0.92, 0.32), 0.22);\n"
    "    float d = min(body, lid);\n"
    "    shade = lid < 0.0 ? 1.1 : 0.95;\n"
    "    if (abs(p.y - 0.12) < 0.07) shade = 0.65;\n"
    "    if (abs(p.x) > 0.62 && abs(p.x) < 0.72) shade = 0.7;\n"
    "    if (Box(p - vec2(0.0, 0.08), vec2(0.14, 0.2), 0.04) < 0.0) shade = 1.3;\n"
    "    return d;\n"
    "  }\n"
    "  if (id == 8) {\n"  // Hand pointing up
    "    float finger = Segment(p, vec2(-0.05, 0.0), vec2(-0.05, 0.82)) - 0.17;\n"
    "    float palm = Box(p - vec2(0.08, -0.35), vec2(0.42, 0.4), 0.2);\n"
    "    float thumb = Segment(p, vec2(-0.32, -0.3), vec2(-0.62, 0.05)) - 0.14;\n"
    "    float knuckles = min(Segment(p, vec2(0.2, -0.05), vec2(0.5, -0.05)), Segment(p, vec2(0.2, -0.25), vec2(0.5, "
    "-0.25))) - 0.1;\n"
    "    float cuff = Box(p - vec2(0.08, -0.86), vec2(0.44, 0.12), 0.04);\n"
    "    float hand = SMin(SMin(finger, palm, 0.08), thumb, 0.08);\n"
    "    float d = min(min(hand, knuckles), cuff);\n"
    "    if (d > -0.07) shade = 0.7;\n"
    "    if (cuff < 0.0) shade = 0.6;\n"
    "    else if (knuckles < 0.0 && knuckles > -0.04) shade = 0.75;\n"
    "    return d;\n"
    "  }\n"
    "  if (id == 9) {\n"  // Arrow to the right
    "    float shaft = Box(p - vec2(-0.35, 0.0), vec2(0.55, 0.2), 0.05);\n"
    "    float head = Triangle(p, vec2(0.95, 0.0), vec2(0.1, 0.65), vec2(0.1, -0.65));\n"
    "    return min(shaft, head);\n"
    "  }\n"
    "  if (id == 10) return min(Segment(p, vec2(-0.7, -0.7), vec2(0.7, 0.7)), Segment(p, vec2(-0.7, 0.7), vec2(0.7, "
    "-0.7))) - 0.18;\n"
    "  if (id == 11) return min(Segment(p, vec2(-0.7, 0.0), vec2(-0.2, -0.5)), Segment(p, vec2(-0.2, -0.5), vec2(0.75, "
    "0.6))) - 0.16;\n"
    "  if (id == 12) {\n"  // Gear
    "    float a = atan(p.y, p.x);\n"
    "    float r = 0.74 + 0.18 * clamp(cos(a * 8.0) * 2.5, -1.0, 1.0);\n"
    "    float d = max(length(p) - r, -(length(p) - 0.3));\n"
    "    if (length(p) < 0.5) shade = 0.85;\n"
    "    return d * 0.8;\n"
    "  }\n"
    "  if (id == 13) return Triangle(p, vec2(0.85, 0.0), vec2(-0.6, 0.82), vec2(-0.6, -0.82));\n"
    "  return -1.0;\n"  // Square: the whole quad
    "}\n"
    "void main() {\n"
    "  int mode = int(vParams.w + 0.5);\n"
    "  if (mode == 1) {\n"
    "    float a = texture(uAtlas, vUv).r * vColor.a;\n"
    "    if (a <= 0.003) discard;\n"
    "    oColor = vec4(vColor.rgb, a);\n"
    "    return;\n"
    "  }\n"
    "  if (mode == 2) {\n"
    "    vec4 t = texture(uImage, vec2(vUv.x, 1.0 - vUv.y));\n"
    "    oColor = t * vColor;\n"
    "    return;\n"
    "  }\n"
    "  float fill = vParams.y;\n"
    "  int method = int(vParams.z + 0.5);\n"
    "  if (fill < 1.0) {\n"
    "    if (method == 0 && vUv.x > fill) discard;\n"
    "    if (method == 1 && vUv.y > fill) discard;\n"
    "    if (method == 2) {\n"
    "      vec2 c = vUv - 0.5;\n"
    "      float turn = atan(c.x, c.y) / 6.28318530718;\n"  // clockwise from 12 o'clock
    "      if (turn < 0.0) turn += 1.0;\n"
    "      if (turn > fill) discard;\n"
    "    }\n"
    "  }\n"
    "  int id = int(vParams.x + 0.5);\n"
    "  vec2 p = vUv * 2.0 - 1.0;\n"
    "  float shade;\n"
    "  float d = Shape(id, p, vUv, shade);\n"
    "  float w = max(fwidth(d), 1e-4);\n"
    "  float cover = id == 0 ? 1.0 : clamp(0.5 - d / w, 0.0, 1.0);\n"
    "  if (cover <= 0.003) discard;\n"
    "  oColor = vec4(min(vColor.rgb * shade, vec3(1.0)), vColor.a * cover);\n"
    "}\n";

#undef FR_FOG_FUNCTION

// clang-format on

}  // namespace fr
