/*
 * Shares one slot table among live objects, reusing the most recently freed slot first.
 */
#include "platform/core/Object.h"

namespace fr {

Object::Object() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.push_back(detail::HandleSlot{});
  }
  slots_[index].object = this;
  handle_ = {index, slots_[index].generation};
  ++live_;
}

Object::~Object() {
  detail::HandleSlot& s = slots_[handle_.index];
  s.object = nullptr;
  // Generation 0 marks a null handle, so a counter that wraps restarts at 1.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(handle_.index);
  --live_;
}

int Object::LiveCount() { return live_; }

}  // namespace fr
