#pragma once
#include <string>
#include <string_view>

namespace fr {

/// Where animation content is read from: `<root>/anim/...`. The root is the game's content
/// folder (ContentPaths::Root(), which `--content-dir` moves); tests may point it at a folder of
/// their own.
class AnimContentRoot {
 public:
  /// The content folder, e.g. "/work/main/content".
  static const std::string& ContentRoot();
  /// Reads animations from `path` instead of the content folder (tests); "" or the content folder
  /// itself: follow the content folder again. Loaded controllers and clips stay cached by file.
  static void SetContentRoot(std::string path);
  /// `<root>/anim/<name><suffix>`, e.g. ("Runner", ".controller.json").
  static std::string AnimFile(std::string_view name, std::string_view suffix);
  /// True for a usable content name: non-empty parts separated by '/', no "." or "..", no
  /// backslash, no control characters, not absolute.
  static bool IsValidName(std::string_view name);
};

}  // namespace fr
