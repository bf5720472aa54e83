/*
 * Turns the command line into options and hands them to app::Run, whose result is the exit code; a
 * parse error exits with 2, help and version with 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "emberfall: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("Emberfall %s\n", EMBERFALL_VERSION);
    return 0;
  }
  return app::Run(parsed.options);
}
