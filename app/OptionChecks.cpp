/*
 * Checks the text of command-line options and turns it into numbers or folders. Each Check
 * function returns an empty string when the value is accepted, else the line to show the user, and
 * writes its output parameters only on success. Numbers pass through Whole and are compared with
 * their limits as long long before they are narrowed to int.
 */
#include "OptionChecks.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/input/InputScript.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {

// Both limits fit in an int, so the casts after the range checks lose nothing.
constexpr int kMaxFrames = 10'000'000;  // 46 hours of 1/60 s frames
constexpr int kMaxEvery = 100'000;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

/// The whole of `text` as a base-10 number (an optional leading '-', digits, nothing else);
/// nothing when it is not one or lies past long long's range.
std::optional<long long> Whole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that does not fit: "12x" yields 12 with ptr at the x,
  // so the ptr test rejects it. Overflow comes back in ec, and a leading '+' or space is an error.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

/// Text that looks like a number, so "--frames 12x" is a bad number and not a folder named so.
bool StartsLikeANumber(std::string_view text) {
  if (text.empty()) return false;
  // A sign counts only with a digit after it: "-5" and "+5" look like numbers, "-pics" does not. A
  // folder named 2024 has to be given as ./2024, or it is read as a frame count.
  const size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // The cast is needed because isdigit is undefined for negative char values, which non-ASCII
  // bytes can be.
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

std::string LevelRangeText() { return "1 to " + std::to_string(StaticVariables::TotalLevels); }

/// One level number of `option`, or the line telling why it is not one.
std::string ReadLevel(std::string_view option, std::string_view text, int& level) {
  const std::optional<long long> n = Whole(text);
  if (!n) return std::string(option) + " takes a level number from " + LevelRangeText() + ", not " + Quoted(text);
  if (*n < 1 || *n > StaticVariables::TotalLevels)
    return std::string(option) + " " + std::string(text) + ": there are levels " + LevelRangeText() + " only";
  level = int(*n);
  return "";
}

}  // namespace

std::string CheckLevel(std::string_view text, int& level) { return ReadLevel("--level", text, level); }

std::string CheckLevelRange(std::string_view text, int& first, int& last) {
  const std::string usage = "--levels takes A-B, two level numbers from " + LevelRangeText() +
                            " with A not above B (e.g. 1-65), not " + Quoted(text);
  // The search starts at index 1, so "-3" has no dash and is read as one number, while "3--5"
  // splits into "3" and "-5". Empty text also finds none and gets the usage line.
  const size_t dash = text.find('-', 1);  // a leading '-' is a sign, told as a level out of range
  if (dash == std::string_view::npos) {
    int n = 0;
    // Tested before ReadLevel so that malformed text is answered with the A-B usage, not with the
    // single-level line.
    if (!Whole(text)) return usage;
    if (std::string e = ReadLevel("--levels", text, n); !e.empty()) return e;
    // A lone "7" becomes the range 7 to 7.
    first = last = n;
    return "";
  }
  const std::string_view a = text.substr(0, dash), b = text.substr(dash + 1);
  // "1-" leaves b empty and "1-5-9" leaves it as "5-9"; neither is a whole number, so both get the
  // usage line.
  if (!Whole(a) || !Whole(b)) return usage;
  // Read into locals first, so a bad second number or a backward range leaves first and last
  // untouched.
  int from = 0, to = 0;
  if (std::string e = ReadLevel("--levels", a, from); !e.empty()) return e;
  if (std::string e = ReadLevel("--levels", b, to); !e.empty()) return e;
  if (from > to)
    return "--levels " + std::string(text) + ": the range runs backward (" + std::string(a) + " is above " +
           std::string(b) + ")";
  first = from;
  last = to;
  return "";
}

std::string CheckFrames(std::string_view text, int& frames, std::string& folder) {
  if (StartsLikeANumber(text)) {
    const std::optional<long long> n = Whole(text);
    // Text that began like a number is never tried as a folder, even when it is malformed or out
    // of range.
    if (!n || *n < 1 || *n > kMaxFrames)
      return "--frames takes a number of frames from 1 to " + std::to_string(kMaxFrames) +
             " or an existing folder for the pictures, not " + Quoted(text);
    frames = int(*n);
    return "";
  }
  std::error_code ec;
  // With ec passed, a failed lookup does not throw and counts as no folder.
  if (text.empty() || !std::filesystem::is_directory(std::filesystem::path(text), ec))
    return "--frames " + Quoted(text) + " is neither a number of frames nor an existing folder for the pictures";
  folder = std::string(text);
  return "";
}

std::string CheckEvery(std::string_view text, int& every) {
  const std::optional<long long> n = Whole(text);
  if (!n || *n < 1 || *n > kMaxEvery)
    return "--every takes a whole number of frames from 1 to " + std::to_string(kMaxEvery) + ", not " + Quoted(text);
  every = int(*n);
  return "";
}

std::string CheckContentDir(const std::string& dir) {
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir, ec))
    return "--content-dir " + Quoted(dir) + ": no such folder";
  return "";
}

std::string CheckInputFile(const std::string& path, bool levelsGiven) {
  // Comes before the disk is touched: without a level the file would not be played, whatever its
  // state.
  if (!levelsGiven) return "--input " + Quoted(path) + " is played only with --level or --levels";
  std::error_code ec;
  // status follows symbolic links, so a link to a regular file passes and a dangling one is told
  // as no such file.
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return "--input " + Quoted(path) + ": no such file";
  if (!std::filesystem::is_regular_file(status)) return "--input " + Quoted(path) + " is not a regular file";
  const auto size = std::filesystem::file_size(path, ec);
  // A file of exactly kMaxFileBytes passes. If the size cannot be read the file is let through
  // here, and a load that fails is reported by LevelRunOptions.
  if (!ec && size > InputScript::kMaxFileBytes)
    return "--input " + Quoted(path) + " is " + std::to_string(size) + " bytes; an input script may have at most " +
           std::to_string(InputScript::kMaxFileBytes);
  return "";
}

std::string CheckFixedStep(bool headless, bool realtime) {
  // Call this only when --fixed-step was given, as neither message makes sense otherwise. With
  // both flags set, the clash with --realtime is the one told.
  if (realtime) return "--fixed-step and --realtime: give one of them (fixed 1/60 s frames or the wall clock's)";
  if (headless)
    return "--fixed-step paces the window's frames; there is none with --headless (its frames are 1/60 s already)";
  return "";
}

}  // namespace fr
