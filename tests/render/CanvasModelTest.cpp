// Models standing on the interface: a MeshRenderer under a canvas is painted with the canvas
// in hierarchy order (in canvas pixels), never by a camera; meshes that follow each other are
// one run, one draw per mesh kind; nothing outside the canvas area is tapped.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

using namespace fr;

namespace {

class CanvasModelTest : public test::RenderFixture {
 protected:
  CanvasModelTest() {
    RegisterUiTypes();
    canvasObj = engine.CreateObject("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
  }
  Image* AddImage(const char* name, Vec3 at, GameObject* parent) {
    GameObject* o = engine.CreateObject(name, parent);
    o->transform().localPosition = at;
    return o->AddComponent<Image>();
  }
  GameObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(CanvasModelTest, AModelOnACardIsPaintedWithTheCanvasInOrderAndNotByTheCamera) {
  Image* card = AddImage("Card", {100, -200, 0}, canvasObj);
  GameObject* model = engine.CreateObject("Model", &card->gameObject());
  model->transform().localPosition = {0, -70, -20};
  model->transform().localScale = Vec3(78);
  Add(PrimitiveMesh::Capsule, {0, 1, 0}, {1, 0.5f, 0, 1}, model);
  Add(PrimitiveMesh::Sphere, {0, 2, 0}, {1, 0.8f, 0.6f, 1}, model);
  Add(PrimitiveMesh::Capsule, {0.3f, 1, 0}, {1, 0.5f, 0, 1}, model);
  AddImage("Label", {0, -180, 0}, &card->gameObject());  // drawn after the card...
  AddImage("Popup", {0, 0, 0}, canvasObj);               // ...and this one over the model
  // A part of the world stays the camera's.
  Add(PrimitiveMesh::Box, {0, 0, 5});

  const RenderStats& st = Draw();
  EXPECT_EQ(st.meshes, 1) << "only the world's box is the camera's";
  EXPECT_EQ(st.culled, 0) << "the model's parts are not the camera's to cull either";
  EXPECT_EQ(st.canvasMeshes, 3);

  CanvasPainter painter;
  canvas->Paint(painter);
  const auto& cmds = painter.commands();
  ASSERT_EQ(cmds.size(), 6u);  // card, capsule, sphere, capsule, label, popup
  EXPECT_EQ(cmds[0].kind, CanvasCommand::Kind::Sprite);
  for (size_t i = 1; i <= 3; ++i) EXPECT_EQ(cmds[i].kind, CanvasCommand::Kind::Mesh);
  // Canvas pixels: the canvas centre + card + model offset + 78 × the part's own offset.
  const Vec3 sphere(cmds[2].model[3]);
  EXPECT_NEAR(sphere.x, 540 + 100, 1e-3);
  EXPECT_NEAR(sphere.y, 960 - 200 - 70 + 2 * 78, 1e-3);
  EXPECT_NEAR(sphere.z, -20, 1e-3);
  EXPECT_NEAR(glm::length(Vec3(cmds[2].model[0])), 78, 1e-3);
  EXPECT_EQ(cmds[1].color, Color(1, 0.5f, 0, 1));

  const auto runs = CanvasRuns(cmds);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(runs[1].meshes);
  EXPECT_EQ(MeshRunDraws(painter, runs[1]), 2) << "capsules together, the sphere";
  RenderFrame frame;
  frame.canvas = &painter;
  EXPECT_EQ(PlannedDrawCalls(frame), 1 + 2 + 1);
}

TEST_F(CanvasModelTest, NothingBesideTheCanvasIsTappedOrDrawn) {
  // A panel parked beside the canvas (a shop set not on show) with a button on it.
  Image* parked = AddImage("Parked", {800, 0, 0}, canvasObj);  // canvas x 1040..1640
  parked->size = {600, 600};
  auto* b = parked->gameObject().AddComponent<Button>();
  EXPECT_EQ(canvas->HitTest({1500, 960}), nullptr) << "beside the canvas: a wide window's side bar";
  EXPECT_EQ(canvas->HitTest({1060, 960}), b) << "the part inside the canvas is still a control";
  CanvasPainter painter;
  canvas->Paint(painter);
  ASSERT_EQ(painter.commands().size(), 1u);
  ASSERT_TRUE(painter.commands()[0].clip.has_value());
  EXPECT_FLOAT_EQ(painter.commands()[0].clip->width, 1080);
  EXPECT_FLOAT_EQ(painter.commands()[0].clip->height, 1920);
}

}  // namespace
