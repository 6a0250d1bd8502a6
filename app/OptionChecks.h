#pragma once
#include <string>
#include <string_view>

namespace fr {

/// Checks of what the command line asked for, one option at a time. Each returns "" when the
/// value is sound (and fills in what it read), or the one line that tells the mistake, naming the
/// option and the value given; the program prints it on stderr and exits with code 2.

/// `--level N`: a whole number 1..65.
std::string CheckLevel(std::string_view text, int& level);

/// `--levels A-B`: two whole numbers 1..65 with A <= B (or one number, a range of one level).
std::string CheckLevelRange(std::string_view text, int& first, int& last);

/// `--frames N` (a number of frames, 1..10000000) or `--frames DIR` (an existing folder). Text
/// that starts like a number is taken as one and must be a sound number.
std::string CheckFrames(std::string_view text, int& frames, std::string& folder);

/// `--every K`: a whole number of frames 1..100000.
std::string CheckEvery(std::string_view text, int& every);

/// `--content-dir DIR`: a folder that exists.
std::string CheckContentDir(const std::string& dir);

/// `--input FILE`: only with `--level`/`--levels`, and a regular file of at most
/// InputScript::kMaxFileBytes.
std::string CheckInputFile(const std::string& path, bool levelsGiven);

/// `--fixed-step`: paces the window's frames, so only with a window (headless frames are fixed
/// 1/60 s ones already, and --realtime asks for the wall clock's).
std::string CheckFixedStep(bool headless, bool realtime);

}  // namespace fr
