/*
 * Builds a content error's one-line message when the error is made and keeps its four parts for
 * callers to read one by one.
 */
#include "platform/core/ContentError.h"

namespace fr {
namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& field,
                    const std::string& problem) {
  std::string s = file.empty() ? std::string("<content>") : file;
  s += ": object '" + (path.empty() ? std::string("/") : path) + "'";
  if (!field.empty()) s += ", field '" + field + "'";
  s += ": " + problem;
  return s;
}
}  // namespace

// The base class is initialised before the members, so Compose reads the strings before the moves
// empty them.
ContentError::ContentError(std::string file, std::string objectPath, std::string field, std::string problem)
    : std::runtime_error(Compose(file, objectPath, field, problem)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

}  // namespace fr
