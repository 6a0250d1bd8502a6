#include "platform/services/QuitSignals.h"

#include <signal.h>

namespace fr {

namespace {
volatile sig_atomic_t received = 0;

void OnQuitSignal(int signal) { received = signal; }
}  // namespace

void QuitSignals::Install() {
  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND: the handler runs once; the next signal of the kind ends the program.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int QuitSignals::Received() { return received; }

}  // namespace fr
