// How the window's mouse, fingers and keys become the game's pointers and keys.
#include <gtest/gtest.h>

#include "platform/input/InputInjector.h"
#include "platform/render/WindowInputMapper.h"

using namespace fr;
using Kind = InputEvent::Kind;

namespace {

struct Seen {
  Kind kind;
  int pointer;
};

std::vector<Seen> Events(const InputInjector& in) {
  std::vector<Seen> out;
  for (const InputEvent& e : in.pending()) out.push_back({e.kind, e.pointer});
  return out;
}

void ExpectEvents(const InputInjector& in, std::initializer_list<Seen> want) {
  const auto got = Events(in);
  ASSERT_EQ(got.size(), want.size());
  size_t i = 0;
  for (const Seen& w : want) {
    EXPECT_EQ(int(got[i].kind), int(w.kind)) << "event " << i;
    EXPECT_EQ(got[i].pointer, w.pointer) << "event " << i;
    ++i;
  }
}

TEST(WindowInputMapperTest, TheMouseIsPointerZeroAndFingersTakeTheLowestFreeId) {
  WindowInputMapper m;
  InputInjector in;
  m.MouseMove({10, 10}, in);  // hovering moves pointer 0
  m.MouseDown({10, 10}, in);
  m.FingerDown(1001, {100, 100}, in);  // the mouse holds 0: the finger is 1
  m.FingerDown(1002, {200, 200}, in);  // 2
  m.FingerMove(1001, {110, 100}, in);
  m.FingerUp(1001, {110, 100}, in);    // frees 1
  m.FingerDown(1003, {300, 300}, in);  // takes 1 again
  m.MouseUp({12, 10}, in);
  m.FingerDown(1004, {400, 400}, in);  // 0 is free now
  m.MouseDown({5, 5}, in);             // a finger holds 0: the mouse waits
  m.MouseMove({6, 6}, in);             // and does not drag the finger's pointer
  ExpectEvents(in, {{Kind::PointerMove, 0},
                    {Kind::PointerDown, 0},
                    {Kind::PointerDown, 1},
                    {Kind::PointerDown, 2},
                    {Kind::PointerMove, 1},
                    {Kind::PointerUp, 1},
                    {Kind::PointerDown, 1},
                    {Kind::PointerUp, 0},
                    {Kind::PointerDown, 0}});
  EXPECT_FLOAT_EQ(in.pending()[7].position.x, 12);
}

TEST(WindowInputMapperTest, LosingFocusLetsGoOfEverythingHeld) {
  WindowInputMapper m;
  InputInjector in;
  m.MouseDown({1, 1}, in);
  m.FingerDown(7, {2, 2}, in);
  m.KeyDown(Key::A, in);
  m.KeyDown(Key::A, in);  // a second press while held is not passed on
  m.KeyDown(Key::Escape, in);
  m.KeyUp(Key::Escape, in);
  m.LetGo(in);
  m.MouseUp({1, 1}, in);  // already let go: nothing more
  m.KeyUp(Key::A, in);
  EXPECT_FALSE(m.PointerHeld(0));
  EXPECT_FALSE(m.PointerHeld(1));
  ExpectEvents(in, {{Kind::PointerDown, 0},
                    {Kind::PointerDown, 1},
                    {Kind::KeyDown, 0},
                    {Kind::KeyDown, 0},
                    {Kind::KeyUp, 0},
                    {Kind::PointerCancel, 0},
                    {Kind::PointerCancel, 1},
                    {Kind::KeyUp, 0}});
  EXPECT_EQ(in.pending()[2].key, Key::A);
  EXPECT_EQ(in.pending()[3].key, Key::Escape);
  EXPECT_EQ(in.pending()[7].key, Key::A);
}

}  // namespace
