/*
 * Checks the option parser directly, then the built executable through RunGame. The parser tests
 * look at the returned options or error text; the last test confirms that the same rules show up
 * as exit codes and printed output. Only that one has the game write to disk, in a temporary
 * folder named by process id.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "app/command_line.h"
#include "app/run_game.h"

namespace {

struct BadArgs {
  std::vector<std::string> args;
  std::string reason;
};

}  // namespace

TEST(CommandLine, ParsesEveryOption) {
  auto r = app::ParseCommandLine({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/x",
                                  "--render", "--screenshot", "s.png", "--input-script", "in.json"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_TRUE(r.options.render);
  EXPECT_EQ(r.options.screenshot, "s.png");
  EXPECT_EQ(r.options.inputScript, "in.json");
  // No arguments leave the seed unset, so that case can be told apart from a seed of 0.
  EXPECT_FALSE(app::ParseCommandLine({}).options.seed.has_value());
}

TEST(CommandLine, BadArgumentsGiveAOneLineReason) {
  // A missing value and an empty one have separate reasons, and 12x shows that leading digits are
  // not enough.
  const BadArgs cases[] = {
      {{"--frames", "abc"}, "--frames takes a whole number"},
      {{"--frames", "-3"}, "--frames takes a whole number"},
      {{"--frames", "12x"}, "--frames takes a whole number"},
      {{"--frames"}, "--frames needs a value"},
      {{"--seed", "1.5"}, "--seed takes a whole number"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--screenshot"}, "--screenshot needs a value"},
  };
  for (const auto& c : cases) {
    auto r = app::ParseCommandLine(c.args);
    EXPECT_FALSE(r.ok()) << c.args[0];
    // The reason may be part of a longer message, but that message must stay on one line.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(CommandLine, ExecutableRunsHeadlessFramesAndRejectsBadArguments) {
  auto dir = std::filesystem::temp_directory_path() / ("ef_cli_" + std::to_string(::getpid()));
  std::string out;
  EXPECT_EQ(RunGame("--headless --frames 120 --data-dir " + dir.string(), &out), 0) << out;
  // Finding the log here shows that --data-dir reached the running program.
  EXPECT_TRUE(std::filesystem::exists(dir / "emberfall.log"));
  out.clear();
  // Bad arguments must exit with 2, while a normal run and --help exit with 0.
  EXPECT_EQ(RunGame("--frames abc", &out), 2);
  EXPECT_NE(out.find("--frames takes a whole number"), std::string::npos) << out;
  out.clear();
  EXPECT_EQ(RunGame("--help", &out), 0);
  for (const char* opt : {"--headless", "--frames", "--seed", "--data-dir", "--version"})
    EXPECT_NE(out.find(opt), std::string::npos) << opt;
  std::filesystem::remove_all(dir);
}
