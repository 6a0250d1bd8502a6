#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace fr {

/// The content folders the program may read, in the order it looks: `--content-dir` when given
/// (then only that one), else the installed folder beside the program (`../share/flockrun` from
/// the folder of the running executable), then the source tree's `content/` it was built from.
std::vector<std::filesystem::path> ContentCandidates(const std::string& contentDirOption,
                                                     const std::filesystem::path& programDir);

/// Points the content loaders (scenes, resources, sounds, animation) at the first candidate
/// that holds a build.json and logs "content: <folder>". False, with the folders looked in
/// named in `error`, when none does.
bool UseContentFolder(const std::string& contentDirOption, std::string* error);

/// The folder of the running executable (/proc/self/exe); empty when it cannot be told.
std::filesystem::path ProgramDir();

}  // namespace fr
