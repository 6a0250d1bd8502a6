#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

/// Builds detached object trees from the JSON of scenes and prefabs.
///
/// An object is
///   {"name": "Finish", "tag": "Untagged", "layer": 0, "active": true,
///    "transform": {"position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z]},
///    "components": [{"type": "BoxCollider", "enabled": true, "isTrigger": true, ...}],
///    "children": [ ... ]}
/// or a copy of a prefab with overrides: {"prefab": "Course/Bomb", "name": ..., "transform": ...,
/// "components": [{"type": "Bomb", <fields to change on the prefab's component of that type>}],
/// "children": [<added children>]}.
/// References name objects by slash path from a top object of the same file ("Level/Finish"),
/// optionally a component type: {"path": "Level/Finish", "component": "EndFlag"}, or a resource:
/// {"resource": "Course/Bomb"}. Any fault throws one ContentError naming file, object path and
/// field; the half-built tree is dropped with the exception, so nothing of it runs.
/// Objects nest at most kMaxDepth deep (a top object is depth 1; a prefab copy counts with the
/// prefab's own children): the engine walks trees recursively, so deeper content is refused
/// here rather than overflowing the stack later.
class ObjectReader {
 public:
  static constexpr int kMaxDepth = 64;

  /// How far an object of the file may lie from the file's origin, and how much its parents'
  /// scales may enlarge it, all scales and offsets along its path taken together: each number
  /// may be within bounds and their product still not (a course scaled by 1e6 holding a platform
  /// at 1e6 puts it at 1e12, where Bullet's broadphase corrupts its tree).
  struct Placement {
    float scale = 1;  ///< the largest factor the path's scales multiply to
    float reach = 0;  ///< the farthest the object's origin can lie from the file's origin
  };

  explicit ObjectReader(std::string file) : file_(std::move(file)) {}

  /// Reads the top objects of a file (a scene's roots, or a prefab's single root) and resolves
  /// every reference among them.
  std::vector<std::unique_ptr<GameObject>> ReadAll(const nlohmann::json& objects);
  std::unique_ptr<GameObject> ReadOne(const nlohmann::json& object);

 private:
  std::unique_ptr<GameObject> ReadObject(const nlohmann::json& j, const std::string& parentPath, int depth,
                                         Placement parent);
  void ReadComponentFields(Component& c, const TypeInfo& info, const nlohmann::json& j, const std::string& path,
                           const std::string& fieldPrefix);
  void ApplyObjectKeys(GameObject& o, const nlohmann::json& j, const std::string& path, bool isPrefabCopy);
  void Resolve(const std::vector<std::unique_ptr<GameObject>>& tops);

  std::string file_;
  std::vector<PendingRef> pending_;
};

}  // namespace fr
