#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

/// Progress of a scene load spread over frames.
struct AsyncOperation {
  float progress = 0;  ///< 0..1; 0.9 while waiting for activation, 1 when done
  bool isDone = false;
  bool failed = false;
  bool allowSceneActivation = true;  ///< the new scene replaces the old one only while true
  std::string error;                 ///< why it failed, when it did
};

/// The scenes of the game, addressed by name or by build position (content/build.json:
/// {"scenes": ["First", "Menu", "Loading", "InGameFinal"]}). A load builds the whole new scene
/// detached first; only when every object and reference of it is sound does it replace the
/// running one (objects marked persistent stay). A bad scene file leaves the running scene as
/// it was and logs one error naming file, object path and field.
class SceneManager {
 public:
  /// Reads content/build.json; throws ContentError when it is malformed.
  static const std::vector<std::string>& BuildList();
  static int SceneCountInBuildSettings();
  /// Name of the scene at build position `index`, or "" when there is none.
  static std::string NameOf(int index);
  static int IndexOf(std::string_view name);

  /// Loads at the end of this frame (the way game code asks for a scene).
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  /// Loads over the next frames: read, build, then swap when allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  /// Loads at once, outside a frame (hosts and tests). Throws ContentError on a bad scene.
  static void LoadSceneNow(std::string_view nameOrIndex);

  /// Name and build position of the running scene ("" and -1 before the first load).
  static const std::string& ActiveSceneName();
  static int ActiveSceneIndex();
  /// Called after each scene has been put in place, with its name.
  static void AddLoadedListener(std::function<void(const std::string&)> fn);
  static void ClearListeners();
  /// The content error of the last scene load that did not load (a deferred or asynchronous
  /// load is logged and the running scene stays), and forgets it; "" when there was none. Runs
  /// that play the game by themselves stop on it instead of waiting on the old scene.
  static std::string TakeLoadError();
  /// Forgets the running scene's name and the cached build list (tests, engine restarts).
  static void Reset();
};

}  // namespace fr
