// An open-addressed table from a pair of 64-bit keys to a small value, for the physics
// step's bookkeeping that is rebuilt every step (the touching pairs, the trigger overlaps of
// the last step). Emptying it costs nothing: each slot carries the round it was filled in,
// and a new round makes every slot free. It grows by doubling and never shrinks, so a step
// like the last allocates nothing.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace fr {

template <class Value>
class PairTable {
 public:
  void Clear() {
    size_ = 0;
    if (++round_ != 0) return;
    for (Slot& s : slots_) s.round = 0;  // the round counter wrapped: free every slot by hand
    round_ = 1;
  }

  size_t size() const { return size_; }

  Value* Find(uint64_t a, uint64_t b) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(a, b);; i = (i + 1) & Mask()) {
      Slot& s = slots_[i];
      if (s.round != round_) return nullptr;
      if (s.a == a && s.b == b) return &s.value;
    }
  }
  const Value* Find(uint64_t a, uint64_t b) const { return const_cast<PairTable*>(this)->Find(a, b); }
  bool Contains(uint64_t a, uint64_t b) const { return Find(a, b) != nullptr; }

  /// The value under (a, b) and true when it was put there now, or the value already there
  /// and false.
  std::pair<Value*, bool> Emplace(uint64_t a, uint64_t b, const Value& value) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    for (size_t i = Home(a, b);; i = (i + 1) & Mask()) {
      Slot& s = slots_[i];
      if (s.round != round_) {
        s = Slot{a, b, round_, value};
        ++size_;
        return {&s.value, true};
      }
      if (s.a == a && s.b == b) return {&s.value, false};
    }
  }

  void swap(PairTable& other) {
    slots_.swap(other.slots_);
    std::swap(round_, other.round_);
    std::swap(size_, other.size_);
  }

 private:
  struct Slot {
    uint64_t a = 0, b = 0;
    uint32_t round = 0;
    Value value{};
  };

  size_t Mask() const { return slots_.size() - 1; }
  size_t Home(uint64_t a, uint64_t b) const {
    uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return size_t(h) & Mask();
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 64 : old.size() * 2);
    const uint32_t live = round_;
    round_ = 1;
    size_ = 0;
    for (const Slot& s : old)
      if (s.round == live) Emplace(s.a, s.b, s.value);
  }

  std::vector<Slot> slots_;
  uint32_t round_ = 1;
  size_t size_ = 0;
};

}  // namespace fr
