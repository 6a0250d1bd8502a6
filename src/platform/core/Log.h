#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

enum class LogLevel { Info, Error };

/// One line written to the engine log.
struct LogLine {
  LogLevel level;
  std::string text;
};

/// The engine log: plain diagnostic lines at two levels. Lines are kept in memory so tests can
/// read what was said, and echoed to stderr when echo is on (the host turns it on).
class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  /// Every line since the last Clear(), oldest first.
  static const std::vector<LogLine>& Lines();
  /// True when some kept line contains `fragment`.
  static bool Contains(std::string_view fragment);
  /// How many kept lines contain `fragment`.
  static int Count(std::string_view fragment);
  static void Clear();

  static void SetEcho(bool echo);
  /// True when lines are printed as they are written (stderr).
  static bool Echo();
  /// Keeps at most this many lines (oldest dropped); default 20000.
  static void SetCapacity(size_t lines);
};

}  // namespace fr
