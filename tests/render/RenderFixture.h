/*
 * Sets up a small scene for renderer tests: the constructor builds engine, renderer and camera, a
 * test places shapes with Add, and Draw runs one frame and hands back its counts.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace fr::test {

/// An engine with a renderer and a main camera at the origin looking along +z.
class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    RegisterRenderTypes();
    // These settings are static and outlive the engine, so each test starts from a known state
    // whatever ran before.
    RenderSettings::Reset();
    Quality::SetLevel(2);
    renderer = &Renderer::Install(engine);
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0.2f, 0.4f, 0.8f, 1};
  }
  ~RenderFixture() override {
    // Level 1 is set outright, not the level found at construction.
    Quality::SetLevel(1);
    RenderSettings::Reset();
  }

  MeshRenderer* Add(PrimitiveMesh mesh, Vec3 position, Color color = {1, 1, 1, 1}, GameObject* parent = nullptr) {
    GameObject* go = engine.CreateObject("Shape", parent);
    // Relative to the parent when one is given, otherwise a world position.
    go->transform().localPosition = position;
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return r;
  }

  // Refers to the renderer's own stats, so copy any count needed after another frame.
  const RenderStats& Draw() {
    engine.RunFrames(1);
    return renderer->stats();
  }

  Engine engine;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
};

}  // namespace fr::test
