// Every game component type and every course piece is placed where the player meets it: in a
// scene of the build list, or in content those scenes and the game's code reach (the level
// files the level controller loads by number, and every prefab and resource those reach in
// turn). A piece made and placed nowhere fails here by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"

namespace fs = std::filesystem;
using namespace fr;

namespace {

/// Pieces that exist for the tests or the tools only, or that other work places, each with its
/// reason. An entry that becomes placed fails the test too, so the list stays true.
const std::map<std::string, std::string> kAllowedUnplaced = {
    // For the tests and the tools.
    {"DebugScript", "a developer's readout of a runner's parts, added by hand while tuning a course"},
    {"Runner", "the base of the crowd runner, the rival and the giant; content places those three"},
    {"Course/TutorialPanels", "the lesson panels the tutorial test course copies; the levels build their own"},
    // Pieces the game carries but no page of it opens.
    {"Watchvideoupgradescript",
     "the watch-a-video upgrade popup: its video pays nothing and the ad manager's upgrade check goes on at once, "
     "so no control opens it (placing it would ask a player to watch a video for nothing)"},
    {"playmenu", "a bare second start page; the menu scene's start page already offers play and the privacy policy"},
};
/// What the game's code loads by path: the level controller's "New levels/Level_<n>".
std::vector<std::string> CodeLoadedResources() {
  std::vector<std::string> out;
  for (int n = 1; n <= StaticVariables::TotalLevels; ++n) out.push_back("New levels/Level_" + std::to_string(n));
  return out;
}

/// Walks content files from the build list's scenes and the code-loaded resources, following
/// prefab copies ("prefab": path) and resource references ({"resource": path}).
struct Reach {
  std::set<std::string> types;      // component types placed
  std::set<std::string> resources;  // resources reached

  void Walk() {
    std::deque<fs::path> files;
    for (const std::string& scene : SceneManager::BuildList()) files.push_back(ContentPaths::Scene(scene));
    auto reachResource = [&](const std::string& path) {
      if (resources.insert(path).second) files.push_back(ContentPaths::Resource(path));
    };
    for (const std::string& r : CodeLoadedResources()) reachResource(r);
    while (!files.empty()) {
      const fs::path file = files.front();
      files.pop_front();
      ASSERT_TRUE(fs::exists(file)) << file;
      const auto j = nlohmann::json::parse(ContentPaths::ReadText(file), nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << file;
      Visit(j, reachResource);
    }
  }

  template <class F>
  void Visit(const nlohmann::json& j, F& reachResource) {
    if (j.is_object()) {
      if (auto p = j.find("prefab"); p != j.end() && p->is_string()) reachResource(p->get<std::string>());
      if (auto r = j.find("resource"); r != j.end() && r->is_string() && j.size() == 1)
        reachResource(r->get<std::string>());
      if (auto c = j.find("components"); c != j.end() && c->is_array())
        for (const auto& comp : *c)
          if (comp.is_object() && comp.contains("type") && comp["type"].is_string())
            types.insert(comp["type"].get<std::string>());
    }
    if (j.is_structured())
      for (const auto& v : j) Visit(v, reachResource);
  }
};

/// The component types the game registers beyond the engine layer's own.
std::vector<std::string> GameTypeNames() {
  RegisterPlatformTypes();
  const std::vector<std::string> platform = TypeRegistry::Names();
  RegisterGameTypes();
  std::vector<std::string> game;
  for (const std::string& n : TypeRegistry::Names())
    if (std::find(platform.begin(), platform.end(), n) == platform.end()) game.push_back(n);
  return game;
}

TEST(Placement, EveryGameComponentAndCoursePieceIsPlacedInShippedContent) {
  const std::vector<std::string> gameTypes = GameTypeNames();
  ASSERT_GT(gameTypes.size(), 50u) << "the game's registered types";
  Reach reach;
  reach.Walk();
  if (HasFatalFailure()) return;

  std::vector<std::string> unplaced, stale;
  auto judge = [&](const std::string& name, bool placed) {
    const bool allowed = kAllowedUnplaced.count(name) > 0;
    if (!placed && !allowed) unplaced.push_back(name);
    if (placed && allowed) stale.push_back(name);
  };
  for (const std::string& t : gameTypes) judge(t, reach.types.count(t) > 0);
  int pieces = 0;
  for (const auto& e : fs::directory_iterator(ContentPaths::Resource("Course/Platform").parent_path())) {
    const std::string name = "Course/" + e.path().stem().string();
    judge(name, reach.resources.count(name) > 0);
    ++pieces;
  }
  EXPECT_GT(pieces, 20);
  for (const auto& [name, reason] : kAllowedUnplaced) {
    const bool known = name.rfind("Course/", 0) == 0
                           ? fs::exists(ContentPaths::Resource(name))
                           : std::find(gameTypes.begin(), gameTypes.end(), name) != gameTypes.end();
    EXPECT_TRUE(known) << "the allowed entry '" << name << "' names no game type or course piece";
  }

  std::string list;
  for (const std::string& n : unplaced) list += "\n  " + n;
  EXPECT_TRUE(unplaced.empty()) << unplaced.size() << " pieces placed in no shipped scene, prefab or level:" << list;
  std::string placedNow;
  for (const std::string& n : stale) placedNow += "\n  " + n;
  EXPECT_TRUE(stale.empty()) << "placed now, so drop from the allowed list:" << placedNow;
}

}  // namespace
