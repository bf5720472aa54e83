#pragma once
// Runs the real executable and collects what it prints.
#include <cstdio>
#include <string>
#include <sys/wait.h>

// Returns the exit code (-1 when it did not exit normally); stdout, and
// stderr too when `withStderr`, go to *out.
inline int RunGame(const std::string& args, std::string* out, bool withStderr = true) {
  std::string cmd = std::string(EMBERFALL_BINARY) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// How many "level L won: ..." lines the bot printed.
inline int WonLines(const std::string& out) {
  int n = 0;
  for (size_t at = out.find(" won: "); at != std::string::npos; at = out.find(" won: ", at + 1)) ++n;
  return n;
}
