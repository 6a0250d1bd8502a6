/*
 * Converts between Key values and script names through one table, so both directions agree.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace fr {
namespace {
// Must stay in the order of enum Key: KeyName indexes by the enum's value and KeyFromName casts
// the index back, so "a" at 5 is Key::A.
constexpr std::array<std::string_view, kKeyCount> kNames{"escape", "left", "right", "up",     "down",
                                                         "a",      "d",    "space", "return", "pause"};
}  // namespace

std::string_view KeyName(Key key) {
  const int i = int(key);
  return i >= 0 && i < kKeyCount ? kNames[size_t(i)] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "back") return Key::Escape;
  if (lower == "enter") return Key::Return;
  for (int i = 0; i < kKeyCount; ++i)
    if (kNames[size_t(i)] == lower) return Key(i);
  return std::nullopt;
}

}  // namespace fr
