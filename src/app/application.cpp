/*
 * Steps one session frame by frame until a signal, the frame limit or the session itself ends the
 * loop.
 */
#include "app/application.h"

#include <atomic>
#include <csignal>

#include "app/session.h"

namespace app {
namespace {

std::atomic<bool> gQuit{false};

void OnSignal(int) { gQuit = true; }

}  // namespace

int Run(const Options& options) {
  gQuit = false;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  Session session(options);
  if (!session.Ok()) return 1;
  while (!gQuit) {
    // Tested before stepping, so a limit of 0 takes no step.
    if (options.frames >= 0 && session.Frames() >= options.frames) break;
    if (!session.Step()) break;
  }
  session.SaveScreenshot();
  return session.ExitCode();
}

}  // namespace app
