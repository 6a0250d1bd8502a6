/*
 * Steps ParticleSystem components through a real Engine, frame by frame or by seconds, and checks
 * particle counts, ages, positions and playing state after each step. The fixture tests share one
 * engine with frames marked as drawn, and get their systems from a helper that sets the fields
 * while the object is off, so they take effect on waking. The other tests build their own engines,
 * because they compare runs or need none of that setup. Runs that must repeat reseed the static
 * random source first, and the draw that follows a run shows whether the run consumed any of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/effects/EffectsTypes.h"
#include "platform/effects/ParticleSystem.h"

namespace fr {
namespace {

class Particles : public ::testing::Test {
 protected:
  // Declared first because the initialisers below call into it, and members are initialised in
  // declaration order.
  Engine engine;
  // The particles as a drawn game moves them (headless: HeadlessOnlyAgesThemAndDrawsTheSame).
  bool drawn = (engine.SetFramesDrawn(true), true);
  // The object Make uses when it gets no parent. A test that destroys it must put a new one here
  // before calling Make again.
  GameObject* object = engine.CreateObject("Effect");

  /// A system set up by `setup` before it wakes (as content would have it).
  ParticleSystem* Make(void (*setup)(ParticleSystem&), GameObject* parent = nullptr) {
    // Without a parent the system goes on the shared object, so two such calls would put two
    // systems on it; a parent gives the new system an object of its own below.
    GameObject* o = parent ? engine.CreateObject("Child", parent) : object;
    // Switched off before the component is added, so that waking, and playing on awake, sees the
    // fields from `setup` and not the defaults.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    setup(*ps);
    o->SetActive(true);
    return ps;
  }
};

TEST_F(Particles, CapIsRespectedRaisedAndLowered) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.rateOverTime = 1000;
    p.maxParticles = 20;
  });
  engine.RunFrames(30);
  EXPECT_EQ(ps->particleCount(), 20);
  ps->maxParticles += 50;  // a booster's raise
  engine.RunFrames(30);
  EXPECT_EQ(ps->particleCount(), 70);
  // The front particle is the oldest. The first 20 were born up to the old cap and 50 more after
  // the raise, so lowering the cap to 10 leaves ten of the later ones, and the new front is
  // younger despite the extra frame.
  const float oldestAge = ps->particles().front().age;
  ps->maxParticles = 10;  // lowering drops the oldest
  engine.RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_LT(ps->particles().front().age, oldestAge);
  ps->maxParticles = 0;
  engine.RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, BurstOnPlayAndAOneShotEndsByItself) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.looping = false;
    p.duration = 0.5f;
    p.rateOverTime = 0;
    p.burstCount = 30;
    p.startLifetime = 1;
  });
  engine.RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_TRUE(ps->isPlaying());
  // Past the 0.5 s duration but short of the 1 s lifetime: emission has ended while the burst's 30
  // particles live on. The next 0.5 s takes them to about 1.1 s, and with the last of them gone
  // the system stops playing.
  engine.RunSeconds(0.6f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // its particles still live
  EXPECT_EQ(ps->particleCount(), 30);
  engine.RunSeconds(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();  // plays again from the start
  engine.RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(Particles, LoopingRepeatsItsBurstEachCycle) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.duration = 0.25f;
    p.rateOverTime = 0;
    p.burstCount = 5;
    // Outlasts the run, so no particle dies and the count is the sum of the bursts: 5 cycle starts
    // times 5 is 25, the one at 1.0 s included.
    p.startLifetime = 10;
  });
  engine.RunSeconds(1.0f);  // cycles start at 0, 0.25, 0.5, 0.75 and 1.0
  EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(Particles, StopLetsTheParticlesLiveOut) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.rateOverTime = 100;
    p.startLifetime = 0.5f;
  });
  engine.RunSeconds(1.0f);
  // 100 a second living 0.5 s each settles at about 50, so the bound of 40 leaves some slack.
  const int alive = ps->particleCount();
  ASSERT_GT(alive, 40);
  ps->Stop();
  // An explicit Stop ends playing at once, unlike a one-shot running out, which still counts as
  // playing while its particles live.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  engine.RunSeconds(0.25f);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), alive);
  // 0.55 s after the stop in all, longer than the 0.5 s lifetime of even the last particle born.
  engine.RunSeconds(0.3f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, StopWithClearAndClearEmptyAtOnce) {
  ParticleSystem* ps = Make([](ParticleSystem& p) { p.rateOverTime = 100; });
  engine.RunSeconds(0.5f);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // clearing does not stop it
  engine.RunSeconds(0.2f);
  EXPECT_GT(ps->particleCount(), 0);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  // Running on shows that emission ended too; after a mere Clear the count would climb again, as
  // it did above.
  engine.RunSeconds(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, StopWithChildrenReachesTheEffectsBelow) {
  ParticleSystem* parent = Make([](ParticleSystem& p) { p.rateOverTime = 100; });
  ParticleSystem* child = Make([](ParticleSystem& p) { p.rateOverTime = 100; }, object);
  engine.RunSeconds(0.2f);
  parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->isPlaying());
  EXPECT_EQ(child->particleCount(), 0);
  // False leaves the children out, so the child stays stopped from the call before.
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(Particles, SwitchedOffFreezesAndTheObjectSwitchedOffClears) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.rateOverTime = 50;
    // The particles need a speed, or the position checks could not tell a frozen system from a
    // running one.
    p.startSpeed = 2;
  });
  engine.RunSeconds(0.5f);
  ps->SetEnabled(false);
  const int count = ps->particleCount();
  const Vec3 first = ps->particles().front().position;
  engine.RunSeconds(0.5f);
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_EQ(ps->particles().front().position, first);
  ps->SetEnabled(true);
  engine.RunFrames(1);
  EXPECT_NE(ps->particles().front().position, first);

  // Switching off the object drops the particles and the playing state, where disabling the
  // component above kept the particles in place.
  object->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();  // an effect on a hidden object does not start
  EXPECT_FALSE(ps->isPlaying());
  object->SetActive(true);  // shown again: plays on awake afresh
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, PausedAndTimeScaleZeroHoldStill) {
  ParticleSystem* ps = Make([](ParticleSystem& p) { p.rateOverTime = 50; });
  engine.RunSeconds(0.3f);
  const int count = ps->particleCount();
  Time::timeScale = 0;
  engine.RunFrames(30);
  EXPECT_EQ(ps->particleCount(), count);
  // Back to normal before Pause, or the zero time scale would hold the count still and hide a
  // Pause that did nothing.
  Time::timeScale = 1;
  ps->Pause();
  engine.RunFrames(30);
  EXPECT_EQ(ps->particleCount(), count);
  ps->Play();  // resumes
  engine.RunSeconds(0.3f);
  EXPECT_GT(ps->particleCount(), count);
}

TEST_F(Particles, GravityAndSimulationSpace) {
  object->transform().SetPosition({10, 0, 0});
  ParticleSystem* world = Make([](ParticleSystem& p) {
    p.simulationSpace = ParticleSimulationSpace::World;
    p.rateOverTime = 0;
    p.burstCount = 1;
    p.startSpeed = 0;
    p.gravityModifier = 1;
  });
  ParticleSystem* local = Make(
      [](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.burstCount = 1;
        p.startSpeed = 0;
        // With no radius and no speed the particle sits exactly at the emitter, so its world
        // position must equal the object's.
        p.shapeRadius = 0;
      },
      object);
  engine.RunFrames(1);
  ASSERT_EQ(world->particleCount(), 1);
  engine.RunSeconds(1.0f);
  // One second of gravity gives -9.81; the 0.2 allows for about 0.02 s of extra age from the frame
  // run before. The fall is about 4.9 units, well past the -4 checked next.
  EXPECT_NEAR(world->particles()[0].velocity.y, -9.81f, 0.2f);
  EXPECT_LT(world->particles()[0].position.y, -4.0f);

  const Vec3 worldBefore = world->WorldPosition(world->particles()[0]);
  object->transform().SetPosition({-5, 0, 0});
  // World particles stay where they were born; local ones go with the effect.
  EXPECT_EQ(world->WorldPosition(world->particles()[0]), worldBefore);
  EXPECT_TRUE(ApproxEqual(local->WorldPosition(local->particles()[0]), Vec3(-5, 0, 0)));
}

std::vector<Vec3> RunSeeded(uint64_t seed) {
  Engine engine;
  // Seeded after the engine is built and before the system emits, so the particles draw from a
  // known point of the shared source.
  Random::InitState(seed);
  GameObject* o = engine.CreateObject("Effect");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->shape = ParticleShape::Sphere;
  ps->rateOverTime = 40;
  ps->gravityModifier = 0.5f;
  engine.RunSeconds(1.0f);
  // Positions are copied out because the system goes away with the local engine on return.
  std::vector<Vec3> out;
  for (const Particle& p : ps->particles()) out.push_back(p.position);
  return out;
}

TEST(ParticlesSeeded, SameSeedSameParticles) {
  const std::vector<Vec3> a = RunSeeded(7), b = RunSeeded(7), c = RunSeeded(8);
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ParticlesSeeded, ShapesEmitWhereTheySay) {
  Engine engine;
  GameObject* o = engine.CreateObject("Effect");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startSpeed = 1;
  ps->shapeRadius = 2;
  struct Case {
    ParticleShape shape;
    // The least z a velocity may have. Speed is 1, so z is the cosine of the angle to +z: cos 25°
    // is about 0.906, just above the cone's 0.9, and a hemisphere reaches down to 0.
    float minZ;
  };
  for (const Case& c : {Case{ParticleShape::Cone, 0.9f}, Case{ParticleShape::Hemisphere, 0.0f}}) {
    // Drops the previous shape's particles, which would otherwise be held to this shape's bounds.
    ps->Clear();
    ps->shape = c.shape;
    ps->Emit(200);
    for (const Particle& p : ps->particles()) {
      EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
      EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
      EXPECT_GE(p.velocity.z, c.minZ - 1e-4f);  // cone: within 25° of +z
    }
  }
}

TEST(ParticlesRegistry, ContentNamesTheFieldsAndCopiesKeepThem) {
  // The types must be registered before Find can look one up by name.
  RegisterEffectsTypes();
  const TypeInfo* info = TypeRegistry::Find("ParticleSystem");
  ASSERT_NE(info, nullptr);
  for (const char* f : {"maxParticles", "rateOverTime", "startLifetime", "startSpeed", "startSize", "startColor",
                        "gravityModifier", "looping", "duration", "playOnAwake", "burstCount"})
    EXPECT_NE(info->FindField(f), nullptr) << f;
  EXPECT_NE(info->FindOperation("Play"), nullptr);
  EXPECT_NE(info->FindOperation("Stop"), nullptr);

  Engine engine;
  GameObject* o = engine.CreateObject("Blast");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->maxParticles = 77;
  ps->looping = false;
  ps->burstCount = 12;
  ps->rateOverTime = 0;
  // Gives the original live particles before it is copied; otherwise the copy's count of zero
  // would say nothing.
  engine.RunFrames(1);
  GameObject* copy = engine.Instantiate(*o);
  auto* cps = copy->GetComponent<ParticleSystem>();
  EXPECT_EQ(cps->maxParticles, 77);
  EXPECT_FALSE(cps->looping);
  EXPECT_EQ(cps->particleCount(), 0);  // particles are not copied; the copy plays on its own
  engine.RunFrames(1);
  EXPECT_EQ(cps->particleCount(), 12);
  EXPECT_TRUE(o->SendMessage("Stop"));
  EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
}  // namespace fr

namespace fr {
namespace {

// A decoration effect with its own random source spreads its particles without a single draw
// of the game's source (a seeded run's other draws stay where they were), and the same seed
// spreads them the same way each time it plays; an ordinary effect draws from the game's.
TEST_F(Particles, AnEffectWithItsOwnRandomLeavesTheGamesSourceAlone) {
  const auto spread = [&](bool own) {
    // Each call starts the game's source at the same point, so the draw taken at the end equals
    // `untouched` exactly when the effect drew nothing from it.
    Random::InitState(7);
    ParticleSystem* ps = Make([](ParticleSystem& p) {
      p.playOnAwake = true;
      p.looping = false;
      p.burstCount = 25;
      p.rateOverTime = 0;
      p.shape = ParticleShape::Sphere;
      p.randomSeed = 3;
    });
    ps->ownRandom = own;
    // The system already woke and began playing inside Make, before `ownRandom` was set, so it is
    // emptied and started over under the chosen source.
    ps->Stop();
    ps->Clear();
    ps->Play();
    engine.RunFrames(3);
    std::vector<Vec3> at;
    for (const Particle& p : ps->particles()) at.push_back(p.position);
    const uint32_t next = Random::NextU32();
    engine.Destroy(&ps->gameObject());
    engine.RunFrames(1);
    // Make reuses `object`, which was just destroyed, so the next call needs a fresh one.
    object = engine.CreateObject("Effect");
    return std::make_pair(at, next);
  };
  Random::InitState(7);
  const uint32_t untouched = Random::NextU32();
  const auto [ownA, nextOwnA] = spread(true);
  const auto [ownB, nextOwnB] = spread(true);
  // Has the same `randomSeed` of 3, but without `ownRandom` the spread comes from the game's
  // source.
  const auto [shared, nextShared] = spread(false);
  ASSERT_EQ(ownA.size(), 25u);
  EXPECT_EQ(nextOwnA, untouched) << "the own source drew nothing from the game's";
  EXPECT_EQ(nextOwnB, untouched);
  EXPECT_EQ(ownA, ownB) << "the same seed spreads the same way";
  EXPECT_NE(nextShared, untouched) << "an ordinary effect draws from the game's source";
  EXPECT_NE(ownA, shared);
}

TEST(ParticlesHeadless, HeadlessOnlyAgesThemAndDrawsTheSame) {
  // Headless (no frame drawn) the live particles only age: they stay where they were born.
  // Everything the game's random source gives and every count stays as in a drawn run, since
  // deaths, the cap and so the emission's draws depend on the ages alone.
  struct Run {
    std::vector<int> counts;
    // The front particle's position after the first frame and again six frames later, while that
    // first-born particle still leads the list.
    Vec3 firstBorn{0, 0, 0}, firstNow{0, 0, 0};
    uint32_t nextDraw = 0;
  };
  const auto play = [](bool drawn) {
    Engine engine;
    engine.SetFramesDrawn(drawn);
    Random::InitState(7);
    GameObject* o = engine.CreateObject("Effect");
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    // 90 a second living 0.3 s would hold about 27 alive even without the bursts, so the cap of 20
    // is reached.
    ps->rateOverTime = 90;
    ps->burstCount = 4;
    ps->duration = 0.4f;
    ps->startLifetime = 0.3f;
    ps->maxParticles = 20;  // reached: the cap decides which emissions draw
    ps->gravityModifier = 1;
    ps->shape = ParticleShape::Sphere;
    o->SetActive(true);
    Run run;
    engine.RunFrames(1);
    run.firstBorn = ps->particles().front().position;
    for (int i = 0; i < 90; ++i) {
      engine.RunFrames(1);
      run.counts.push_back(ps->particleCount());
      if (i == 5) run.firstNow = ps->particles().front().position;
    }
    // A single draw more or less during the run would shift this value, so equal values mean both
    // runs drew equally often.
    run.nextDraw = Random::NextU32();
    return run;
  };
  const Run headless = play(false), drawn = play(true);
  EXPECT_EQ(headless.counts, drawn.counts);
  EXPECT_EQ(headless.nextDraw, drawn.nextDraw);
  // Confirms the cap was really hit, without which the equal counts would not cover it.
  EXPECT_EQ(*std::max_element(drawn.counts.begin(), drawn.counts.end()), 20);
  EXPECT_NE(drawn.firstNow, drawn.firstBorn);        // drawn: they fly and fall
  EXPECT_EQ(headless.firstNow, headless.firstBorn);  // headless: left where they were born
}

}  // namespace
}  // namespace fr
