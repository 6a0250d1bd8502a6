#pragma once
#include <cstdint>
#include <vector>

namespace fr {

/// Generational handle to an engine object: the index of a slot and the generation the slot
/// had when the object took it. A destroyed object's slot moves to the next generation, so old
/// handles read as null.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never live
  bool operator==(const ObjectHandle&) const = default;
};

class Object;

namespace detail {
/// One slot of the handle table.
struct HandleSlot {
  Object* object = nullptr;
  uint32_t generation = 1;  // a handle of generation 0 never matches
};
}  // namespace detail

/// Base of game objects and components: owns a handle slot for its lifetime. Not copyable.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle Handle() const { return handle_; }
  /// The live object behind `h`, or null once it is destroyed.
  static Object* Resolve(ObjectHandle h) {
    if (h.index >= slots_.size()) return nullptr;
    const detail::HandleSlot& s = slots_[h.index];
    return s.generation == h.generation ? s.object : nullptr;
  }
  /// Number of live engine objects (game objects and components).
  static int LiveCount();

 private:
  static inline std::vector<detail::HandleSlot> slots_{detail::HandleSlot{}};  // slot 0 is never used
  static inline std::vector<uint32_t> free_;
  static inline int live_ = 0;
  ObjectHandle handle_;
};

}  // namespace fr
