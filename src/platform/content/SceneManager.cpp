/*
 * Loads scenes by building the new roots completely before touching the running ones. Deferred,
 * asynchronous and immediate loads all go through BuildScene, which may throw, and then
 * PutInPlace, which swaps the scenes and tells the listeners. The active scene, build list,
 * listeners and last load error sit in one static state for the whole process; it does not go away
 * with an engine, so Reset and ClearListeners are there to empty it.
 */
#include "platform/content/SceneManager.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentPaths.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fr {
namespace {
struct SceneState {
  std::vector<std::string> build;
  bool buildRead = false;
  std::string active;
  int activeIndex = -1;
  std::vector<std::function<void(const std::string&)>> listeners;
  std::string loadError;  // the last deferred or asynchronous load that failed
};
SceneState& State() {
  static SceneState s;
  return s;
}

// Text made only of digits is a build position, other text a scene name, "-1" included: "2" gives
// the third name of the build list. A scene whose name is all digits can thus not be asked for by
// name here.
std::string Resolve(std::string_view nameOrIndex) {
  if (!nameOrIndex.empty() && nameOrIndex.find_first_not_of("0123456789") == std::string_view::npos) {
    const int index = std::stoi(std::string(nameOrIndex));
    const std::string name = SceneManager::NameOf(index);
    if (name.empty())
      throw ContentError("content/build.json", "", "scenes", "no scene at build position " + std::string(nameOrIndex));
    return name;
  }
  return std::string(nameOrIndex);
}

/// Reads and builds a scene file into detached roots; throws on any fault.
std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& name) {
  const auto file = ContentPaths::Scene(name);
  const std::string display = ContentPaths::Display(file);
  const std::string text = ContentPaths::ReadText(file);
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) throw ContentError(display, "", "", "not valid JSON");
  if (!j.is_object() || !j.contains("objects"))
    throw ContentError(display, "", "objects", "a scene needs an \"objects\" array");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "objects" && it.key() != "name") throw ContentError(display, "", it.key(), "unknown scene key");
  ObjectReader reader(display);
  return reader.ReadAll(j["objects"]);
}

void PutInPlace(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots) {
  Engine& e = Engine::Get();
  e.DestroyNonPersistent();
  SceneState& s = State();
  // The active name and index are set before the roots are adopted, so code run by Adopt sees the
  // new scene as active. The index is -1 for a scene outside the build list.
  s.active = name;
  s.activeIndex = SceneManager::IndexOf(name);
  Log::Info("scene: loaded '" + name + "'");
  for (auto& r : roots) e.Adopt(std::move(r));
  // A listener may add or clear listeners while it runs; going over a copy keeps the loop valid,
  // and the change counts from the next load.
  auto listeners = s.listeners;
  for (auto& fn : listeners) fn(name);
}

void LoadDeferred(std::string name) {
  Engine::Get().AtFrameEnd([name] {
    try {
      // BuildScene runs as an argument, before PutInPlace is entered, so a content error in it
      // leaves the old scene in place.
      PutInPlace(name, BuildScene(name));
    } catch (const ContentError& e) {
      State().loadError = std::string("scene: '") + name + "' does not load: " + e.what();
      Log::Error(State().loadError);
    }
  });
}
}  // namespace

const std::vector<std::string>& SceneManager::BuildList() {
  SceneState& s = State();
  if (!s.buildRead) {
    const auto file = ContentPaths::Root() / "build.json";
    const std::string display = ContentPaths::Display(file);
    nlohmann::json j = nlohmann::json::parse(ContentPaths::ReadText(file), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
      throw ContentError(display, "", "scenes", "expected {\"scenes\": [names...]}");
    // An earlier attempt may have thrown halfway and left names behind; buildRead is set only
    // after the last name is read.
    s.build.clear();
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
      if (!j["scenes"][i].is_string())
        throw ContentError(display, "", "scenes[" + std::to_string(i) + "]", "expected a scene name");
      s.build.push_back(j["scenes"][i].get<std::string>());
    }
    s.buildRead = true;
  }
  return s.build;
}

int SceneManager::SceneCountInBuildSettings() { return int(BuildList().size()); }

std::string SceneManager::NameOf(int index) {
  const auto& b = BuildList();
  return index >= 0 && index < int(b.size()) ? b[size_t(index)] : std::string();
}

int SceneManager::IndexOf(std::string_view name) {
  const auto& b = BuildList();
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i] == name) return int(i);
  return -1;
}

void SceneManager::LoadScene(std::string_view name) { LoadDeferred(std::string(name)); }

void SceneManager::LoadScene(int buildIndex) {
  const std::string name = NameOf(buildIndex);
  if (name.empty()) {
    Log::Error("scene: no scene at build position " + std::to_string(buildIndex));
    return;
  }
  LoadDeferred(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const std::string name = NameOf(buildIndex);
  if (name.empty()) {
    auto op = std::make_shared<AsyncOperation>();
    // The operation comes back already finished, so a caller polling isDone does not wait forever;
    // success must be told by `failed`.
    op->failed = op->isDone = true;
    op->error = "no scene at build position " + std::to_string(buildIndex);
    Log::Error("scene: " + op->error);
    return op;
  }
  return LoadSceneAsync(name);
}

namespace {
/// One frame-end step of an asynchronous load; queues itself again until the swap is done.
struct AsyncLoadStep {
  std::shared_ptr<AsyncOperation> op;
  std::string name;
  // Null until the scene is built. Held by shared_ptr because a vector of unique_ptr cannot be
  // copied, while the step is queued again from *this; copies share the roots and `op`.
  std::shared_ptr<std::vector<std::unique_ptr<GameObject>>> roots;

  void operator()() {
    Engine& e = Engine::Get();
    if (!roots) {
      try {
        roots = std::make_shared<std::vector<std::unique_ptr<GameObject>>>(BuildScene(name));
      } catch (const ContentError& ex) {
        op->failed = op->isDone = true;
        op->error = ex.what();
        State().loadError = std::string("scene: '") + name + "' does not load: " + ex.what();
        Log::Error(State().loadError);
        return;
      }
      op->progress = 0.9f;
      e.AtFrameEnd(*this);
      return;
    }
    if (!op->allowSceneActivation) {
      // The built roots stay detached and the old scene runs on until activation is allowed; there
      // is no time limit.
      e.AtFrameEnd(*this);
      return;
    }
    PutInPlace(name, std::move(*roots));
    // Set after the swap, so listeners called by PutInPlace still see isDone false and progress
    // 0.9.
    op->progress = 1.0f;
    op->isDone = true;
  }
};
}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  Engine::Get().AtFrameEnd(AsyncLoadStep{op, std::string(name), nullptr});
  return op;
}

void SceneManager::LoadSceneNow(std::string_view nameOrIndex) {
  const std::string name = Resolve(nameOrIndex);
  // Content errors go to the caller here; they are neither logged nor kept for TakeLoadError.
  PutInPlace(name, BuildScene(name));
}

const std::string& SceneManager::ActiveSceneName() { return State().active; }
int SceneManager::ActiveSceneIndex() { return State().activeIndex; }
void SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
  State().listeners.push_back(std::move(fn));
}
void SceneManager::ClearListeners() { State().listeners.clear(); }
std::string SceneManager::TakeLoadError() {
  std::string error;
  error.swap(State().loadError);
  return error;
}

// Listeners and the scene's objects stay; the build list is read again on next use.
void SceneManager::Reset() {
  SceneState& s = State();
  s.loadError.clear();
  s.active.clear();
  s.activeIndex = -1;
  s.buildRead = false;
  s.build.clear();
}

}  // namespace fr
