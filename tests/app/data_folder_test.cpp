// The game on a data folder it cannot fully use: a second copy on the same
// folder, a folder that is full, read-only or closed to the user, a
// screenshot or input script that is no file. Each is said in one line and
// ends the run with a non-zero code; nothing is written through a link.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/save_failure_notice.h"
#include "app/session.h"
#include "game/core/clGameRefs.h"
#include "game/menus/clGenericPopups.h"
#include "game/menus/clPopupManager.h"
#include "game/persistence/clProfileManager.h"
#include "platform/files/files_test_util.h"
#include "platform/files/folder_lock.h"
#include "platform/files/open_file.h"
#include "platform/input/input_script.h"
#include "platform/render/text_label.h"
#include "platform/scene/scene.h"

namespace {

namespace fs = std::filesystem;
using platform::files_test::ReadRaw;
using platform::files_test::TempFolder;
using platform::files_test::WriteRaw;

constexpr int kCannotSetUp = 77;

struct GameRun {
  int exitCode = -1;  // -1: killed (it did not end by itself in time)
  std::string output;  // stdout and stderr
  bool setUp = true;   // false: this machine does not allow the set-up
};

// Runs the game with `args`; `setUp` runs in the child first (limits, a
// mount, another user) and returns false where it cannot be done. The
// output comes through a pipe, which no file-size limit touches.
GameRun RunGameWith(const std::vector<std::string>& args, const std::function<bool()>& setUp = nullptr,
                    int seconds = 120) {
  std::vector<std::string> argv = {EMBERFALL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    if (setUp && !setUp()) ::_exit(kCannotSetUp);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  GameRun run;
  int status = 0;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    char buf[4096];
    const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
    if (n > 0) {
      run.output.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n == 0 && ended) break;  // ended, and all it wrote is read
    if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
    if (!ended && std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ended = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(pipeFds[0]);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.setUp = run.exitCode != kCannotSetUp;
  return run;
}

size_t CountLines(const std::string& text, const std::string& start) {
  std::istringstream in(text);
  size_t n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(start, 0) == 0) ++n;
  return n;
}

TEST(DataFolder, ASecondCopyOnTheSameFolderIsRefusedInOneLine) {
  TempFolder root;
  const fs::path data = root / "data";
  fs::create_directories(data);
  // The first copy plays for as long as the test needs it.
  const pid_t first = ::fork();
  if (first == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(EMBERFALL_BINARY, EMBERFALL_BINARY, "--headless", "--frames", "100000000", "--data-dir", data.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Until it holds the folder.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (platform::FolderLock::Acquire(data / "emberfall.lock").GetState() != platform::FolderLock::State::InUse &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  const GameRun second = RunGameWith({"--headless", "--frames", "300", "--data-dir", data.string()});
  EXPECT_NE(second.exitCode, 0);
  EXPECT_EQ(second.output, "emberfall: the data folder " + data.string() + " is in use by another copy of the game\n");
  // It stopped before it opened anything there: the log has one start.
  EXPECT_EQ(CountLines(ReadRaw(data / "emberfall.log"), "Emberfall "), 1u);

  ::kill(first, SIGTERM);
  int status = 0;
  ::waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Once the first copy is gone the folder is free again.
  const GameRun third = RunGameWith({"--headless", "--frames", "30", "--data-dir", data.string()});
  EXPECT_EQ(third.exitCode, 0) << third.output;
}

// The unprivileged user, for the cases a superuser would not see.
bool BecomeNobody() {
  if (::geteuid() != 0) return true;
  return ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

TEST(DataFolder, SavesThatCannotBeDoneAreToldOnceAndEndTheRunWithAnError) {
  struct Case {
    const char* name;
    const char* word;
    std::function<void(const fs::path& data)> prepare;  // in the test, before the run
    std::function<bool(const fs::path& data)> setUp;    // in the child, just before the game starts
  };
  const Case cases[] = {
      {"full", "full", nullptr,
       [](const fs::path&) {
         // Every write of a file fails with EFBIG, as on a full disk.
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit none{0, 0};
         return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
       }},
      {"read-only", "read-only", nullptr,
       [](const fs::path& data) {
         return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                ::mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                ::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
       }},
      {"not writable for the user", "denied", [](const fs::path& data) { fs::permissions(data, fs::perms(0555)); },
       [](const fs::path&) { return BecomeNobody(); }},
      {"not to be entered by the user", "denied", [](const fs::path& data) { fs::permissions(data, fs::perms(0600)); },
       [](const fs::path&) { return BecomeNobody(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    const fs::path data = root / "data";
    fs::create_directories(data);
    if (c.prepare) c.prepare(data);
    const GameRun run = RunGameWith({"--headless", "--frames", "300", "--data-dir", data.string()},
                                [&] { return c.setUp(data); });
    fs::permissions(data, fs::perms::owner_all);
    if (!run.setUp) {
      std::printf("skipped %s: this machine does not allow the set-up\n", c.name);
      continue;
    }
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(CountLines(run.output, "emberfall: progress cannot be saved (" + std::string(c.word) + "): "), 1u)
        << run.output;
    EXPECT_EQ(CountLines(run.output, "emberfall: progress cannot be saved"), 1u) << run.output;
  }
}

TEST(DataFolder, AScreenshotThatCannotBeWrittenIsAFailureAndALinkIsNotFollowed) {
  TempFolder root;
  const fs::path data = root / "data";
  const std::vector<std::string> common = {"--headless", "--render", "--frames", "30", "--data-dir", data.string()};

  auto with = [&](const std::string& shot) {
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--screenshot", shot});
    return args;
  };
  const GameRun full = RunGameWith(with("/dev/full"));
  EXPECT_EQ(full.exitCode, 1) << full.output;
  EXPECT_EQ(full.output.find("Screenshot written"), std::string::npos) << full.output;
  EXPECT_EQ(CountLines(full.output, "emberfall: screenshot not written to /dev/full: "), 1u) << full.output;
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  WriteRaw(root / "victim", "precious");
  fs::create_symlink(root / "victim", root / "shot.png");
  const GameRun linked = RunGameWith(with((root / "shot.png").string()));
  EXPECT_EQ(linked.exitCode, 0) << linked.output;
  EXPECT_EQ(ReadRaw(root / "victim"), "precious");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root / "shot.png")));
  EXPECT_EQ(ReadRaw(root / "shot.png").substr(1, 3), "PNG");
  EXPECT_TRUE(fs::is_symlink(root / "shot.png.moved-aside"));
}

TEST(DataFolder, AnInputScriptThatIsNoFileOrTooLargeIsRefusedAtOnce) {
  TempFolder root;
  fs::create_directories(root / "folder");
  ::mkfifo((root / "fifo").c_str(), 0644);
  {
    // Sparse: large on paper, nothing on disk.
    WriteRaw(root / "huge.json", "");
    fs::resize_file(root / "huge.json", platform::input::InputScript::kMaxFileBytes + 1);
  }
  const struct {
    const char* name;
    fs::path script;
    const char* says;
  } cases[] = {
      {"a folder", root / "folder", "is a folder"},
      {"a FIFO", root / "fifo", "is not a regular file"},
      {"a device", "/dev/zero", "is not a regular file"},
      {"too large", root / "huge.json", "larger than 16 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = RunGameWith({"--headless", "--frames", "30", "--data-dir", (root / "data").string(),
                                 "--input-script", c.script.string()},
                                nullptr, 60);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(CountLines(run.output, "ERROR: Input script " + c.script.string() + ": " + c.says), 1u) << run.output;
    EXPECT_EQ(CountLines(run.output, "ERROR: "), 1u) << run.output;
  }
}

TEST(SaveFailureNotice, TheReasonInAWord) {
  const struct {
    int err;
    const char* word;
  } cases[] = {{EROFS, "read-only"}, {ENOSPC, "full"},     {EDQUOT, "full"},
               {EFBIG, "full"},      {EACCES, "denied"},   {EPERM, "denied"},
               {ENOENT, "missing"},  {EISDIR, "blocked"},  {platform::kNotARegularFile, "blocked"},
               {ELOOP, "blocked"},   {EIO, "error"}};
  for (const auto& c : cases) EXPECT_EQ(app::SaveProblemWord(c.err), c.word) << c.err;
  EXPECT_EQ(app::SaveFailureMessage(EROFS), "progress cannot be saved\n(read-only)");
}

TEST(SaveFailureNotice, ThePlayerIsToldOnceOnScreenHoweverOftenSavesFail) {
  TempFolder root;
  // A folder where the profile belongs, and one where the loader would put
  // it aside: every save of this run fails.
  fs::create_directories(root / "profiles.dat" / "inside");
  fs::create_directories(root / "profiles.dat.damaged" / "inside");
  app::Options o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = root.path().string();
  app::Session session(o);
  ASSERT_TRUE(session.Ok());
  auto notices = [&] {
    int n = 0;
    for (const clPopupOk* p : session.GetScene().FindObjectsOfType<clPopupOk>()) {
      const platform::TextLabel* message = p->message.Get();
      if (p->popupType == clPopupManager::POPUP_ID_OK_A && message &&
          message->text == app::SaveFailureMessage(EISDIR))
        ++n;
    }
    return n;
  };
  for (int i = 0; i < 600 && notices() == 0; ++i) ASSERT_TRUE(session.Step());
  EXPECT_EQ(notices(), 1);
  clProfileManager* profile = clGameRefs::pProfileManager.Get();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->pSaveError, EISDIR);
  EXPECT_FALSE(profile->mSaveData());
  EXPECT_FALSE(profile->mSaveData());
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(session.Step());
  EXPECT_EQ(notices(), 1);
  EXPECT_EQ(session.ExitCode(), 1);
}

}  // namespace
