#pragma once
#include <cstdint>

namespace fr {

/// Generational handle to an engine object: the index of a slot and the generation the slot
/// had when the object took it. A destroyed object's slot moves to the next generation, so old
/// handles read as null.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never live
  bool operator==(const ObjectHandle&) const = default;
};

/// Base of game objects and components: owns a handle slot for its lifetime. Not copyable.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle Handle() const { return handle_; }
  /// The live object behind `h`, or null once it is destroyed.
  static Object* Resolve(ObjectHandle h);
  /// Number of live engine objects (game objects and components).
  static int LiveCount();

 private:
  ObjectHandle handle_;
};

}  // namespace fr
