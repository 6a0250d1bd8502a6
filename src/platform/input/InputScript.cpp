/*
 * Turns script text into a list of timed events, or into the first error found. Load checks and
 * reads a file and hands its text to Parse, which cuts it into lines and tokens. ParseLine builds
 * an event from the tokens and checks it against Held, the record of what earlier lines left down;
 * Track then updates that record for the lines that follow. Helpers report bad input by throwing
 * Failure, which Parse catches, so callers get a result object instead of that exception.
 */
#include "platform/input/InputScript.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fr {

namespace {

// Carries the message without a line number, since the helpers that throw it don't know the line;
// Parse adds that.
struct Failure {
  std::string message;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, and char may be signed, hence the
  // cast.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Format(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  return buf;
}

// The returned views point into the caller's text, which must outlive them. A blank line gives an
// empty vector.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Trailing blanks leave an empty run at the end, which is not a token.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool ToFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  auto [ptr, ec] = std::from_chars(first, last, out);
  // The whole token must be used up, so "1.5s" fails. from_chars also accepts "inf" and "nan";
  // isfinite refuses them, as they would slip through or upset the later range and order checks.
  return ec == std::errc() && ptr == last && std::isfinite(out);
}

/// Reads the tokens after the action, one at a time, with messages naming what was expected.
class Args {
 public:
  Args(const std::vector<std::string_view>& t, std::string action) : tokens_(t), action_(std::move(action)) {}

  bool More() const { return next_ < tokens_.size(); }
  // Call only after More() returned true; unlike Word, it does not check.
  std::string_view Peek() const { return tokens_[next_]; }
  std::string_view Word(const std::string& what) {
    if (!More()) throw Failure{action_ + " needs " + what};
    return tokens_[next_++];
  }
  float Number(const std::string& what) {
    const std::string_view w = Word(what);
    float v = 0;
    if (!ToFloat(w, v)) throw Failure{action_ + ": '" + std::string(w) + "' is not a number (" + what + ")"};
    return v;
  }
  // Called once an action has read all it accepts, so that extra words are an error instead of
  // being silently dropped.
  void End() const {
    if (More()) throw Failure{"unexpected '" + std::string(tokens_[next_]) + "' after the " + action_ + " event"};
  }

 private:
  // A reference, so the token vector must outlive this object.
  const std::vector<std::string_view>& tokens_;
  std::string action_;
  size_t next_ = 2;  // time and action come first
};

/// What earlier lines left held down, for the sequence checks.
struct Held {
  int pointerLine = 0;  // line of the down that is still held, 0 when up
  int swipeLine = 0;
  // Script time in seconds at which the latest swipe ends; read only once swipeLine is set.
  float swipeEnd = -1;
  std::array<int, kKeyCount> keyLines{};  // line of the keydown still held
};

// Also ends the argument list, so nothing may follow the two numbers.
Vec2 Pixel(Args& a) {
  const float x = a.Number("x and y in pixels");
  const float y = a.Number("x and y in pixels");
  if (x < 0 || y < 0) throw Failure{"pixel positions cannot be negative (origin is the bottom-left corner)"};
  a.End();
  return {x, y};
}

Key KeyArg(Args& a) {
  const std::string_view name = a.Word("a key name (escape, left, right, up, down, a, d, space, return)");
  const std::optional<Key> key = KeyFromName(name);
  if (!key)
    throw Failure{"unknown key '" + std::string(name) +
                  "' (known: escape, left, right, up, down, a, d, space, return)"};
  a.End();
  return *key;
}

void CheckNoSwipe(const Held& held, float t, const std::string& what) {
  // The end itself is free: a swipe at 2.0 over 0.5 ends at 2.5, so a down at 2.4 is refused and
  // one at 2.5 passes.
  if (held.swipeLine && t < held.swipeEnd)
    throw Failure{what + " during the swipe of line " + std::to_string(held.swipeLine) + ", which lasts until " +
                  Format(held.swipeEnd)};
}

// Needs at least one token. Arguments are checked before the sequence rules, so a malformed line
// is reported as such first. It leaves held unchanged and e.line unset; Parse and Track see to
// those after success.
InputScriptEvent ParseLine(const std::vector<std::string_view>& tokens, float previousTime, Held& held) {
  InputScriptEvent e;
  if (!ToFloat(tokens[0], e.time))
    throw Failure{"'" + std::string(tokens[0]) + "' is not a time in seconds (a line starts with a time, e.g. 1.50)"};
  if (e.time < 0) throw Failure{"time " + std::string(tokens[0]) + " is negative"};
  // Equal times pass, so several events may share one moment.
  if (e.time < previousTime)
    throw Failure{"time " + Format(e.time) + " is earlier than the line before (" + Format(previousTime) + ")"};
  if (tokens.size() < 2) throw Failure{"missing an action after the time"};
  const std::string action = Lower(tokens[1]);
  Args a(tokens, action);

  if (action == "swipe") {
    e.action = InputScriptEvent::Action::Swipe;
    const std::string dir = Lower(a.Word("a direction (up, down, left, right)"));
    if (dir == "up")
      e.direction = InputScriptEvent::Direction::Up;
    else if (dir == "down")
      e.direction = InputScriptEvent::Direction::Down;
    else if (dir == "left")
      e.direction = InputScriptEvent::Direction::Left;
    else if (dir == "right")
      e.direction = InputScriptEvent::Direction::Right;
    else
      throw Failure{"unknown swipe direction '" + dir + "' (up, down, left, right)"};
    e.duration = InputScript::kSwipeSeconds;
    // The distance is optional, so the next word is peeked at first: "swipe up over 0.3" keeps
    // distance 0, while "swipe up 200 over 0.3" reads both.
    if (a.More() && Lower(a.Peek()) != "over") {
      e.distance = a.Number("a distance in pixels");
      if (e.distance <= 0) throw Failure{"swipe distance must be more than 0 pixels"};
    }
    if (a.More() && Lower(a.Peek()) == "over") {
      // Steps past "over"; the peek proved the word is there, so the empty description is never
      // shown.
      a.Word("");
      e.duration = a.Number("a duration in seconds after 'over'");
      if (e.duration <= 0) throw Failure{"swipe duration must be more than 0 seconds"};
    }
    a.End();
    if (held.pointerLine)
      throw Failure{"swipe while the pointer is held down (pressed on line " + std::to_string(held.pointerLine) + ")"};
    CheckNoSwipe(held, e.time, "swipe");
    return e;
  }
  if (action == "joystick") {
    const std::string_view w = a.Word("a value in -1..1 or 'off'");
    if (Lower(w) == "off") {
      e.action = InputScriptEvent::Action::JoystickOff;
      a.End();
      return e;
    }
    e.action = InputScriptEvent::Action::Joystick;
    // The word was already taken to test for "off", so it is converted here instead of through
    // Number.
    if (!ToFloat(w, e.value))
      throw Failure{"joystick: '" + std::string(w) + "' is not a number (a value in -1..1 or 'off')"};
    if (e.value < -1 || e.value > 1) throw Failure{"joystick value " + std::string(w) + " is outside -1..1"};
    // "joystick 0.5 for 2" gives value 0.5 and duration 2; without "for" the duration stays 0.
    if (a.More()) {
      if (Lower(a.Word("")) != "for") throw Failure{"expected 'for <seconds>' after the joystick value"};
      e.duration = a.Number("a hold time in seconds after 'for'");
      if (e.duration <= 0) throw Failure{"joystick hold time must be more than 0 seconds"};
    }
    a.End();
    return e;
  }
  if (action == "down") {
    e.action = InputScriptEvent::Action::PointerDown;
    e.position = Pixel(a);
    if (held.pointerLine)
      throw Failure{"down while the pointer is already down (since line " + std::to_string(held.pointerLine) + ")"};
    CheckNoSwipe(held, e.time, "down");
    return e;
  }
  if (action == "move") {
    e.action = InputScriptEvent::Action::PointerMove;
    e.position = Pixel(a);
    // No down is required here, so a move with the pointer up is accepted.
    CheckNoSwipe(held, e.time, "move");
    return e;
  }
  if (action == "up") {
    e.action = InputScriptEvent::Action::PointerUp;
    e.position = Pixel(a);
    // No swipe check is needed: a swipe is refused while the pointer is down and a down is refused
    // during a swipe, so a held pointer never overlaps one.
    if (!held.pointerLine) throw Failure{"up without a down before it"};
    return e;
  }
  if (action == "key" || action == "keydown" || action == "keyup") {
    e.action = action == "key"       ? InputScriptEvent::Action::Key
               : action == "keydown" ? InputScriptEvent::Action::KeyDown
                                     : InputScriptEvent::Action::KeyUp;
    e.key = KeyArg(a);
    const int heldOn = held.keyLines[size_t(e.key)];
    const std::string name(KeyName(e.key));
    if (action == "keyup") {
      // A keyup needs an open keydown; key and keydown need there to be none. A plain key is not
      // recorded by Track, so it never counts as held.
      if (!heldOn) throw Failure{"keyup " + name + " without a keydown before it"};
    } else if (heldOn) {
      throw Failure{action + " " + name + " while it is held down (keydown on line " + std::to_string(heldOn) + ")"};
    }
    return e;
  }
  if (action == "tap") {
    e.action = InputScriptEvent::Action::Tap;
    // The path is a single token, so it cannot contain blanks, and it keeps its case, unlike the
    // action word.
    e.control = std::string(a.Word("the object path of a control (e.g. LevelFail/LFPage/Skip)"));
    a.End();
    if (held.pointerLine)
      throw Failure{"tap while the pointer is already down (since line " + std::to_string(held.pointerLine) + ")"};
    CheckNoSwipe(held, e.time, "tap");
    return e;
  }
  throw Failure{"unknown action '" + std::string(tokens[1]) +
                "' (expected swipe, joystick, down, move, up, key, keydown, keyup or tap)"};
}

// Expects e.line to be set already. Script lines count from 1, which leaves 0 free to mean "not
// held".
void Track(const InputScriptEvent& e, Held& held) {
  using A = InputScriptEvent::Action;
  switch (e.action) {
    case A::Swipe:
      held.swipeLine = e.line;
      held.swipeEnd = e.time + e.duration;
      break;
    case A::PointerDown:
      held.pointerLine = e.line;
      break;
    case A::PointerUp:
      held.pointerLine = 0;
      break;
    case A::KeyDown:
      held.keyLines[size_t(e.key)] = e.line;
      break;
    case A::KeyUp:
      held.keyLines[size_t(e.key)] = 0;
      break;
    default:
      break;
  }
}

}  // namespace

InputScriptResult InputScript::Parse(std::string_view text) {
  InputScriptResult result;
  Held held;
  float previousTime = 0;
  int lineNo = 0;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Without a final newline end equals the text size, so start passes it and the loop stops.
    // Empty text makes one pass over an empty line and yields no events and no error.
    start = end + 1;
    ++lineNo;
    // Cuts at the first '#' wherever it stands, even inside a word.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // The '\r' of a Windows line ending counts as a blank and is dropped here.
    const std::vector<std::string_view> tokens = Split(line);
    if (tokens.empty()) continue;
    try {
      InputScriptEvent e = ParseLine(tokens, previousTime, held);
      // Must precede Track, which stores this number as the mark that something is held.
      e.line = lineNo;
      Track(e, held);
      previousTime = e.time;
      result.events.push_back(e);
    } catch (const Failure& f) {
      // A failed parse returns no events, so a caller cannot run half a script.
      result.events.clear();
      result.errorLine = lineNo;
      result.error = "line " + std::to_string(lineNo) + ": " + f.message;
      return result;
    }
  }
  return result;
}

InputScriptResult InputScript::Load(const std::string& path) {
  InputScriptResult refused;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Type and size are checked before the file is opened. Errors about the file itself leave
  // errorLine at 0.
  if (ec || !std::filesystem::exists(status)) {
    refused.error = path + ": cannot open the input script (no such file)";
    return refused;
  }
  if (!std::filesystem::is_regular_file(status)) {
    refused.error = path + ": the input script is not a regular file";
    return refused;
  }
  // Exactly kMaxFileBytes is accepted. If the size cannot be read, this check is skipped and the
  // read goes ahead.
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes) {
    refused.error = path + ": the input script is " + std::to_string(size) + " bytes, more than the " +
                    std::to_string(kMaxFileBytes) + " an input script may have";
    return refused;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    InputScriptResult r;
    r.error = path + ": cannot open the input script";
    return r;
  }
  std::stringstream ss;
  // An empty file sets the stream's fail bit here, but str() still returns empty text, which
  // parses to no events.
  ss << in.rdbuf();
  InputScriptResult r = Parse(ss.str());
  if (!r.ok()) r.error = path + ": " + r.error;
  return r;
}

}  // namespace fr
