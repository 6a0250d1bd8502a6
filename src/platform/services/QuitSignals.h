#pragma once

namespace fr {

/// SIGTERM and SIGINT (a system shutdown, a `kill`, Ctrl-C) ask the game to quit, as the exit
/// prompt's Yes does: the host's frame loop ends at the next frame and the program leaves main
/// normally, so the preference store is flushed and closed and scratch folders are removed.
/// A second signal while that happens ends the program at once (the usual way of the signal).
class QuitSignals {
 public:
  /// Installs the handlers; call once, early in main.
  static void Install();
  /// The signal that asked to quit (SIGTERM, SIGINT), or 0 when none came.
  static int Received();
};

}  // namespace fr
