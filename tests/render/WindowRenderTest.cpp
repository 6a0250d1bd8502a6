// The real window and GL drawing under a private X server (Xvfb, software GL): a small scene
// comes out with its background and its boxes' colours where the camera puts them, at every
// quality level; alike objects take one draw; the interface lands in its letterbox; the
// picture survives the trip through a PNG file. Set FLOCK_RENDER_SHOTS=<folder> to keep the
// pictures.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <dlfcn.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/effects/EffectsTypes.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UiTypes.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "render/XvfbWindowTest.h"

using namespace fr;
using test::Rgb;
namespace fs = std::filesystem;

namespace {

class GlWindowTest : public test::XvfbWindowTest {
 protected:
  void SetUp() override {
    XvfbWindowTest::SetUp();
    if (NotSetUp()) return;
    RegisterRenderTypes();
    RegisterEffectsTypes();
    RenderSettings::Reset();
  }

  Camera* AddCamera(Color background) {
    GameObject* go = engine_->CreateObject("Main Camera");
    go->tag = "MainCamera";
    go->transform().localPosition = {0, 3, -6};
    go->transform().SetLocalEulerAngles({15, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = background;
    return cam;
  }
  void AddSun() {
    GameObject* sun = engine_->CreateObject("Sun");
    sun->transform().SetLocalEulerAngles({45, 0, 0});  // shining down and forward
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 1, 1, 1};
    light->intensity = 1;
  }
  MeshRenderer* AddMesh(PrimitiveMesh mesh, Vec3 pos, Color color, Vec3 scale = {1, 1, 1}) {
    GameObject* go = engine_->CreateObject(std::string(PrimitiveMeshName(mesh)));
    go->transform().localPosition = pos;
    go->transform().localScale = scale;
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return r;
  }

  Rgb AtWorld(const Camera& cam, Vec3 world) const {
    const Vec3 s = cam.WorldToScreenPoint(world, width_, height_);
    return At(int(s.x), int(s.y));
  }
};

void ExpectNear(Rgb got, Rgb want, int tolerance, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST_F(GlWindowTest, ASmallSceneShowsItsBackgroundAndColouredBoxesWhereTheCameraPutsThem) {
  Open();
  Camera* cam = AddCamera({0.2f, 0.4f, 0.8f, 1});
  AddSun();
  AddMesh(PrimitiveMesh::Plane, {0, 0, 4}, {0.6f, 0.6f, 0.6f, 1}, {2, 1, 2});
  AddMesh(PrimitiveMesh::Box, {-1.6f, 0.5f, 2}, {0.9f, 0.1f, 0.1f, 1});
  AddMesh(PrimitiveMesh::Box, {0, 0.5f, 2}, {0.1f, 0.8f, 0.1f, 1});
  AddMesh(PrimitiveMesh::Box, {1.6f, 0.5f, 2}, {0.1f, 0.2f, 0.9f, 1});
  AddMesh(PrimitiveMesh::Sphere, {0, 2.2f, 3}, {0.95f, 0.85f, 0.1f, 1});

  for (int level = 0; level < Quality::kLevelCount; ++level) {
    SCOPED_TRACE("quality level " + std::to_string(level));
    Quality::SetLevel(level);
    Frame();
    EXPECT_EQ(width_, 540);
    EXPECT_EQ(height_, 960);
    ExpectNear(At(width_ / 2, height_ - 10), {51, 102, 204}, 2, "the background above the floor");
    ExpectNear(At(5, height_ - 5), {51, 102, 204}, 2, "the background in the corner");
    const Rgb red = AtWorld(*cam, {-1.6f, 0.5f, 2}), green = AtWorld(*cam, {0, 0.5f, 2}),
              blue = AtWorld(*cam, {1.6f, 0.5f, 2}), yellow = AtWorld(*cam, {0, 2.2f, 3}),
              floor = AtWorld(*cam, {0, 0, -1});
    EXPECT_TRUE(red.r > 120 && red.r > 3 * red.g && red.r > 3 * red.b) << red.r << "," << red.g << "," << red.b;
    EXPECT_TRUE(green.g > 120 && green.g > 3 * green.r && green.g > 3 * green.b)
        << green.r << "," << green.g << "," << green.b;
    EXPECT_TRUE(blue.b > 120 && blue.b > 2 * blue.r && blue.b > 2 * blue.g) << blue.r << "," << blue.g << "," << blue.b;
    EXPECT_TRUE(yellow.r > 120 && yellow.g > 100 && yellow.b < yellow.g / 3)
        << yellow.r << "," << yellow.g << "," << yellow.b;
    // Grey and lit: about equal channels, brighter than its shadowless ambient share alone.
    EXPECT_NEAR(floor.r, floor.g, 8);
    EXPECT_NEAR(floor.g, floor.b, 20);
    EXPECT_GT(floor.r, 90);
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), 3);  // boxes, the sphere, the floor
    Keep("scene_quality" + std::to_string(level));
  }

  // Fog in the background colour swallows what is far away.
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.2f, 0.4f, 0.8f, 1};
  RenderSettings::fogStartDistance = 0;
  RenderSettings::fogEndDistance = 3;
  Frame();
  ExpectNear(AtWorld(*cam, {0, 0.5f, 2}), {51, 102, 204}, 3, "a box past the fog's end");
}

TEST_F(GlWindowTest, EveryFogModeFadesAMeshAlikePerVertexAndPerPixel) {
  // Each fog mode and each place it is worked out has a program of its own; all of them fade
  // a wall 15.5 units away toward the fog colour by the mode's share.
  Open();
  Camera* cam = AddCamera({0, 0, 0, 1});
  AddSun();
  AddMesh(PrimitiveMesh::Box, {0, 3, 10}, {0.1f, 0.3f, 0.9f, 1}, {4, 4, 1});
  const Vec3 front{0, 3, 9.5f};
  const float d = 15.5f;
  Frame();
  const Rgb clear = AtWorld(*cam, front);
  struct Case {
    FogMode mode;
    float visible;  // the share of the wall's own colour still seen at d
  };
  RenderSettings::fog = true;
  RenderSettings::fogColor = {1, 0, 0, 1};
  RenderSettings::fogStartDistance = 5;
  RenderSettings::fogEndDistance = 30;
  RenderSettings::fogDensity = 0.05f;
  const float k = 0.05f * d;
  for (const Case c : {Case{FogMode::Linear, (30 - d) / 25}, Case{FogMode::Exponential, std::exp(-k)},
                       Case{FogMode::ExponentialSquared, std::exp(-k * k)}})
    for (int level : {0, 2}) {  // fog per vertex, per pixel
      SCOPED_TRACE("fog mode " + std::to_string(int(c.mode)) + ", quality level " + std::to_string(level));
      RenderSettings::fogMode = c.mode;
      Quality::SetLevel(level);
      Frame();
      const auto fade = [&](int own, int fog) {
        return int(std::lround(c.visible * float(own) + (1 - c.visible) * float(fog)));
      };
      ExpectNear(AtWorld(*cam, front), {fade(clear.r, 255), fade(clear.g, 0), fade(clear.b, 0)}, 6, "the fogged wall");
    }
  Quality::SetLevel(1);
}

TEST_F(GlWindowTest, TheSkyFillsWhatSolidMeshesLeaveAndLiesUnderSeeThroughOnes) {
  // The sky is drawn after the solid meshes, only where they left the depth cleared; a
  // see-through mesh still blends over it. Seen against the sky at the camera's height: a
  // solid red box, a half see-through green one (no blue of its own) and bare sky.
  Open();
  Camera* cam = AddCamera({0.1f, 0.2f, 0.9f, 1});
  cam->clearFlags = CameraClearFlags::Skybox;
  AddSun();
  const Vec3 solidAt{-1.5f, 3, 4}, seeThroughAt{1.5f, 3, 4}, bareAt{0, 4.5f, 4};
  Frame();
  const Rgb skyAtSolid = AtWorld(*cam, solidAt), skyAtSeeThrough = AtWorld(*cam, seeThroughAt),
            skyBare = AtWorld(*cam, bareAt);
  EXPECT_GT(skyBare.b, 100);  // the sky is drawn with no mesh at all
  AddMesh(PrimitiveMesh::Box, solidAt, {0.9f, 0.1f, 0.1f, 1});
  AddMesh(PrimitiveMesh::Box, seeThroughAt, {0.1f, 0.9f, 0, 0.5f});
  for (int level = 0; level < Quality::kLevelCount; ++level) {
    SCOPED_TRACE("quality level " + std::to_string(level));
    Quality::SetLevel(level);
    Frame();
    const Rgb solid = AtWorld(*cam, solidAt), seeThrough = AtWorld(*cam, seeThroughAt);
    EXPECT_TRUE(solid.r > 100 && solid.r > 3 * solid.b && solid.b < skyAtSolid.b / 3)
        << "the solid box, not the sky: " << solid.r << "," << solid.g << "," << solid.b;
    EXPECT_NEAR(seeThrough.b, skyAtSeeThrough.b / 2, 4) << "half the sky's blue through the green box";
    EXPECT_GT(seeThrough.g, skyAtSeeThrough.g / 2 + 20);
    ExpectNear(AtWorld(*cam, bareAt), skyBare, 1, "the sky beside them as without them");
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), 3);  // the sky, the solid box, the see-through box
  }
  Quality::SetLevel(1);
  Keep("sky_and_boxes");
}

TEST_F(GlWindowTest, EachInstancePaintsItsOwnPatternWhereABatchMixesThem) {
  // A batch's program paints only the patterns its instances show, yet each instance keeps its
  // own: one box batch holds a plain, a striped and a checkered wall, the see-through planes
  // are a soft disc and a plain pane, and a sphere batch is plain alone.
  Open();
  Camera* cam = AddCamera({0.9f, 0.9f, 0.9f, 1});
  AddSun();
  const Color wallColour{0.1f, 0.3f, 0.5f, 1};
  const Vec3 plainAt{-2.2f, 3.6f, 4}, stripesAt{0, 3.6f, 4}, checkerAt{2.2f, 3.6f, 4};
  AddMesh(PrimitiveMesh::Box, plainAt, wallColour, {2, 2, 0.2f});
  MeshRenderer* stripes = AddMesh(PrimitiveMesh::Box, stripesAt, wallColour, {2, 2, 0.2f});
  stripes->pattern = SurfacePattern::Stripes;
  stripes->patternScale = 1;
  MeshRenderer* checker = AddMesh(PrimitiveMesh::Box, checkerAt, wallColour, {2, 2, 0.2f});
  checker->pattern = SurfacePattern::Checker;
  checker->patternScale = 2;
  const Vec3 discAt{-1.6f, 1.2f, 4}, paneAt{1.6f, 1.2f, 4};
  for (const Vec3 at : {discAt, paneAt}) {
    MeshRenderer* r = AddMesh(PrimitiveMesh::Plane, at, {0, 0, 0, 0.5f}, {0.25f, 1, 0.25f});
    r->gameObject().transform().SetLocalEulerAngles({-90, 0, 0});  // facing the camera
    if (at == discAt) r->pattern = SurfacePattern::SoftDisc;
  }
  AddMesh(PrimitiveMesh::Sphere, {0, 5.6f, 4}, {0.9f, 0.3f, 0.1f, 1}, {0.8f, 0.8f, 0.8f});
  // Fog that starts far beyond the scene; worked out per vertex (level 0) both see-through
  // planes are drawn whole, as one batch, per pixel the disc takes the polygon around its
  // circle, a batch of its own.
  RenderSettings::fog = true;
  RenderSettings::fogStartDistance = 100;
  RenderSettings::fogEndDistance = 200;
  for (const int level : {0, 1}) {
    SCOPED_TRACE("quality level " + std::to_string(level));
    Quality::SetLevel(level);
    Frame();
    Keep("patterns_in_one_batch" + std::to_string(level));
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), level == 0 ? 3 : 4);

    // The four quarters of a wall's front face: top left, top right, bottom left, bottom right.
    const auto quarters = [&](Vec3 centre) {
      std::array<int, 4> blue{};
      int i = 0;
      for (const float dy : {0.5f, -0.5f})
        for (const float dx : {-0.5f, 0.5f}) blue[size_t(i++)] = AtWorld(*cam, centre + Vec3(dx, dy, -0.1f)).b;
      return blue;
    };
    const auto darker = [](int dark, int light) {  // the pattern's darker shade is 0.72 of the colour
      return std::abs(float(dark) - 0.72f * float(light)) < 6;
    };
    const auto plain = quarters(plainAt), striped = quarters(stripesAt), checkered = quarters(checkerAt);
    for (int q : plain) EXPECT_NEAR(q, plain[0], 2) << "the plain wall is one colour";
    EXPECT_GT(plain[0], 120);
    // Stripes run one way: the diagonal quarters differ, two quarters side by side do not.
    EXPECT_TRUE(darker(striped[0], striped[3]) || darker(striped[3], striped[0])) << striped[0] << " " << striped[3];
    EXPECT_TRUE(std::abs(striped[0] - striped[1]) <= 2 || std::abs(striped[0] - striped[2]) <= 2);
    EXPECT_TRUE(std::abs(std::max(striped[0], striped[3]) - plain[0]) <= 2) << "the light stripe is the colour";
    // A checker board: the diagonals match, neighbours differ.
    EXPECT_NEAR(checkered[0], checkered[3], 2);
    EXPECT_NEAR(checkered[1], checkered[2], 2);
    EXPECT_TRUE(darker(checkered[0], checkered[1]) || darker(checkered[1], checkered[0]))
        << checkered[0] << " " << checkered[1];

    // The soft disc: half black in the middle, fading to the bare background at its rim and in
    // its corners; the plain pane beside it is half black all over, corners too.
    const int background = AtWorld(*cam, {0, 1.2f, 4}).r;
    EXPECT_NEAR(background, 230, 3);
    const Vec3 corner{1.1f, 1.1f, 0};
    EXPECT_NEAR(AtWorld(*cam, discAt).r, background / 2, 4) << "the disc's middle";
    EXPECT_NEAR(AtWorld(*cam, discAt + corner).r, background, 2) << "past the disc's rim";
    const int halfway = AtWorld(*cam, discAt + Vec3(0.8f, 0, 0)).r;
    EXPECT_TRUE(halfway > background / 2 + 10 && halfway < background - 10) << "fading: " << halfway;
    EXPECT_NEAR(AtWorld(*cam, paneAt).r, background / 2, 4) << "the plain pane's middle";
    EXPECT_NEAR(AtWorld(*cam, paneAt + corner).r, background / 2, 4) << "the plain pane's corner";
    const Rgb ball = AtWorld(*cam, {0, 5.6f, 4});
    EXPECT_TRUE(ball.r > 120 && ball.r > 2 * ball.b) << ball.r << "," << ball.g << "," << ball.b;
  }
  Quality::SetLevel(1);
}

TEST_F(GlWindowTest, AFaceIsLitByItsOwnDirectionWhenItsObjectIsStretchedOrMirrored) {
  // The vertex program works each normal out from the instance's model rows: a turned box's
  // front face is lit alike whether the box is stretched along its own axes or mirrored
  // (which leaves its faces where they are), and unlike the face of a box turned further.
  Open();
  Camera* cam = AddCamera({0, 0, 0, 1});
  AddSun();
  struct Case {
    const char* what;
    Vec3 at, scale;
    float turn;  // degrees about y
  };
  const Case cases[] = {{"the reference", {-2.2f, 3.5f, 5}, {1, 1, 1}, 35},
                        {"stretched", {0, 3.5f, 5}, {1.6f, 0.8f, 0.4f}, 35},
                        {"mirrored", {2.2f, 3.5f, 5}, {-1, 1, 1}, 35},
                        {"turned further", {0, 0.8f, 5}, {1, 1, 1}, 75}};
  std::vector<MeshRenderer*> boxes;
  for (const Case& c : cases) {
    MeshRenderer* r = AddMesh(PrimitiveMesh::Box, c.at, {0.6f, 0.6f, 0.6f, 1}, c.scale);
    r->transform().SetLocalEulerAngles({20, c.turn, 0});
    boxes.push_back(r);
  }
  Frame();
  Keep("stretched_and_mirrored");
  const auto front = [&](size_t i) {  // the middle of the box's front (−z) face
    const Vec4 p = boxes[i]->transform().LocalToWorldMatrix() * Vec4(0, 0, -0.5f, 1);
    return AtWorld(*cam, Vec3(p));
  };
  const Rgb reference = front(0);
  EXPECT_GT(reference.r, 60);
  ExpectNear(front(1), reference, 3, cases[1].what);
  ExpectNear(front(2), reference, 3, cases[2].what);
  EXPECT_GT(std::abs(front(3).r - reference.r), 15) << "the light falls on a face turned further differently";

  // Under a parent stretched twice along x, a box turned 35° is sheared: its front face points
  // as a plain box's turned atan(tan 35° / 2) does (the inverse transpose), not as the face
  // stretched along (atan(2 tan 35°), what the model matrix alone would give).
  GameObject* parent = engine_->CreateObject("Stretched parent");
  parent->transform().localPosition = {-1.2f, -2.2f, 5};
  parent->transform().localScale = {2, 1, 1};
  MeshRenderer* sheared = AddMesh(PrimitiveMesh::Box, {0, 0, 0}, {0.6f, 0.6f, 0.6f, 1});
  sheared->transform().SetParent(&parent->transform(), false);
  sheared->transform().SetLocalEulerAngles({0, 35, 0});
  const float faceTurn = glm::degrees(std::atan(std::tan(glm::radians(35.0f)) / 2));
  MeshRenderer* plain = AddMesh(PrimitiveMesh::Box, {1.6f, -2.2f, 5}, {0.6f, 0.6f, 0.6f, 1});
  plain->transform().SetLocalEulerAngles({0, faceTurn, 0});
  boxes = {sheared, plain};
  Frame();
  Keep("sheared");
  ExpectNear(front(0), front(1), 3, "the sheared box's face and the plain box's turned alike");
}

TEST_F(GlWindowTest, AThousandAlikeBoxesAreOneDrawAndTheCountMatchesThePlan) {
  Open();
  AddCamera({0.1f, 0.1f, 0.1f, 1});
  AddSun();
  for (int i = 0; i < 1000; ++i)
    AddMesh(PrimitiveMesh::Box, {float(i % 40) - 20, float(i / 40) * 1.2f - 30, 100}, {float(i % 7) / 7, 0.5f, 0.5f, 1},
            {0.8f, 0.8f, 0.8f});
  Frame();
  EXPECT_EQ(renderer_->stats().meshes, 1000);
  EXPECT_EQ(renderer_->DrawCallsLastFrame(), 1);

  // A busier frame: a second camera with a sky, see-through and other meshes, particles, a
  // trail and the interface with a picture. The GL backend's count is the planned one.
  GameObject* top = engine_->CreateObject("Overlay");
  auto* cam2 = top->AddComponent<Camera>();
  cam2->clearFlags = CameraClearFlags::Skybox;
  cam2->rect = {0, 0.75f, 1, 0.25f};
  cam2->depth = 1;
  for (int i = 0; i < 30; ++i) AddMesh(PrimitiveMesh::Capsule, {float(i) - 15, 2, 30}, {0, 1, 0, 0.5f});
  AddMesh(PrimitiveMesh::Cylinder, {0, 0, 10}, {1, 1, 1, 1});
  GameObject* fx = engine_->CreateObject("Puff");
  fx->transform().localPosition = {0, 1, 8};
  fx->AddComponent<ParticleSystem>()->Emit(50);
  GameObject* runner = engine_->CreateObject("Runner");
  runner->AddComponent<TrailRenderer>();
  for (int i = 0; i < 4; ++i) {
    runner->transform().localPosition = {2, 1, 5.0f + float(i)};
    engine_->RunFrames(1);
  }
  auto photo = std::make_shared<CanvasImage>(2, 2, std::vector<uint8_t>(16, 200));
  auto ui = [photo](CanvasPainter& p) {
    p.DrawSprite(SpriteShape::Button, {340, 100, 400, 150}, {0.9f, 0.5f, 0.1f, 1});
    p.DrawText("NEXT", {340, 100, 400, 150}, 70, {1, 1, 1, 1}, TextAnchor::MiddleCenter, true);
    p.DrawImage(photo, CornersOf({100, 600, 200, 200}));
    p.DrawSprite(SpriteShape::Coin, {900, 1800, 80, 80}, {1, 0.8f, 0, 1});
  };
  renderer_->AddCanvasPass(ui);
  Frame();
  RenderFrame plan = FrameBuilder::Build(*engine_, width_, height_);
  CanvasPainter painter;
  ui(painter);
  plan.canvas = &painter;
  EXPECT_GT(renderer_->stats().particles, 0);
  EXPECT_EQ(renderer_->stats().trails, 2);  // the ribbon, seen by both cameras
  EXPECT_EQ(renderer_->DrawCallsLastFrame(), PlannedDrawCalls(plan));
  EXPECT_GE(renderer_->DrawCallsLastFrame(), 10);
  Keep("busy_frame");
}

TEST_F(GlWindowTest, TheInterfaceIsLetterboxedOverTheScene) {
  Open(800, 450);  // a wide window: bars of scene left and right of the canvas
  AddCamera({0.2f, 0.4f, 0.8f, 1});
  renderer_->AddCanvasPass([](CanvasPainter& p) {
    p.DrawQuad({0, 0, kCanvasWidth, kCanvasHeight}, {0, 0.8f, 0, 1});
    p.DrawSprite(SpriteShape::Star, {240, 1200, 600, 600}, {1, 1, 0, 1});
    p.DrawQuad({0, 0, kCanvasWidth, 400}, {1, 0, 0, 1}, 0.5f);  // the left half of a bar
    p.DrawText("FLOCKRUN", {0, 500, kCanvasWidth, 300}, 150, {1, 1, 1, 1}, TextAnchor::MiddleCenter, true);
  });
  Frame();
  const CanvasViewport fit = CanvasViewport::Fit(width_, height_);
  auto atCanvas = [&](float x, float y) {
    const Vec2 s = fit.ToScreen({x, y});
    return At(int(s.x), int(s.y));
  };
  ExpectNear(At(10, height_ / 2), {51, 102, 204}, 2, "the scene beside the canvas");
  ExpectNear(At(width_ - 10, height_ / 2), {51, 102, 204}, 2, "the scene beside the canvas");
  ExpectNear(atCanvas(540, 1100), {0, 204, 0}, 2, "the canvas");
  const Rgb star = atCanvas(540, 1500);
  EXPECT_TRUE(star.r > 150 && star.g > 150 && star.b < 60) << "the star's middle";
  ExpectNear(atCanvas(250, 1210), {0, 204, 0}, 2, "the star's empty corner");
  ExpectNear(atCanvas(270, 200), {255, 0, 0}, 2, "the filled half of the bar");
  ExpectNear(atCanvas(810, 200), {0, 204, 0}, 2, "the bar past its fill");
  // The title's letters: white ink somewhere along its middle line.
  int white = 0;
  for (float x = 100; x < 980; x += 2) {
    const Rgb p = atCanvas(x, 650);
    white += p.r > 200 && p.g > 200 && p.b > 200;
  }
  EXPECT_GT(white, 10);
  EXPECT_EQ(renderer_->DrawCallsLastFrame(), 1);  // shapes and text share one draw
  Keep("letterbox");
}

TEST_F(GlWindowTest, EveryNamedSpriteDrawsItsShapeInsideItsQuad) {
  Open();
  AddCamera({0, 0, 0, 1});
  // A grid of 4 × 4 cells of 240 canvas pixels (120 window pixels).
  auto cell = [](int i) { return CanvasRect{60 + float(i % 4) * 250, 1500 - float(i / 4) * 250, 200, 200}; };
  renderer_->AddCanvasPass([&](CanvasPainter& p) {
    for (int i = 0; i < kSpriteShapeCount; ++i) p.DrawSprite(SpriteShape(i), cell(i), {1, 0.65f, 0.2f, 1});
  });
  Frame();
  Keep("sprites");
  const CanvasViewport fit = CanvasViewport::Fit(width_, height_);
  for (int i = 0; i < kSpriteShapeCount; ++i) {
    const std::string name(SpriteShapeName(SpriteShape(i)));
    const CanvasRect r = cell(i);
    const Vec2 lo = fit.ToScreen({r.x, r.y}), hi = fit.ToScreen({r.x + r.width, r.y + r.height});
    int inked = 0, total = 0;
    for (int y = int(lo.y) + 1; y < int(hi.y) - 1; ++y)
      for (int x = int(lo.x) + 1; x < int(hi.x) - 1; ++x, ++total) inked += At(x, y).r > 40;
    const float share = float(inked) / float(total);
    if (SpriteShape(i) == SpriteShape::Square) {
      EXPECT_GT(share, 0.99f) << name;
    } else {
      EXPECT_GT(share, 0.1f) << name << " draws almost nothing";
      EXPECT_LT(share, 0.97f) << name << " fills its whole quad";
    }
    // Nothing spills out of the quad.
    EXPECT_LT(At(int(hi.x) + 3, int(hi.y) + 3).r, 10) << name;
  }
}

TEST_F(GlWindowTest, ScreenshotsAreThePicturesAsPngFiles) {
  Open();
  AddCamera({0.9f, 0.3f, 0.1f, 1});
  AddSun();
  AddMesh(PrimitiveMesh::Box, {0, 1, 3}, {0.1f, 0.9f, 0.9f, 1});
  Frame();
  const fs::path file = fs::temp_directory_path() / ("flock-shot-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(Screenshot::Capture(*gl_, file, &error)) << error;
  int w = 0, h = 0, channels = 0;
  stbi_uc* png = stbi_load(file.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, width_);
  EXPECT_EQ(h, height_);
  EXPECT_TRUE(std::equal(png, png + size_t(w) * size_t(h) * 4, pixels_.begin()));
  stbi_image_free(png);
  fs::remove(file);
  EXPECT_FALSE(Screenshot::WritePng(fs::path("/proc/no-such-place/x.png"), w, h, pixels_, &error));
  EXPECT_FALSE(error.empty());
}

// The game scene itself, in play: the sky of the level's camera, the lead runner's shirt near
// the lower middle, the course's platform below it; a second later the picture has moved on.
TEST_F(GlWindowTest, TheGameSceneInPlayShowsSkyLeadRunnerAndPlatformAndMoves) {
  Open();
  RegisterGameTypes();
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  SceneManager::Reset();
  StaticVariables::_iUnlockedLevel = 1;
  StaticVariables::_iSelectedLevel = 1;
  InputSystem::Install(*engine_);
  ASSERT_EQ(LevelRunner::LoadGameScene(*engine_), "");
  LevelRunner::DismissTargetAndStart(*engine_, LevelRunner::Options{});
  engine_->RunSeconds(2.0f);
  Frame();
  Keep("game_scene_in_play");
  const Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const Color sky = cam->backgroundColor;
  // Beside the course, along the left edge of the picture's upper middle: the sea the course
  // stands in (bluer than the sky's haze, darker than the platform), not an empty background.
  int sea = 0, looked = 0;
  for (int y = height_ / 2; y < height_ * 2 / 3; y += 2)
    for (int x = 0; x < width_ / 12; x += 2, ++looked) {
      const Rgb p = At(x, y);
      if (p.b > p.r + 50 && p.b >= p.g && p.r + p.g + p.b < 500) ++sea;
    }
  EXPECT_GT(sea, looked / 2) << "the sea beside the course";
  // The lead wears character 0's orange shirt; look for it in the middle band below the horizon.
  int orange = 0;
  for (int y = height_ / 8; y < height_ * 2 / 3; ++y)
    for (int x = width_ * 2 / 5; x < width_ * 3 / 5; ++x) {
      const Rgb p = At(x, y);
      if (p.r > 150 && p.g > 60 && p.g < 0.8 * p.r && p.b < 0.4 * p.r) ++orange;
    }
  EXPECT_GT(orange, 100) << "the lead runner near the lower middle";
  // Below the lead, the platform: not sky, and lit.
  const Rgb platform = At(width_ / 2, height_ / 20);
  EXPECT_FALSE(std::abs(platform.r - int(sky.r * 255)) < 6 && std::abs(platform.b - int(sky.b * 255)) < 6)
      << "the bottom of the picture is the platform, not sky";
  EXPECT_GT(platform.r + platform.g + platform.b, 150);

  const std::vector<uint8_t> first = pixels_;
  engine_->RunSeconds(1.0f);
  Frame();
  size_t changed = 0;
  for (size_t i = 0; i < first.size(); i += 4)
    if (std::abs(int(first[i]) - int(pixels_[i])) + std::abs(int(first[i + 1]) - int(pixels_[i + 1])) > 30) ++changed;
  EXPECT_GT(changed, first.size() / 4 / 100) << "a second later the crowd has moved on";
}

// A downloaded picture on the interface (a RawImage: uploaded as a texture) comes out with its
// four coloured quarters the right way up, a new frame written into it shows at the next draw,
// and a toast is drawn over it near the bottom.
TEST_F(GlWindowTest, RawImagePicturesAndToastsAreDrawn) {
  Open();
  AddCamera({0, 0, 0, 1});
  RegisterUiTypes();
  Toast::Hide();
  // 8 × 8 pixels, top row first: red | green over blue | white.
  std::vector<uint8_t> rgba(8 * 8 * 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool top = y < 4, left = x < 4;
      const Rgb c = top ? (left ? Rgb{255, 0, 0} : Rgb{0, 255, 0}) : (left ? Rgb{0, 0, 255} : Rgb{255, 255, 255});
      uint8_t* p = &rgba[size_t(y * 8 + x) * 4];
      p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = 255;
    }
  auto picture = std::make_shared<CanvasImage>(8, 8, rgba);
  GameObject* root = engine_->CreateObject("Canvas");
  root->AddComponent<Canvas>();
  GameObject* tile = engine_->CreateObject("Tile", root);
  tile->transform().localPosition = {0, 300, 0};  // canvas (540, 1260)
  auto* raw = tile->AddComponent<RawImage>();
  raw->size = {600, 600};
  raw->texture = picture;
  Frame();
  const CanvasViewport fit = CanvasViewport::Fit(width_, height_);
  auto atCanvas = [&](float x, float y) {
    const Vec2 s = fit.ToScreen({x, y});
    return At(int(s.x), int(s.y));
  };
  ExpectNear(atCanvas(390, 1410), {255, 0, 0}, 8, "top left quarter");
  ExpectNear(atCanvas(690, 1410), {0, 255, 0}, 8, "top right quarter");
  ExpectNear(atCanvas(390, 1110), {0, 0, 255}, 8, "bottom left quarter");
  ExpectNear(atCanvas(690, 1110), {255, 255, 255}, 8, "bottom right quarter");
  ExpectNear(atCanvas(540, 1650), {0, 0, 0}, 2, "above the picture");

  // A new frame (a video moving on): all yellow; and a toast.
  picture->Replace(2, 2, std::vector<uint8_t>{255, 220, 0, 255, 255, 220, 0, 255, 255, 220, 0, 255, 255, 220, 0, 255});
  Toast::Show("Video not ready to display");
  Frame();
  ExpectNear(atCanvas(390, 1410), {255, 220, 0}, 8, "the new frame");
  ExpectNear(atCanvas(690, 1110), {255, 220, 0}, 8, "the new frame");
  Keep("raw_image_and_toast");
  // The toast: a dark plate with light letters along the bottom's middle.
  int ink = 0, plate = 0;
  for (float x = 300; x < 780; x += 2) {
    const Rgb p = atCanvas(x, Toast::kBottom);
    ink += p.r > 180 && p.g > 180 && p.b > 180;
    plate += p.r > 25 && p.r < 80 && std::abs(p.r - p.b) < 8;
  }
  EXPECT_GT(ink, 5) << "the toast's text";
  EXPECT_GT(plate, 20) << "the toast's plate";
  ExpectNear(atCanvas(540, 60), {0, 0, 0}, 2, "below the toast");
  Toast::Hide();
}

// A desktop test ad is drawn by the game over the whole canvas: the dark page, the orange
// "TEST AD" badge, and after its delay the close control in the top-right corner.
TEST_F(GlWindowTest, TestAdsAreDrawnFullScreenWithTheirCloseControl) {
  Open();
  AddCamera({0.2f, 0.4f, 0.8f, 1});
  RegisterUiTypes();
  TestAdSystem::ResetBehaviours();
  TestAdBehaviour& b = TestAdSystem::Behaviour("AdMob", AdKind::Rewarded);
  b.latency = 0;
  b.closeDelay = 1;
  b.length = 30;
  TestAdSlot ad("AdMob", AdKind::Rewarded, "test-unit");
  ad.Load();
  engine_->RunFrames(2);
  ASSERT_TRUE(ad.Show());
  engine_->RunSeconds(1.2f);
  Frame();
  Keep("test_ad");
  const CanvasViewport fit = CanvasViewport::Fit(width_, height_);
  auto atCanvas = [&](float x, float y) {
    const Vec2 s = fit.ToScreen({x, y});
    return At(int(s.x), int(s.y));
  };
  const Rgb page = atCanvas(100, 100);
  EXPECT_LT(page.r + page.g + page.b, 100) << "the dark page hides the scene";
  const Rgb badge = atCanvas(320, 1520);  // inside the badge, left of its title
  EXPECT_TRUE(badge.r > 180 && badge.g > 90 && badge.b < 80) << badge.r << "," << badge.g << "," << badge.b;
  const CanvasRect close = TestAdSlot::CloseControlRect();
  int inked = 0;
  for (float x = close.x; x < close.x + close.width; x += 4)
    for (float y = close.y; y < close.y + close.height; y += 4) {
      const Rgb p = atCanvas(x, y);
      inked += p.r > 150 && p.g > 150 && p.b > 150;
    }
  EXPECT_GT(inked, 5) << "the close control";
  ad.Close();
  TestAdSystem::ResetBehaviours();
}

}  // namespace
