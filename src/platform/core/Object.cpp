#include "platform/core/Object.h"

#include <vector>

namespace fr {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<uint32_t> free;
  int live = 0;
};
HandleTable& Table() {
  static HandleTable t;
  return t;
}
}  // namespace

Object::Object() {
  HandleTable& t = Table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = uint32_t(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  handle_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  HandleTable& t = Table();
  Slot& s = t.slots[handle_.index];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  t.free.push_back(handle_.index);
  --t.live;
}

Object* Object::Resolve(ObjectHandle h) {
  HandleTable& t = Table();
  if (h.generation == 0 || h.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

int Object::LiveCount() { return Table().live; }

}  // namespace fr
