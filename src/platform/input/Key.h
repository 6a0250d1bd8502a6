#pragma once
#include <optional>
#include <string_view>

namespace fr {

/// The keys the game reads: the back key (Escape on desktop, the Android back button), the
/// arrows (the swipe recogniser's debug keys, the keyboard steering axis), A/D (steering),
/// Space, Return (presses the focused control) and Pause (a gamepad's Start, the keyboard's P).
enum class Key { Escape, LeftArrow, RightArrow, UpArrow, DownArrow, A, D, Space, Return, Pause };

inline constexpr int kKeyCount = int(Key::Pause) + 1;

/// The key's name as written in input scripts ("escape", "left", "a", ...).
std::string_view KeyName(Key key);
/// Reads a key name from an input script, case-insensitively; "back" is Escape and "enter" is
/// Return. Empty when the name is not a key the game knows.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace fr
