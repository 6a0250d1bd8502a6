#pragma once
#include <stdexcept>
#include <string>

namespace fr {

/// A content file that cannot be used: names the file, the object path and the field, so the
/// one error line says exactly what to fix. Thrown by loaders, caught at the load boundary.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string objectPath, std::string field, std::string problem);
  const std::string& file() const { return file_; }
  const std::string& objectPath() const { return objectPath_; }
  const std::string& field() const { return field_; }
  const std::string& problem() const { return problem_; }
  /// A fault of a file that other content depends on (physics.json and its layer names), told
  /// once by itself: readers pass it up as it is, not wrapped in the path of what they read.
  bool sharedCause() const { return sharedCause_; }
  ContentError& MarkSharedCause() {
    sharedCause_ = true;
    return *this;
  }

 private:
  std::string file_, objectPath_, field_, problem_;
  bool sharedCause_ = false;
};

}  // namespace fr
