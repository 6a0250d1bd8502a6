// How the course looks, on the real game scene and content: the soft shadows under the runners
// (one batch), the small puff of a knocked-out runner, the rivals' and enemies' colours against
// the crowd's, and the beaten giant lying where it fell.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CourseScenario.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "play/Autopilot.h"
#include "progress/StaticVariables.h"
#include "runners/Enemy.h"
#include "runners/GiantPlayerScript.h"

namespace fr::test {
namespace {

/// The shirt of a spawned model (its part named "body").
Color Shirt(const GameObject* model) {
  if (model)
    for (const MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true))
      if (r->gameObject().name == "body") return r->color;
  ADD_FAILURE() << "a model without a body part";
  return {};
}
float Apart(const Color& a, const Color& b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

// Every live crowd runner has its shadow flat on the floor under its feet, and all the shadows
// of the frame are one see-through plane batch: one draw call however many runners there are.
TEST_F(CourseScenario, EveryRunnerHasASoftShadowOnTheFloorAndAllShadowsAreOneDraw) {
  Load(3, false);
  Renderer::Install(engine);  // drawn, as in the window (shadows are placed only then)
  Start();
  Run(6.0f);
  int runners = 0;
  for (const auto& r : gm->player) {
    PlayerScript* p = r.Get();
    if (!p || p->PlayerDied) continue;
    ++runners;
    Transform* shadow = p->transform().Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    const auto* mesh = shadow->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(mesh && mesh->enabled()) << p->gameObject().name;
    EXPECT_EQ(mesh->pattern, SurfacePattern::SoftDisc);
    const Vec3 at = shadow->position(), feet = p->transform().position();
    EXPECT_NEAR(at.x, feet.x, 1e-3f);
    EXPECT_NEAR(at.z, feet.z, 1e-3f);
    EXPECT_NEAR(at.y, 0.03f, 0.02f) << "flat on the floor, a hair above it";
    EXPECT_GT(mesh->color.a, 0.2f);
    EXPECT_LT(shadow->lossyScale().x, 0.15f) << "about a runner across (the plane is 10 units)";
  }
  ASSERT_GE(runners, 3);

  const RenderFrame frame = FrameBuilder::Build(engine, 540, 960);
  ASSERT_FALSE(frame.passes.empty());
  int planeBatches = 0;
  size_t shadows = 0;
  for (const MeshBatch& b : frame.passes[0].transparent)
    if (b.mesh == PrimitiveMesh::Plane) {
      ++planeBatches;
      for (const MeshInstance& i : b.instances) shadows += i.material.z == float(int(SurfacePattern::SoftDisc));
    }
  EXPECT_EQ(planeBatches, 1);
  EXPECT_GE(shadows, size_t(runners)) << "the crowd's shadows, and those of pieces in view";
}

// Headless, nothing draws the runners' hand trails, so they keep no points (no point work each
// frame); once a renderer is installed they record behind the running hands again.
TEST_F(CourseScenario, HandTrailsKeepPointsOnlyWhileFramesAreDrawn) {
  Load(3, false);
  Start();
  Run(3.0f);
  const auto points = [&](int& shown) {
    int n = 0;
    shown = 0;
    for (const TrailRenderer* t : engine.FindObjectsOfType<TrailRenderer>()) {
      shown += t->isActiveAndEnabled();
      n += t->positionCount();
    }
    return n;
  };
  int shown = 0;
  EXPECT_EQ(points(shown), 0) << "headless";
  ASSERT_GE(shown, 6) << "the crowd's hand trails are switched on while it runs";
  Renderer::Install(engine);
  Run(0.5f);
  EXPECT_GE(points(shown), shown) << "drawn: every shown trail records";
}

// Headless, nothing draws the shadows, so they are not placed (no ray down each frame): a
// shadow rides along with its runner lifted off the floor. Once a renderer is installed, the
// next frame lays it flat on the floor again, fainter for the height.
TEST_F(CourseScenario, ShadowsArePlacedOnlyWhileARendererIsInstalled) {
  Load(3, false);
  Start();
  Run(0.5f);
  PlayerScript* lead = Lead();
  Transform* shadow = lead->transform().Find("Shadow");
  ASSERT_NE(shadow, nullptr);
  const auto* mesh = shadow->gameObject().GetComponent<MeshRenderer>();
  ASSERT_NEAR(shadow->position().y, 0.03f, 0.02f) << "placed once when it started";
  const float alphaOnFloor = mesh->color.a;

  lead->transform().SetPosition(lead->transform().position() + Vec3(0, 2, 0));
  Physics::SyncTransforms();
  engine.Frame(kFrame);
  EXPECT_GT(shadow->position().y, 1.5f) << "placed with nothing drawn";
  EXPECT_EQ(mesh->color.a, alphaOnFloor);

  Renderer::Install(engine);
  engine.Frame(kFrame);
  const Vec3 at = shadow->position(), feet = lead->transform().position();
  EXPECT_NEAR(at.x, feet.x, 1e-3f);
  EXPECT_NEAR(at.z, feet.z, 1e-3f);
  EXPECT_NEAR(at.y, 0.03f, 0.02f);
  EXPECT_LT(mesh->color.a, alphaOnFloor * 0.7f);
}

// A jumping runner's shadow stays on the floor and grows fainter and smaller with the height.
TEST_F(CourseScenario, AShadowStaysOnTheFloorAndFadesAsItsRunnerRises) {
  Load(3, false);
  Start();
  Run(1.0f);
  PlayerScript* lead = Lead();
  Transform* shadow = lead->transform().Find("Shadow");
  ASSERT_NE(shadow, nullptr);
  auto* blob = shadow->gameObject().GetComponent<BlobShadow>();
  auto* mesh = shadow->gameObject().GetComponent<MeshRenderer>();
  blob->Place();
  const float alphaOnFloor = mesh->color.a, across = shadow->lossyScale().x;
  lead->transform().SetPosition(lead->transform().position() + Vec3(0, 2, 0));
  Physics::SyncTransforms();
  blob->Place();
  EXPECT_NEAR(shadow->position().y, 0.03f, 0.02f);
  EXPECT_LT(mesh->color.a, alphaOnFloor * 0.7f);
  EXPECT_LT(shadow->lossyScale().x, across);
}

// A knocked-out runner's effect is a small puff: it never spreads past a runner's height from
// where the runner was and is gone within half a second.
TEST_F(CourseScenario, AKnockedOutRunnerLeavesASmallShortPuff) {
  Load(3, false);
  Start();
  Run(0.5f);
  const Vec3 at = Lead()->transform().position();
  // As the level controller places it where a runner was destroyed.
  ASSERT_NE(gm->PlayerBlastEffect.Get(), nullptr);
  GameObject* fx = engine.Instantiate(*gm->PlayerBlastEffect.Get(), at, Quat(1, 0, 0, 0));
  fx->transform().localScale = Vec3(0.5f);
  std::vector<ParticleSystem*> puffs;
  for (ParticleSystem* ps : engine.FindObjectsOfType<ParticleSystem>())
    if (ps->gameObject().name.find("PlayerBlast") != std::string::npos) puffs.push_back(ps);
  ASSERT_EQ(puffs.size(), 1u);
  float farthest = 0, biggest = 0;
  size_t most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Frame(kFrame);
    const auto& ps = puffs[0]->particles();
    most = std::max(most, ps.size());
    for (const Particle& p : ps) {
      farthest = std::max(farthest, glm::length(puffs[0]->WorldPosition(p) - at));
      biggest = std::max(biggest, p.size);
    }
    if (frame == 35) {
      EXPECT_TRUE(ps.empty()) << "still puffing after 0.6 s";
    }
  }
  EXPECT_GT(most, 0u);
  EXPECT_LT(farthest, 1.0f) << "the puff spreads no wider than a runner is tall";
  EXPECT_LE(biggest, 0.25f);
}

}  // namespace
}  // namespace fr::test

namespace fr::test {
namespace {

// Whichever character the player runs with, the race rivals and the enemy-coloured runners
// wear shirts that stand apart from the crowd's (a table of the characters whose shirts are
// nearest the rivals' and enemies' colours, and the first, orange one).
class RivalColours : public CourseScenario, public ::testing::WithParamInterface<int> {};

TEST_P(RivalColours, RivalsAndEnemiesWearShirtsUnlikeTheCrowds) {
  StaticVariables::_iSelectedPlayer = GetParam();
  Load(7, false);  // a race
  const Color crowd = Shirt(Lead()->playerBody.Get());
  ASSERT_FALSE(gm->enemies.empty());
  for (const auto& e : gm->enemies) {
    ASSERT_TRUE(e);
    EXPECT_GE(Apart(Shirt(e->playerBody.Get()), crowd), 0.45f) << e->gameObject().name;
  }
  // The enemy-coloured look a crowd runner takes when it changes sides.
  PlayerScript* lead = Lead();
  lead->IsEnemyPlayer = true;
  gm->AddPlayerAnimations(lead, false);
  EXPECT_GE(Apart(Shirt(lead->playerBody.Get()), crowd), 0.45f);
}

INSTANTIATE_TEST_SUITE_P(Characters, RivalColours, ::testing::Values(0, 5, 6, 7, 8, 9, 12, 17));

}  // namespace
}  // namespace fr::test

namespace fr::test {
namespace {

// Level 10 played by the autopilot to the giant's defeat: the giant falls on its back and its
// figure stays in the scene lying there (with its shadow) while the giant itself has left the
// fight, through the complete page's opening and for seconds after. The figure's pose is what
// the picture shows (a headless run does not pose it), so the frames are drawn here.
TEST_F(CourseScenario, TheBeatenGiantFallsAndStaysLyingInTheScene) {
  Load(10, false);
  Renderer::Install(engine);
  Start();
  engine.GetSystem<InputSystem>()->AddSource(std::make_unique<Autopilot>());
  GiantPlayerScript* giant = gm->GiantEndPlayerRef.Get();
  ASSERT_NE(giant, nullptr);
  GameObject* figure = giant->playerBody.Get();
  ASSERT_NE(figure, nullptr);
  RunUntil([&] { return !giant->gameObject().activeInHierarchy(); }, 120);
  ASSERT_FALSE(giant->gameObject().activeInHierarchy()) << "the giant was not beaten";
  for (float waited = 0; waited < 6; waited += 1.5f) {
    SCOPED_TRACE(waited);
    ASSERT_TRUE(figure->activeInHierarchy()) << "the figure vanished";
    Transform* hips = figure->transform().Find("Model/Hips");
    ASSERT_NE(hips, nullptr);
    // Lying: the hips' up axis points along the course, not to the sky.
    EXPECT_LT(hips->up().y, 0.4f);
    int shown = 0;
    for (const MeshRenderer* r : figure->GetComponentsInChildren<MeshRenderer>()) shown += r->enabled();
    EXPECT_GT(shown, 10);
    EXPECT_NE(figure->transform().Find("Shadow"), nullptr);
    Run(1.5f);
  }
  EXPECT_TRUE(CompleteOpen());
}

}  // namespace
}  // namespace fr::test
