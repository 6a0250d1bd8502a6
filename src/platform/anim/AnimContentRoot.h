#pragma once
#include <string>
#include <string_view>

namespace fr {

/// Where animation content is read from: `<root>/anim/...`. The root defaults to the game's
/// content folder (the build's FLOCK_CONTENT_DIR); tests point it at a folder of their own.
class AnimContentRoot {
 public:
  /// The content folder, e.g. "/work/main/content".
  static const std::string& ContentRoot();
  /// Moves the content folder (tests, tools). Loaded controllers and clips stay cached by file.
  static void SetContentRoot(std::string path);
  /// `<root>/anim/<name><suffix>`, e.g. ("Runner", ".controller.json").
  static std::string AnimFile(std::string_view name, std::string_view suffix);
  /// True for a usable content name: non-empty parts separated by '/', no "." or "..", no
  /// backslash, no control characters, not absolute.
  static bool IsValidName(std::string_view name);
};

}  // namespace fr
