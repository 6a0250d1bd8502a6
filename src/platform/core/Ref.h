#pragma once
#include <type_traits>

#include "platform/core/Object.h"

namespace fr {

/// Weak handle to a game object or component. Reads as null once the target is destroyed;
/// this is the only way one object keeps hold of another.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) handle_ = static_cast<const Object*>(target)->Handle();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_ || (!Get() && !o.Get()); }
  bool operator==(const T* p) const { return Get() == p; }
  ObjectHandle Handle() const { return handle_; }
  void Reset() { handle_ = {}; }

 private:
  ObjectHandle handle_;
};

}  // namespace fr
