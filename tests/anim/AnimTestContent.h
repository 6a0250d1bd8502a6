/*
 * Gives animation tests an on-disk content root that lasts as long as the object does. The
 * constructor makes a uniquely named folder and redirects the shared content root to it, the
 * writers fill it, and the destructor puts the earlier root back before deleting the folder.
 * Clearing the controller cache at both ends keeps one test's controllers from reaching the next.
 */
#pragma once
// A throw-away animation content folder for one test: files written under <tmp>/anim/, the
// animation content root pointed there, and everything cached forgotten on both ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/anim/AnimContentRoot.h"
#include "platform/anim/AnimatorController.h"

namespace fr::test {

class AnimTestContent {
 public:
  AnimTestContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flock-anim-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = pattern;
    previous_ = AnimContentRoot::ContentRoot();
    AnimContentRoot::SetContentRoot(root_.string());
    AnimatorController::ClearCache();
  }
  ~AnimTestContent() {
    AnimContentRoot::SetContentRoot(previous_);
    AnimatorController::ClearCache();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  AnimTestContent(const AnimTestContent&) = delete;
  AnimTestContent& operator=(const AnimTestContent&) = delete;

  /// Writes `<root>/anim/<relative>`.
  void Write(const std::string& relative, const std::string& text) const {
    const auto path = root_ / "anim" / relative;
    // A name may hold folders: clip "test/Swing" lands in anim/clips/test/, which must exist
    // before the stream opens.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void Controller(const std::string& name, const std::string& text) const { Write(name + ".controller.json", text); }
  void Clip(const std::string& name, const std::string& text) const { Write("clips/" + name + ".clip.json", text); }

 private:
  std::filesystem::path root_;
  std::string previous_;
};

}  // namespace fr::test
