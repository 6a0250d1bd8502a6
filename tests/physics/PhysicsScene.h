#pragma once
// Small scenes for the physics tests: boxes, capsules and spheres placed by hand, stepped one
// physics step (0.02 s) at a time, and a recorder of what the physics world reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace fr::test {

/// Writes down every trigger and collision call its object receives.
class Recorder : public Component {
 public:
  std::vector<std::string> calls;  // "enter Other", "exit Other", "hit Other"
  std::vector<Collision> hits;
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  void OnTriggerEnter(Collider& other) override { calls.push_back("enter " + other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { calls.push_back("exit " + other.gameObject().name); }
  void OnCollisionEnter(Collision& c) override {
    calls.push_back("hit " + c.collider->gameObject().name);
    hits.push_back(c);
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  Engine engine;

  void SetUp() override { RegisterPhysicsTypes(); }

  /// Runs `n` frames of exactly one physics step each.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(Time::fixedDeltaTime);
  }

  PhysicsWorld& World() { return PhysicsWorld::Of(engine); }

  GameObject* Box(const std::string& name, Vec3 position, Vec3 size, const char* layer = "Default",
                  bool trigger = false) {
    GameObject* o = engine.CreateObject(name);
    o->layer = LayerMask::NameToLayer(layer);
    o->transform().localPosition = position;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }

  /// A runner-sized capsule (radius 0.25, height 1) standing with its feet at `feet`.
  GameObject* Runner(const std::string& name, Vec3 feet, bool kinematic = false, const char* layer = "Player") {
    GameObject* o = engine.CreateObject(name);
    o->layer = LayerMask::NameToLayer(layer);
    o->transform().localPosition = feet;
    auto* rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    auto* cap = o->AddComponent<CapsuleCollider>();
    cap->radius = 0.25f;
    cap->height = 1;
    cap->center = Vec3(0, 0.5f, 0);
    return o;
  }

  GameObject* Ball(const std::string& name, Vec3 position, float radius, bool body = true, bool kinematic = false) {
    GameObject* o = engine.CreateObject(name);
    o->transform().localPosition = position;
    if (body) {
      auto* rb = o->AddComponent<Rigidbody>();
      rb->isKinematic = kinematic;
    }
    o->AddComponent<SphereCollider>()->radius = radius;
    return o;
  }
};

}  // namespace fr::test
