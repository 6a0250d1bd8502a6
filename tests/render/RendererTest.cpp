// What the renderer draws and how it batches it, through the null backend: which objects
// count, how alike objects share draws, cameras, see-through order, particles and trails, and
// the drawing components as content names them.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/content/ObjectReader.h"
#include "platform/effects/EffectsTypes.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderSettings.h"

using namespace fr;
using fr::test::RenderFixture;

namespace {

using RendererTest = RenderFixture;

TEST_F(RendererTest, CountsWhatIsSwitchedOnAndInViewByMeshKind) {
  Add(PrimitiveMesh::Box, {0, 0, 5});
  Add(PrimitiveMesh::Box, {1, 0, 5});
  Add(PrimitiveMesh::Sphere, {-1, 0, 5});
  Add(PrimitiveMesh::Capsule, {0, 1, 8});
  Add(PrimitiveMesh::Plane, {0, -1, 10});
  // Not drawn: a switched-off object, a child of a switched-off parent, a disabled renderer,
  // a layer the camera does not see, and a box behind the camera.
  Add(PrimitiveMesh::Box, {0, 0, 5})->gameObject().SetActive(false);
  GameObject* hidden = engine.CreateObject("Hidden");
  Add(PrimitiveMesh::Cylinder, {0, 0, 5}, {}, hidden);
  hidden->SetActive(false);
  Add(PrimitiveMesh::Sphere, {0, 0, 6})->SetEnabled(false);
  Add(PrimitiveMesh::Cylinder, {0, 0, 6})->gameObject().layer = 5;
  camera->cullingMask = ~(1 << 5);
  Add(PrimitiveMesh::Box, {0, 0, -5});

  const RenderStats& s = Draw();
  EXPECT_EQ(s.cameras, 1);
  EXPECT_EQ(s.meshesByKind[size_t(PrimitiveMesh::Box)], 2);
  EXPECT_EQ(s.meshesByKind[size_t(PrimitiveMesh::Sphere)], 1);
  EXPECT_EQ(s.meshesByKind[size_t(PrimitiveMesh::Capsule)], 1);
  EXPECT_EQ(s.meshesByKind[size_t(PrimitiveMesh::Cylinder)], 0);
  EXPECT_EQ(s.meshesByKind[size_t(PrimitiveMesh::Plane)], 1);
  EXPECT_EQ(s.meshes, 5);
  EXPECT_EQ(s.culled, 1);
  EXPECT_EQ(s.drawCalls, 4);  // one per mesh kind in view
}

TEST_F(RendererTest, SwitchingAnObjectBackOnDrawsItAgain) {
  MeshRenderer* r = Add(PrimitiveMesh::Box, {0, 0, 5});
  r->gameObject().SetActive(false);
  EXPECT_EQ(Draw().meshes, 0);
  r->gameObject().SetActive(true);
  EXPECT_EQ(Draw().meshes, 1);
  r->SetEnabled(false);
  EXPECT_EQ(Draw().meshes, 0);
}

struct BatchCase {
  const char* what;
  int boxes, spheres, seeThroughBoxes, mirroredBoxes;
  int drawCalls;
};

class BatchingTest : public RenderFixture, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchingTest, AlikeObjectsShareDraws) {
  const BatchCase& c = GetParam();
  // A grid far enough ahead that all of it is in view.
  int n = 0;
  auto place = [&](PrimitiveMesh mesh, Color color, bool mirrored) {
    const Vec3 p(float(n % 40) - 20, float(n / 40 % 40) - 20, 200.0f + float(n / 1600));
    ++n;
    MeshRenderer* r = Add(mesh, p, color);
    if (mirrored) r->transform().localScale = {-1, 1, 1};
  };
  for (int i = 0; i < c.boxes; ++i) place(PrimitiveMesh::Box, {1, 0, 0, 1}, false);
  for (int i = 0; i < c.spheres; ++i) place(PrimitiveMesh::Sphere, {0, 1, 0, 1}, false);
  for (int i = 0; i < c.seeThroughBoxes; ++i) place(PrimitiveMesh::Box, {0, 0, 1, 0.5f}, false);
  for (int i = 0; i < c.mirroredBoxes; ++i) place(PrimitiveMesh::Box, {1, 1, 0, 1}, true);
  const RenderStats& s = Draw();
  EXPECT_EQ(s.culled, 0) << c.what;
  EXPECT_EQ(s.meshes, c.boxes + c.spheres + c.seeThroughBoxes + c.mirroredBoxes) << c.what;
  EXPECT_EQ(s.drawCalls, c.drawCalls) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchingTest,
    ::testing::Values(BatchCase{"1000 boxes, different colours or not, are one draw", 1000, 0, 0, 0, 1},
                      BatchCase{"past 1024 instances a batch takes a second draw", 1500, 0, 0, 0, 2},
                      BatchCase{"two mesh kinds", 300, 300, 0, 0, 2},
                      BatchCase{"see-through boxes draw apart from solid ones", 200, 0, 50, 0, 2},
                      BatchCase{"mirrored boxes turn their faces the other way", 200, 0, 0, 10, 2}));

TEST_F(RendererTest, RoundMeshesDrawnSmallUseCoarserDetail) {
  // Spheres 1 across at 540 × 960 with the 60° view: at 1.5 m one shows some 300 pixels in
  // radius, at 100 m about 4.
  Add(PrimitiveMesh::Sphere, {0, 0, 1.5f});
  Add(PrimitiveMesh::Sphere, {0.5f, 0, 100});
  Add(PrimitiveMesh::Sphere, {-0.5f, 0, 101});
  // A thin capsule far off, stretched along y (a runner's arm): its caps bend along y as well,
  // so the stretch counts; a box is the same at any size.
  Add(PrimitiveMesh::Capsule, {0, 0, 60})->transform().localScale = {0.2f, 8, 0.2f};
  Add(PrimitiveMesh::Box, {2, 0, 60});
  engine.RunFrames(1);
  RenderStats stats;
  const RenderFrame f = FrameBuilder::Build(engine, 540, 960, &stats);
  ASSERT_EQ(f.passes.size(), 1u);
  std::vector<std::tuple<PrimitiveMesh, int, size_t>> batches;
  for (const MeshBatch& b : f.passes[0].opaque) batches.emplace_back(b.mesh, b.detail, b.instances.size());
  // Round meshes (the crowd) go before the boxes they stand on, so fewer hidden pixels are shaded.
  const std::vector<std::tuple<PrimitiveMesh, int, size_t>> expected{{PrimitiveMesh::Sphere, 0, 1},
                                                                     {PrimitiveMesh::Sphere, 2, 2},
                                                                     {PrimitiveMesh::Capsule, 0, 1},
                                                                     {PrimitiveMesh::Box, 0, 1}};
  EXPECT_EQ(batches, expected);
  auto triangles = [](PrimitiveMesh m, int d) { return int(PrimitiveMeshes::Get(m, d).indices.size() / 3); };
  EXPECT_EQ(stats.triangles, triangles(PrimitiveMesh::Box, 0) + triangles(PrimitiveMesh::Sphere, 0) +
                                 2 * triangles(PrimitiveMesh::Sphere, 2) + triangles(PrimitiveMesh::Capsule, 0));
  EXPECT_EQ(PlannedDrawCalls(f), 4);  // one per mesh kind and detail level in view
}

TEST_F(RendererTest, PlanesDrawAsOneCellUnlessFogIsWorkedOutPerVertex) {
  // The 10 × 10 cells of a plane are there for per-vertex fog (quality level 0); with fog per
  // pixel, or no fog, one cell draws the same, a floor or a shadow at 2 triangles, not 200.
  Add(PrimitiveMesh::Plane, {0, -1, 10});
  Add(PrimitiveMesh::Plane, {0, -1, 12}, {0, 0, 0, 0.35f});  // a see-through one, a shadow
  struct Case {
    int quality;
    bool fog;
    int detail;
  };
  const bool fogWas = RenderSettings::fog;
  for (const Case c : {Case{0, true, 0}, Case{0, false, 1}, Case{1, true, 1}, Case{2, true, 1}}) {
    SCOPED_TRACE("quality " + std::to_string(c.quality) + (c.fog ? ", fog" : ", no fog"));
    Quality::SetLevel(c.quality);
    RenderSettings::fog = c.fog;
    engine.RunFrames(1);
    RenderStats stats;
    const RenderFrame f = FrameBuilder::Build(engine, 540, 960, &stats);
    ASSERT_EQ(f.passes.size(), 1u);
    ASSERT_EQ(f.passes[0].opaque.size(), 1u);
    ASSERT_EQ(f.passes[0].transparent.size(), 1u);
    EXPECT_EQ(f.passes[0].opaque[0].detail, c.detail);
    EXPECT_EQ(f.passes[0].transparent[0].detail, c.detail);
    EXPECT_EQ(stats.triangles, 2 * int(PrimitiveMeshes::Get(PrimitiveMesh::Plane, c.detail).indices.size() / 3));
  }
  Quality::SetLevel(1);
  RenderSettings::fog = fogWas;
}

TEST_F(RendererTest, SeeThroughSoftDiscsDrawAsThePolygonAroundTheirCircle) {
  // A see-through soft disc (a shadow) shows nothing outside its circle, so with fog per pixel
  // it draws as the plane's level 2; a solid one paints its whole square, and with fog per
  // vertex the cells are needed.
  MeshRenderer* shadow = Add(PrimitiveMesh::Plane, {0, -1, 10}, {0, 0, 0, 0.35f});
  shadow->pattern = SurfacePattern::SoftDisc;
  Add(PrimitiveMesh::Plane, {0, -1, 12})->pattern = SurfacePattern::SoftDisc;
  Add(PrimitiveMesh::Plane, {0, -1, 14}, {0, 0, 0, 0.35f});  // see-through, plain
  const bool fogWas = RenderSettings::fog;
  RenderSettings::fog = true;
  for (const int quality : {0, 1}) {
    SCOPED_TRACE("quality " + std::to_string(quality));
    Quality::SetLevel(quality);
    engine.RunFrames(1);
    const RenderFrame f = FrameBuilder::Build(engine, 540, 960);
    ASSERT_EQ(f.passes.size(), 1u);
    std::vector<std::pair<int, size_t>> seeThrough;  // (detail, instances) per batch
    for (const MeshBatch& b : f.passes[0].transparent) seeThrough.push_back({b.detail, b.instances.size()});
    ASSERT_EQ(f.passes[0].opaque.size(), 1u);
    EXPECT_EQ(f.passes[0].opaque[0].detail, quality == 0 ? 0 : 1);
    if (quality == 0)
      EXPECT_EQ(seeThrough, (std::vector<std::pair<int, size_t>>{{0, 2}}));
    else
      EXPECT_EQ(seeThrough, (std::vector<std::pair<int, size_t>>{{1, 1}, {2, 1}}));
  }
  Quality::SetLevel(1);
  RenderSettings::fog = fogWas;
}

TEST_F(RendererTest, SolidObjectsAreDrawnNearestFirstAndSeeThroughOnesFarthestFirst) {
  // Made in neither order. Solid ones nearest first, so what stands behind fails the depth test
  // before it is shaded; see-through ones farthest first, so each blends over what is behind it.
  for (float z : {12.f, 4.f, 8.f}) {
    Add(PrimitiveMesh::Box, {0, 0, z}, {1, 0, 0, 1});
    Add(PrimitiveMesh::Box, {2, 0, z}, {0, 1, 0, 0.5f});
  }
  engine.RunFrames(1);
  const RenderFrame f = FrameBuilder::Build(engine, 1080, 1920);
  ASSERT_EQ(f.passes.size(), 1u);
  const auto distances = [](const std::vector<MeshBatch>& batches) {
    std::vector<float> out;
    for (const auto& batch : batches)
      for (const auto& inst : batch.instances) out.push_back(inst.distance);
    return out;
  };
  ASSERT_EQ(f.passes[0].opaque.size(), 1u);
  ASSERT_EQ(f.passes[0].transparent.size(), 1u);
  EXPECT_EQ(distances(f.passes[0].opaque), (std::vector<float>{4, 8, 12}));
  const std::vector<float> seeThrough = distances(f.passes[0].transparent);
  ASSERT_EQ(seeThrough.size(), 3u);
  EXPECT_GT(seeThrough[0], seeThrough[1]);
  EXPECT_GT(seeThrough[1], seeThrough[2]);
}

TEST_F(RendererTest, CamerasDrawByDepthAndMainIsTheFirstEnabledTaggedOne) {
  GameObject* second = engine.CreateObject("Overlay Camera");
  auto* overlay = second->AddComponent<Camera>();
  overlay->depth = -1;
  overlay->clearFlags = CameraClearFlags::Skybox;
  GameObject* other = engine.CreateObject("Spare Main");
  other->tag = "MainCamera";
  auto* spare = other->AddComponent<Camera>();
  spare->SetEnabled(false);
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  spare->SetEnabled(true);
  EXPECT_EQ(Camera::main(), spare);

  Add(PrimitiveMesh::Box, {0, 0, 5});
  const RenderFrame f = FrameBuilder::Build(engine, 1080, 1920);
  ASSERT_EQ(f.passes.size(), 2u);
  EXPECT_EQ(f.passes[0].clearFlags, CameraClearFlags::Skybox);  // depth −1 first
  EXPECT_EQ(Draw().drawCalls, 1 + 1 + 1);                       // sky + the box in each view
}

TEST_F(RendererTest, NoCameraDrawsNothing) {
  camera->gameObject().SetActive(false);
  Add(PrimitiveMesh::Box, {0, 0, 5});
  const RenderStats& s = Draw();
  EXPECT_EQ(s.cameras, 0);
  EXPECT_EQ(s.drawCalls, 0);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RendererTest, ScreenPointsRoundTripThroughTheCamera) {
  camera->transform().localPosition = {2, 3, -6};
  camera->transform().SetLocalEulerAngles({15, 20, 0});
  const Vec3 ahead = camera->transform().position() + camera->transform().forward() * 10.0f;
  const Vec3 centre = camera->WorldToScreenPoint(ahead, 1080, 1920);
  EXPECT_NEAR(centre.x, 540, 1e-2);
  EXPECT_NEAR(centre.y, 960, 1e-2);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  // The camera's right is the screen's right, its up the screen's up.
  EXPECT_GT(camera->WorldToScreenPoint(ahead + camera->transform().right(), 1080, 1920).x, 540);
  EXPECT_GT(camera->WorldToScreenPoint(ahead + camera->transform().up(), 1080, 1920).y, 960);
  const Vec3 world(4, 1, 7);
  const Vec3 screen = camera->WorldToScreenPoint(world, 1080, 1920);
  const Vec3 back = camera->ScreenToWorldPoint(screen, 1080, 1920);
  EXPECT_NEAR(glm::length(back - world), 0, 1e-3);
}

TEST_F(RendererTest, LightAndFogComeFromTheSceneEachFrame) {
  GameObject* sun = engine.CreateObject("Sun");
  sun->transform().SetLocalEulerAngles({90, 0, 0});  // straight down
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0.5f;
  light->color = {1, 1, 1, 1};
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.3f, 0.2f, 0.1f, 1};
  RenderFrame f = FrameBuilder::Build(engine, 540, 960);
  EXPECT_NEAR(f.lighting.lightDirection.y, -1, 1e-5);
  EXPECT_FLOAT_EQ(f.lighting.lightColor.r, 0.5f);
  EXPECT_TRUE(f.lighting.fog);
  EXPECT_EQ(f.lighting.fogColor, (Color{0.3f, 0.2f, 0.1f, 1}));
  light->SetEnabled(false);
  f = FrameBuilder::Build(engine, 540, 960);
  EXPECT_FLOAT_EQ(f.lighting.lightColor.r, 0);  // ambient only
}

TEST_F(RendererTest, QualityLevelSetsTheShareOfParticlesDrawn) {
  RegisterEffectsTypes();
  GameObject* fx = engine.CreateObject("Puff");
  fx->transform().localPosition = {0, 0, 10};
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startSpeed = 0;
  ps->shapeRadius = 0;
  ps->startLifetime = 100;
  ps->Emit(40);
  ASSERT_EQ(ps->particleCount(), 40);
  Quality::SetLevel(2);
  EXPECT_EQ(Draw().particles, 40);
  Quality::SetLevel(0);
  EXPECT_EQ(Draw().particles, 20);
  EXPECT_EQ(renderer->stats().drawCalls, 1);  // all billboards in one draw
}

TEST_F(RendererTest, TrailsBecomeOneRibbonFromTheOldestPointToTheObject) {
  RegisterEffectsTypes();
  GameObject* runner = engine.CreateObject("Runner");
  auto* trail = runner->AddComponent<TrailRenderer>();
  trail->time = 10;
  trail->minVertexDistance = 0.1f;
  for (int i = 0; i < 5; ++i) {
    runner->transform().localPosition = {3, 0, 5.0f + float(i)};
    engine.RunFrames(1);
  }
  runner->transform().localPosition = {3, 0, 9.5f};  // moved on since the last recorded point
  ASSERT_GE(trail->positionCount(), 2);
  const RenderFrame f = FrameBuilder::Build(engine, 540, 960);
  ASSERT_EQ(f.passes[0].trails.size(), 1u);
  const auto& v = f.passes[0].trails[0].vertices;
  EXPECT_EQ(int(v.size()), 2 * (trail->positionCount() + 1));
  // The ribbon reaches the object at the trail's full width and fades toward its oldest end.
  EXPECT_NEAR(v.back().position.z, 9.5f, 1e-5);
  EXPECT_NEAR(glm::length(v[v.size() - 1].position - v[v.size() - 2].position), trail->WidthAt(0), 1e-3);
  EXPECT_LE(v.front().color.a, v.back().color.a);
}

TEST_F(RendererTest, DrawingComponentsReadFromContent) {
  const auto scene = nlohmann::json::parse(R"([
    {"name": "Cam", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 50, "backgroundColor": "#336699", "clearFlags": "Skybox",
       "cullingMask": 3, "rect": [0, 0, 1, 0.5]}]},
    {"name": "Sun", "components": [{"type": "Light", "intensity": 1.3, "color": [1, 0.9, 0.8]}]},
    {"name": "Look", "components": [{"type": "SceneRenderSettings", "fog": true, "fogColor": "#804020",
      "fogMode": "ExponentialSquared", "fogDensity": 0.02, "ambientLight": [0.1, 0.2, 0.3]}]},
    {"name": "Floor", "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": [0.5, 0.5, 0.5],
      "pattern": "Stripes", "patternScale": 8, "materialOffset": [0.25, 0]}]}
  ])");
  ObjectReader reader("test-scene.json");
  auto roots = reader.ReadAll(scene);
  ASSERT_EQ(roots.size(), 4u);
  camera->gameObject().SetActive(false);
  for (auto& r : roots) engine.Adopt(std::move(r));
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::Skybox);
  EXPECT_EQ(cam->cullingMask, 3);
  EXPECT_FLOAT_EQ(cam->rect.w, 0.5f);
  EXPECT_NEAR(cam->backgroundColor.b, 0x99 / 255.0f, 1e-5);
  EXPECT_FLOAT_EQ(Light::Active()->intensity, 1.3f);
  // The scene's look is applied when its object wakes.
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogMode, FogMode::ExponentialSquared);
  EXPECT_FLOAT_EQ(RenderSettings::ambientLight.g, 0.2f);
  auto* floor = engine.Find("Floor")->GetComponent<MeshRenderer>();
  EXPECT_EQ(floor->mesh, PrimitiveMesh::Plane);
  EXPECT_EQ(floor->pattern, SurfacePattern::Stripes);
  EXPECT_FLOAT_EQ(floor->materialOffset.x, 0.25f);
  const RenderFrame f = FrameBuilder::Build(engine, 1080, 1920);
  ASSERT_EQ(f.passes.size(), 1u);
  EXPECT_EQ(f.passes[0].viewport[3], 960);  // the lower half of the window
}

}  // namespace
