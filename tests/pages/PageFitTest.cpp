// Every page of the game's scenes and interface prefabs fits the 1080 x 1920 canvas when shown:
// no picture or text lies outside it, and no text runs over the sides of the panel or control
// it stands on. Pages are checked at their resting layout with every object switched on, as the
// content places them before any entrance moves them; texts the pages write at run time are
// not seen here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/ContentPaths.h"
#include "platform/content/ObjectReader.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/RegisterGameTypes.h"

namespace fr {
namespace {

namespace fs = std::filesystem;
constexpr float kSlack = 1;         // canvas pixels of rounding
constexpr float kPanelWidth = 300;  // pictures this wide are panels and controls that hold their text

struct Box {
  float left, bottom, right, top;
};

bool Inside(const Box& b) {
  return b.left >= -kSlack && b.bottom >= -kSlack && b.right <= Canvas::kWidth + kSlack &&
         b.top <= Canvas::kHeight + kSlack;
}
std::string Describe(const Box& b) {
  return "[" + std::to_string(int(b.left)) + ", " + std::to_string(int(b.bottom)) + "] .. [" +
         std::to_string(int(b.right)) + ", " + std::to_string(int(b.top)) + "]";
}

Vec2 ScaleBelow(const GameObject& o, const GameObject& canvas) {
  Vec2 s(1, 1);
  for (const GameObject* p = &o; p && p != &canvas; p = p->parent()) s *= Vec2(p->transform().localScale);
  return s;
}

/// The files that hold pages: the scenes of the build list and the interface prefabs.
std::vector<fs::path> PageFiles() {
  std::vector<fs::path> files;
  for (const std::string& scene : SceneManager::BuildList()) files.push_back(ContentPaths::Scene(scene));
  for (const auto& e : fs::directory_iterator(ContentPaths::Root() / "resources" / "UI"))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::unique_ptr<GameObject>> Read(const fs::path& file) {
  std::ifstream in(file);
  const nlohmann::json j = nlohmann::json::parse(in);
  ObjectReader reader(file.string());
  if (j.contains("objects")) return reader.ReadAll(j["objects"]);
  std::vector<std::unique_ptr<GameObject>> one;
  one.push_back(reader.ReadOne(j));
  return one;
}

void ForEachObject(const GameObject& o, const std::function<void(const GameObject&)>& fn) {
  fn(o);
  for (const auto& c : o.children()) ForEachObject(*c, fn);
}

/// Every problem of one canvas's pictures and texts, one line each.
std::vector<std::string> Misfits(const Canvas& canvas) {
  std::vector<std::string> out;
  const GameObject& root = canvas.gameObject();
  ForEachObject(root, [&](const GameObject& o) {
    if (o.GetComponent<MeshRenderer>()) return;               // models standing on a page
    if (o.GetComponentInParent<Canvas>() != &canvas) return;  // a canvas of its own inside this one
    const Vec2 c = canvas.CentreOf(o);
    const Vec2 s = ScaleBelow(o, root);
    if (s.x == 0 || s.y == 0) return;
    if (const Image* img = o.GetComponent<Image>()) {
      const Vec2 half = img->size * s * 0.5f;
      const Box b{c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
      if (!Inside(b)) out.push_back(o.Path() + ": picture at " + Describe(b));
    }
    if (const Text* t = o.GetComponent<Text>(); t && !t->text.empty()) {
      const TextFit& fitted = t->Fitted();  // as the canvas draws it: shrunk or wrapped to its box
      const Vec2 ink = CanvasPainter::MeasureText(fitted.text, fitted.fontSize * s.y, t->bold);
      const Box b{c.x - ink.x / 2, c.y - ink.y / 2, c.x + ink.x / 2, c.y + ink.y / 2};
      if (!Inside(b)) out.push_back(o.Path() + ": text \"" + t->text + "\" at " + Describe(b));
      // Text on a panel or a control stays on it, side to side (a label beside a small icon,
      // such as a coin count, may stand off it).
      const GameObject* parent = o.parent();
      const Image* panel = parent ? parent->GetComponent<Image>() : nullptr;
      if (panel && panel->size.x >= kPanelWidth) {
        const float half = panel->size.x * ScaleBelow(*parent, root).x / 2;
        const float px = canvas.CentreOf(*parent).x;
        if (b.left < px - half - kSlack || b.right > px + half + kSlack)
          out.push_back(o.Path() + ": text \"" + t->text + "\" " + std::to_string(int(ink.x)) +
                        " wide runs over the sides of its " + std::to_string(int(2 * half)) + " wide panel");
        // Its box too, so whatever the game writes there at run time is fitted inside the panel.
        const float box = t->size.x * s.x / 2;
        if (t->fit && (c.x - box < px - half - kSlack || c.x + box > px + half + kSlack))
          out.push_back(o.Path() + ": the box of text \"" + t->text + "\", " + std::to_string(int(2 * box)) +
                        " wide, runs over the sides of its " + std::to_string(int(2 * half)) + " wide panel");
      }
    }
  });
  return out;
}

TEST(PageFit, EveryPageFitsTheCanvasAndEveryTextItsPanel) {
  RegisterGameTypes();
  Engine engine;
  int canvases = 0;
  for (const fs::path& file : PageFiles()) {
    SCOPED_TRACE(file.filename().string());
    std::vector<std::unique_ptr<GameObject>> roots;
    ASSERT_NO_THROW(roots = Read(file));
    for (const auto& r : roots)
      ForEachObject(*r, [&](const GameObject& o) {
        // A canvas inside another (a prompt placed on a page) is a canvas of its own.
        if (const Canvas* canvas = o.GetComponent<Canvas>()) {
          ++canvases;
          for (const std::string& m : Misfits(*canvas)) ADD_FAILURE() << m;
        }
      });
  }
  EXPECT_GT(canvases, 5) << "the scenes and prefabs hold the game's page canvases";
}

}  // namespace
}  // namespace fr
