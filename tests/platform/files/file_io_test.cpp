/*
 * Checks reading a whole file, replacing a file by way of a temp file beside it, and loading with
 * a fallback to the .bak copy, on real files in a TempFolder. Most content is planted and checked
 * with WriteRaw and ReadRaw, plain streams instead of the functions under test. Saves are broken
 * off through the failAfterTempWritten hook of AtomicOptions, which runs once the temp file is
 * complete and before the target changes. Where log lines matter, a log::Capture is made before
 * the call and read after it.
 */
#include "platform/files/file_io.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files_test_util.h"
#include "platform/files/open_file.h"
#include "platform/log/log.h"

namespace platform {
namespace {

using files_test::Bytes;
using files_test::ReadRaw;
using files_test::TempFolder;
using files_test::TempNamesIn;
using files_test::WriteRaw;
namespace fs = std::filesystem;

// Missing is an ordinary answer, so the log must stay empty. The second path lacks its folder as
// well, which has to count as missing too.
TEST(ReadFile, MissingFileIsNulloptWithoutLogging) {
  TempFolder tmp;
  log::Capture capture;
  EXPECT_EQ(ReadFile(tmp / "nope"), std::nullopt);
  EXPECT_EQ(ReadFile(tmp.path() / "nodir" / "nope"), std::nullopt);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(ReadFile, ReadsWholeFile) {
  TempFolder tmp;
  std::string content(100000, '\0');
  // 7 and 256 share no factor, so the pattern runs through all 256 byte values before it repeats.
  // A read that stops at a zero byte or changes line ends would show.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  WriteRaw(tmp / "f", content);
  auto bytes = ReadFile(tmp / "f");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, Bytes(content));
}

// Big files (fonts, pictures) stay in memory while used: the bytes read
// hold no spare room, whatever size the file claims.
TEST(ReadFile, HoldsTheFileAndNoMore) {
  TempFolder tmp;
  // 4096 and 4097 lie on either side of a common block size. A buffer that grows by doubling would
  // pass the size check but fail the one on capacity.
  for (size_t size : {size_t{1}, size_t{4096}, size_t{4097}, size_t{300000}}) {
    WriteRaw(tmp / "f", std::string(size, 'x'));
    auto bytes = ReadFile(tmp / "f");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), size);
    EXPECT_EQ(bytes->capacity(), size);
  }
  // A file that claims no size (the kernel's) is still read to its end.
  auto status = ReadFile("/proc/self/status");
  ASSERT_TRUE(status);
  // VmRSS comes well after the first lines of this file, so finding it shows that the size of 0
  // was not taken at its word.
  EXPECT_NE(std::string(status->begin(), status->end()).find("VmRSS"), std::string::npos);
}

TEST(ReadFile, EmptyFileIsEmptyNotMissing) {
  TempFolder tmp;
  WriteRaw(tmp / "f", "");
  auto bytes = ReadFile(tmp / "f");
  // An optional that holds no bytes is how a caller tells an empty file from a missing one, which
  // is nullopt.
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(bytes->empty());
}

TEST(ReadFile, LargerThanMaxReadsTheFirstMaxBytes) {
  TempFolder tmp;
  WriteRaw(tmp / "f", "0123456789");
  // The limit cuts and does not refuse: of the 10 bytes the first 4 come back, the same result as
  // for a file of exactly 4 bytes.
  auto bytes = ReadFile(tmp / "f", 4);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, Bytes("0123"));
}

TEST(ReadFile, FolderIsAnErrorWithALogLine) {
  TempFolder tmp;
  log::Capture capture;
  EXPECT_EQ(ReadFile(tmp.path()), std::nullopt);
  ASSERT_EQ(capture.Lines().size(), 1u);
  // rfind with position 0 can only match at the very start, so a result of 0 means "begins with".
  // The other tests check log prefixes the same way.
  EXPECT_EQ(capture.Lines()[0].rfind("ERROR: ", 0), 0u);
  EXPECT_TRUE(capture.Contains(tmp.path().string()));
}

TEST(WriteFileAtomic, WritesNewFileAndLeavesNoTemp) {
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  EXPECT_TRUE(WriteFileAtomic(target, Bytes("hello")));
  EXPECT_EQ(ReadRaw(target), "hello");
  EXPECT_TRUE(TempNamesIn(tmp.path()).empty());
  // keepBackup is off unless asked for, so a plain save leaves nothing but the target.
  EXPECT_FALSE(fs::exists(tmp / "save.dat.bak"));
}

TEST(WriteFileAtomic, ReplacesExistingFile) {
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  // The old content is the longer one on purpose: writing over it in place without cutting it
  // would leave "newuch longer old content".
  WriteRaw(target, "a much longer old content");
  EXPECT_TRUE(WriteFileAtomic(target, Bytes("new")));
  EXPECT_EQ(ReadRaw(target), "new");
}

TEST(WriteFileAtomic, EmptyContent) {
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  WriteRaw(target, "old");
  // No bytes at all is valid content. The save must empty the file, not refuse or keep "old".
  EXPECT_TRUE(WriteFileAtomic(target, {}));
  EXPECT_EQ(ReadRaw(target), "");
}

TEST(WriteFileAtomic, ATempLeftByACrashIsNeitherUsedNorInTheWay) {
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  WriteRaw(tmp / "save.dat.tmp", "garbage from a crash that is long");
  WriteRaw(tmp / "save.dat.tmp.0123456789ab", "garbage from a crash that is long");
  EXPECT_TRUE(WriteFileAtomic(target, Bytes("ok")));
  EXPECT_EQ(ReadRaw(target), "ok");
  // Only the second leftover is listed: plain save.dat.tmp lacks the tail that IsTempName asks
  // for. The save's own temp file is gone, and it did not clean up the stranger.
  EXPECT_EQ(TempNamesIn(tmp.path()), std::vector<std::string>{"save.dat.tmp.0123456789ab"});
}

TEST(WriteFileAtomic, TwoSavesOfOneFileAtOnceBothLand) {
  // Each save has a temp name of its own: one in the middle of another
  // neither truncates nor renames the other's file away.
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  bool innerSaved = false;
  AtomicOptions outer;
  // The hook runs a second, complete save while the outer temp file waits for its rename. The
  // inner call has default options and so no hook, which is why this does not recurse.
  outer.failAfterTempWritten = [&] {
    innerSaved = WriteFileAtomic(target, Bytes("inner"));
    return false;
  };
  EXPECT_TRUE(WriteFileAtomic(target, Bytes("outer"), outer));
  EXPECT_TRUE(innerSaved);
  // The order is: outer temp written, inner saved and renamed, outer renamed. The last rename
  // wins, so "inner" is replaced.
  EXPECT_EQ(ReadRaw(target), "outer");
  EXPECT_TRUE(TempNamesIn(tmp.path()).empty());
}

TEST(WriteFileAtomic, InterruptedSaveLeavesOldFileWholeAndNoTemp) {
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  WriteRaw(target, "old version");
  log::Capture capture;
  bool called = false;
  AtomicOptions opts;
  opts.failAfterTempWritten = [&] {
    // Checked after the save; without it, a hook that never ran would skip the checks in here
    // unnoticed.
    called = true;
    // The temp file is complete at this point.
    const std::vector<std::string> temps = TempNamesIn(tmp.path());
    // An ASSERT returns without a value and so does not compile in a lambda that returns bool. The
    // if below does its work and keeps temps[0] from being read on an empty list.
    EXPECT_EQ(temps.size(), 1u);
    if (temps.size() == 1) {
      EXPECT_EQ(temps[0].rfind("save.dat.tmp.", 0), 0u);
      EXPECT_EQ(ReadRaw(tmp / temps[0]), "new version, longer");
    }
    // True tells the save to act as if it had failed here: it returns false, removes its temp file
    // and logs one error.
    return true;
  };
  EXPECT_FALSE(WriteFileAtomic(target, Bytes("new version, longer"), opts));
  EXPECT_TRUE(called);
  EXPECT_EQ(ReadRaw(target), "old version");
  EXPECT_TRUE(TempNamesIn(tmp.path()).empty());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].rfind("ERROR: ", 0), 0u);
  // Only the start of the temp name can be compared, as its tail differs from save to save.
  EXPECT_TRUE(capture.Contains((tmp / "save.dat.tmp.").string()));
}

TEST(WriteFileAtomic, InterruptedSaveWithBackupTouchesNeitherFile) {
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  WriteRaw(target, "v2");
  WriteRaw(tmp / "save.dat.bak", "v1");
  AtomicOptions opts;
  opts.keepBackup = true;
  // The hook has to come before the backup is renewed. Otherwise .bak would already hold v2 when
  // the save breaks off, and v1 would be lost for a save that never happened.
  opts.failAfterTempWritten = [] { return true; };
  log::Capture capture;
  EXPECT_FALSE(WriteFileAtomic(target, Bytes("v3"), opts));
  EXPECT_EQ(ReadRaw(target), "v2");
  EXPECT_EQ(ReadRaw(tmp / "save.dat.bak"), "v1");
  EXPECT_TRUE(TempNamesIn(tmp.path()).empty());
}

TEST(WriteFileAtomic, HookReturningFalseLetsTheSaveThrough) {
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  AtomicOptions opts;
  opts.failAfterTempWritten = [] { return false; };
  EXPECT_TRUE(WriteFileAtomic(target, Bytes("x"), opts));
  EXPECT_EQ(ReadRaw(target), "x");
}

TEST(WriteFileAtomic, MissingFolderFailsWithOneLogLine) {
  TempFolder tmp;
  // Two levels are missing. A save makes no folders; it fails and passes on the system's own text
  // for the error.
  const auto target = tmp.path() / "no" / "such" / "save.dat";
  log::Capture capture;
  EXPECT_FALSE(WriteFileAtomic(target, Bytes("x")));
  EXPECT_FALSE(fs::exists(target));
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].rfind("ERROR: ", 0), 0u);
  EXPECT_TRUE(capture.Contains("No such file or directory"));
}

TEST(WriteFileAtomic, TargetIsAFolderFailsAndCleansUp) {
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  fs::create_directory(target);
  log::Capture capture;
  EXPECT_FALSE(WriteFileAtomic(target, Bytes("x")));
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_TRUE(TempNamesIn(tmp.path()).empty());
  EXPECT_EQ(capture.Count("ERROR: "), 1u);
}

TEST(WriteFileAtomic, AFailureHandsItsErrnoToTheCaller) {
  // A full disk is made with a file-size limit of 0: writes fail with EFBIG
  // (the signal that comes with it is ignored meanwhile).
  struct FileSizeLimit {
    // The limit and the signal's handling belong to the whole process, so both old values are kept
    // and put back, or later tests could not write files.
    rlimit old{};
    void (*oldSignal)(int) = nullptr;
    FileSizeLimit() {
      ::getrlimit(RLIMIT_FSIZE, &old);
      // This has to come before the limit is set: by default SIGXFSZ ends the process at the first
      // write beyond it.
      oldSignal = std::signal(SIGXFSZ, SIG_IGN);
      rlimit none = old;
      // Only the soft limit is lowered. Raising it again up to the hard limit needs no privilege,
      // while a lowered hard limit could not be put back by an ordinary user.
      none.rlim_cur = 0;
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FileSizeLimit() {
      ::setrlimit(RLIMIT_FSIZE, &old);
      std::signal(SIGXFSZ, oldSignal);
    }
  };
  struct Case {
    const char* name;
    // Puts the obstacle in place, if the case has one, and returns the path to save to. It is
    // called inside the loop, once the case has a folder of its own.
    std::function<fs::path(const TempFolder&)> target;
    int error;
    bool full = false;
  };
  const Case cases[] = {
      {"missing folder", [](const TempFolder& t) { return t / "no" / "save.dat"; }, ENOENT},
      {"a folder at the name", [](const TempFolder& t) { fs::create_directory(t / "save.dat"); return t / "save.dat"; },
       EISDIR},
      {"a FIFO at the name",
       [](const TempFolder& t) {
         ::mkfifo((t / "save.dat").c_str(), 0644);
         return t / "save.dat";
       },
       kNotARegularFile},
      {"a full disk", [](const TempFolder& t) { return t / "save.dat"; }, EFBIG, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    const fs::path target = c.target(tmp);
    int error = 0;
    AtomicOptions opts;
    opts.errorOut = &error;
    log::Capture capture;
    bool saved;
    {
      // An optional, so that only the full-disk case sets the limit. It ends with this block,
      // before the checks: gtest's output may go to a file and would hit the limit too.
      std::optional<FileSizeLimit> limit;
      if (c.full) limit.emplace();
      saved = WriteFileAtomic(target, Bytes("data"), opts);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(capture.Count("ERROR: "), 1u);
    EXPECT_TRUE(TempNamesIn(tmp.path()).empty());
  }
  // Success leaves errorOut as it was and does not set it to 0, so a caller must go by the return
  // value first.
  int untouched = 12345;
  AtomicOptions opts;
  opts.errorOut = &untouched;
  TempFolder tmp;
  EXPECT_TRUE(WriteFileAtomic(tmp / "ok.dat", Bytes("x"), opts));
  EXPECT_EQ(untouched, 12345);
}

TEST(WriteFileAtomic, BackupKeepsThePreviousVersion) {
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  AtomicOptions opts;
  opts.keepBackup = true;
  EXPECT_TRUE(WriteFileAtomic(target, Bytes("v1"), opts));
  EXPECT_FALSE(fs::exists(tmp / "save.dat.bak"));  // nothing to keep yet
  EXPECT_TRUE(WriteFileAtomic(target, Bytes("v2"), opts));
  EXPECT_EQ(ReadRaw(target), "v2");
  EXPECT_EQ(ReadRaw(tmp / "save.dat.bak"), "v1");
  // Only one older version is kept: this save puts v2 into .bak, and v1 is gone.
  EXPECT_TRUE(WriteFileAtomic(target, Bytes("v3 longer"), opts));
  EXPECT_EQ(ReadRaw(target), "v3 longer");
  EXPECT_EQ(ReadRaw(tmp / "save.dat.bak"), "v2");
  EXPECT_TRUE(TempNamesIn(tmp.path()).empty());
  // A save without keepBackup leaves the backup alone.
  EXPECT_TRUE(WriteFileAtomic(target, Bytes("v4")));
  EXPECT_EQ(ReadRaw(tmp / "save.dat.bak"), "v2");
}

// A bare name has an empty parent path. Opening "" as a folder fails, so a save that works in the
// target's folder has to treat this as the current one.
TEST(WriteFileAtomic, RelativePathInCurrentFolder) {
  TempFolder tmp;
  const auto old = fs::current_path();
  // The current folder is shared by the whole process. It is put back before tmp is destroyed, so
  // that later tests do not run in a folder that was removed.
  fs::current_path(tmp.path());
  EXPECT_TRUE(WriteFileAtomic("rel.dat", Bytes("r")));
  fs::current_path(old);
  EXPECT_EQ(ReadRaw(tmp / "rel.dat"), "r");
}

TEST(ReadFileWithBackup, MainFileWhenLongEnough) {
  TempFolder tmp;
  WriteRaw(tmp / "s", "main!");
  WriteRaw(tmp / "s.bak", "backup");
  log::Capture capture;
  // "main!" has exactly 5 bytes, so the minimum is inclusive. The backup is longer but must not be
  // preferred.
  EXPECT_EQ(ReadFileWithBackup(tmp / "s", 5), Bytes("main!"));
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(ReadFileWithBackup, FallsBackWhenMainIsShort) {
  TempFolder tmp;
  // 2 bytes are fewer than the 5 asked for, while "backup" has 6. The warning names the file that
  // was loaded instead.
  WriteRaw(tmp / "s", "ab");
  WriteRaw(tmp / "s.bak", "backup");
  log::Capture capture;
  EXPECT_EQ(ReadFileWithBackup(tmp / "s", 5), Bytes("backup"));
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].rfind("WARNING: ", 0), 0u);
  EXPECT_TRUE(capture.Contains((tmp / "s.bak").string()));
}

TEST(ReadFileWithBackup, FallsBackWhenMainIsMissing) {
  TempFolder tmp;
  // With no main file at all, the backup is used just as for one that is too short, and the
  // fallback is still logged.
  WriteRaw(tmp / "s.bak", "backup");
  log::Capture capture;
  EXPECT_EQ(ReadFileWithBackup(tmp / "s", 1), Bytes("backup"));
  EXPECT_EQ(capture.Count("WARNING: "), 1u);
}

TEST(ReadFileWithBackup, NulloptWhenNeitherQualifies) {
  TempFolder tmp;
  EXPECT_EQ(ReadFileWithBackup(tmp / "s", 1), std::nullopt);
  // Both files now exist with 2 bytes where 3 are needed: the backup is held to the same minimum
  // as the main file.
  WriteRaw(tmp / "s", "ab");
  WriteRaw(tmp / "s.bak", "cd");
  EXPECT_EQ(ReadFileWithBackup(tmp / "s", 3), std::nullopt);
}

TEST(ReadFileWithBackup, AfterAnInterruptedSaveTheGameStillLoads) {
  // The main file got truncated by something outside our control; the
  // backup from the last save with keepBackup is the one loaded.
  TempFolder tmp;
  const auto target = tmp / "save.dat";
  AtomicOptions opts;
  opts.keepBackup = true;
  ASSERT_TRUE(WriteFileAtomic(target, Bytes("version one"), opts));
  // The second save is the one that makes the backup: the first found no older file to keep. From
  // here .bak holds "version one".
  ASSERT_TRUE(WriteFileAtomic(target, Bytes("version two"), opts));
  // 0 bytes are below the minimum of 4, so the load falls back and only the latest save is lost.
  WriteRaw(target, "");
  log::Capture capture;
  EXPECT_EQ(ReadFileWithBackup(target, 4), Bytes("version one"));
}

}  // namespace
}  // namespace platform
