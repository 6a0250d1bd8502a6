#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

namespace fr {

/// Content loaded by path: `Resources::Load("New levels/Level_7")` reads
/// content/resources/New levels/Level_7.json once and keeps the object tree as a template,
/// detached from the scene; Engine::Instantiate copies it into play. Templates live as long as
/// the engine.
class Resources {
 public:
  /// The template at `path`, or null (with one error line in the log) when it does not load.
  static GameObject* Load(std::string_view path);
  /// The template at `path`; throws ContentError when it does not load.
  static GameObject& LoadOrThrow(std::string_view path);
  /// True when content/resources/<path>.json exists.
  static bool Exists(std::string_view path);
  /// Drops every cached template (content edited on disk, tests).
  static void Clear();
  /// Drops the template at `path` (and the templates only it loaded stay cached): for content
  /// instantiated once and then not needed, such as a level's course, so a long session keeps
  /// the templates of one level, not of every level played. A later Load reads it again.
  /// Nothing may hold a reference into the released template.
  static void Release(std::string_view path);
  /// True when the running engine holds the template at `path`.
  static bool IsCached(std::string_view path);
};

}  // namespace fr
