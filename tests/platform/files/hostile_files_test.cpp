// Whatever stands where the game opens a file of its own (a symbolic link to
// a file elsewhere, or to a FIFO or a device; a FIFO, a folder, a device
// node) is never written through, never holds the game in open(), and
// costs at most that one file. One table of entries, one test per name the
// game opens.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics.h"
#include "platform/files/file_io.h"
#include "platform/files/files_test_util.h"
#include "platform/files/folder_lock.h"
#include "platform/input/input_script.h"
#include "platform/log/log.h"
#include "platform/render/image.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using files_test::Bytes;
using files_test::ReadRaw;
using files_test::TempFolder;
using files_test::TempNamesIn;
using files_test::WriteRaw;

// LinkOut is the one kind that leads to a regular file, so tests that only read treat it apart.
// IsLink lists the first three by name: a new kind of link has to be added there too.
enum class Kind { LinkOut, LinkToFifo, LinkToZero, Fifo, Folder, Device };

struct Hostile {
  Kind kind;
  // Becomes the end of the test's name, where gtest takes only letters, digits and underscores.
  const char* name;
};

const Hostile kHostile[] = {
    {Kind::LinkOut, "LinkToAFileElsewhere"}, {Kind::LinkToFifo, "LinkToAFifo"},
    {Kind::LinkToZero, "LinkToDevZero"},     {Kind::Fifo, "Fifo"},
    {Kind::Folder, "Folder"},                {Kind::Device, "DeviceNode"},
};

// gtest finds this by the argument's type, so it has to stay in the namespace of Hostile. Without
// it, failures would show the raw bytes of the struct.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

// Runs each test once per entry of kHostile. A test plants the entry, makes the game's call
// through RunWithoutBlocking, then checks the result, the log and that nothing outside the folder
// changed.
class HostileFiles : public testing::TestWithParam<Hostile> {
 protected:
  void SetUp() override {
    // A writer let go from a FIFO must get EPIPE, not end the tests.
    oldPipe_ = std::signal(SIGPIPE, SIG_IGN);
    WriteRaw(Outside(), "precious");
  }
  void TearDown() override { std::signal(SIGPIPE, oldPipe_); }

  Kind kind() const { return GetParam().kind; }
  bool IsLink() const { return kind() == Kind::LinkOut || kind() == Kind::LinkToFifo || kind() == Kind::LinkToZero; }
  // A file outside the data folder that the game must never write.
  fs::path Outside() const { return outside_ / "victim"; }

  // Puts the entry at path; false where this machine does not allow it (a
  // device node needs the right to make one).
  bool Plant(const fs::path& path) {
    switch (kind()) {
      case Kind::LinkOut: fs::create_symlink(Outside(), path); break;
      case Kind::LinkToFifo: {
        // Numbered because a test may plant twice: the first link leads to fifo0, the next to
        // fifo1.
        const fs::path fifo = outside_ / ("fifo" + std::to_string(fifos_.size()));
        if (::mkfifo(fifo.c_str(), 0644) != 0) return false;
        fifos_.push_back(fifo);
        fs::create_symlink(fifo, path);
        break;
      }
      // Reading from here never ends, so a reader that lets it through is stopped only by a size
      // limit of its own.
      case Kind::LinkToZero: fs::create_symlink("/dev/zero", path); break;
      case Kind::Fifo:
        if (::mkfifo(path.c_str(), 0644) != 0) return false;
        fifos_.push_back(path);
        break;
      case Kind::Folder:
        fs::create_directory(path);
        // Shows later that the folder was neither emptied nor replaced by a new one.
        WriteRaw(path / "inside", "keep");
        break;
      case Kind::Device:  // what /dev/null is
        // Writes to such a node succeed and the data is lost, and reads look like an empty file,
        // so no error from the system would give it away.
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return false;
        break;
    }
    return true;
  }

  // Runs act on a thread. Should it hang in open() on a FIFO, the FIFO is
  // opened from here to let it go, and the test fails.
  void RunWithoutBlocking(const std::function<void()>& act) {
    std::packaged_task<void()> task(act);
    // The future of a packaged_task does not wait in its destructor, unlike that of std::async, so
    // this function can return even when the thread is stuck.
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      ADD_FAILURE() << "blocked";
      for (const fs::path& fifo : fifos_) {
        // Opened for both reading and writing, a FIFO does not block on Linux, and it gives the
        // stuck thread its other end whichever one that is.
        const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        // Keeps the other end open long enough for the thread to get out of open(). The close
        // after it gives a waiting reader its end of file and a writer EPIPE.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (fd >= 0) ::close(fd);
      }
      if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        worker.detach();  // stuck for good: nothing more to learn here
        return;
      }
    }
    // Only after the join may the test read what act stored in its variables without a race.
    worker.join();
  }

  void ExpectOutsideUntouched() { EXPECT_EQ(ReadRaw(Outside()), "precious"); }

  // What was planted is still there, as it was.
  void ExpectStillThere(const fs::path& path) {
    // Looks at the entry itself. fs::status would follow a link and report, say, a FIFO for
    // LinkToFifo.
    const fs::file_status st = fs::symlink_status(path);
    switch (kind()) {
      case Kind::LinkOut:
      case Kind::LinkToFifo:
      case Kind::LinkToZero: EXPECT_TRUE(fs::is_symlink(st)) << path; break;
      case Kind::Fifo: EXPECT_TRUE(fs::is_fifo(st)) << path; break;
      case Kind::Folder: EXPECT_EQ(ReadRaw(path / "inside"), "keep"); break;
      case Kind::Device: EXPECT_TRUE(fs::is_character_file(st)) << path; break;
    }
  }

  // Stands for the game's data folder; the entries are planted in it.
  TempFolder folder_;
  TempFolder outside_;
  // The FIFOs planted, directly or behind a link, for RunWithoutBlocking to open when a call
  // hangs.
  std::vector<fs::path> fifos_;
  void (*oldPipe_)(int) = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Entries, HostileFiles, testing::ValuesIn(kHostile),
                         [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

TEST_P(HostileFiles, ReadFileRefusesAllButALinkToAFileWithOneLine) {
  const fs::path path = folder_ / "profiles.dat";
  if (!Plant(path)) GTEST_SKIP() << "cannot make this entry here";
  log::Capture capture;
  std::optional<std::vector<uint8_t>> bytes;
  // The limit of 1 MiB also bounds the test: should /dev/zero be let through, the read would end
  // and the check on the result would fail.
  RunWithoutBlocking([&] { bytes = ReadFile(path, 1 << 20); });
  if (kind() == Kind::LinkOut) {
    EXPECT_EQ(bytes, Bytes("precious"));  // reading through a link harms nothing
    EXPECT_TRUE(capture.Lines().empty());
  } else {
    EXPECT_EQ(bytes, std::nullopt);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].rfind("ERROR: open " + path.string() + ": ", 0), 0u) << capture.Lines()[0];
  }
  ExpectStillThere(path);
}

TEST_P(HostileFiles, ASaveNeverWritesThroughWhatStandsAtItsName) {
  const fs::path path = folder_ / "sound.dat";
  if (!Plant(path)) GTEST_SKIP() << "cannot make this entry here";
  log::Capture capture;
  bool saved = false;
  RunWithoutBlocking([&] { saved = WriteFileAtomic(path, Bytes("\x01\x01")); });
  ExpectOutsideUntouched();
  EXPECT_TRUE(TempNamesIn(folder_.path()).empty());
  if (IsLink()) {
    // The link is moved aside and a file of ours takes its place.
    EXPECT_TRUE(saved);
    // Asked without following links, or a link to a regular file would pass as one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(ReadRaw(path), "\x01\x01");
    // The link itself was renamed, and what it points at was not touched.
    ExpectStillThere(BesidePath(path, ".moved-aside"));
    EXPECT_EQ(capture.Count("WARNING: " + path.string() + " is a symbolic link; moved it aside as "), 1u);
  } else {
    EXPECT_FALSE(saved);
    ExpectStillThere(path);
    // Anything but a link stops the save. The message goes on with what the entry is, so only its
    // common start is compared.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].rfind("ERROR: write " + path.string() + ": is ", 0), 0u) << capture.Lines()[0];
  }
}

TEST_P(HostileFiles, NothingUnderTheOldTempNamesRedirectsOrStopsASave) {
  const fs::path path = folder_ / "profiles.dat";
  WriteRaw(path, "v1");
  // Both fixed names are taken at once. A save makes temp names with a tail that is new each time,
  // so it never meets them.
  for (const char* name : {"profiles.dat.tmp", "profiles.dat.bak.tmp"}) {
    if (!Plant(folder_ / name)) GTEST_SKIP() << "cannot make this entry here";
  }
  AtomicOptions keep;
  // With the backup on, both files are written in one save: v1 goes to .bak and v2 to the main
  // file.
  keep.keepBackup = true;
  bool saved = false;
  RunWithoutBlocking([&] { saved = WriteFileAtomic(path, Bytes("v2"), keep); });
  EXPECT_TRUE(saved);
  EXPECT_EQ(ReadRaw(path), "v2");
  EXPECT_EQ(ReadRaw(BesidePath(path, ".bak")), "v1");
  ExpectOutsideUntouched();
  ExpectStillThere(folder_ / "profiles.dat.tmp");
  ExpectStillThere(folder_ / "profiles.dat.bak.tmp");
}

TEST_P(HostileFiles, AnObstacleAtTheBackupCostsOnlyTheBackup) {
  const fs::path path = folder_ / "profiles.dat";
  const fs::path bak = BesidePath(path, ".bak");
  WriteRaw(path, "v1");
  if (!Plant(bak)) GTEST_SKIP() << "cannot make this entry here";
  AtomicOptions keep;
  keep.keepBackup = true;
  log::Capture capture;
  bool saved = false;
  RunWithoutBlocking([&] { saved = WriteFileAtomic(path, Bytes("v2"), keep); });
  EXPECT_TRUE(saved);
  EXPECT_EQ(ReadRaw(path), "v2");
  ExpectOutsideUntouched();
  EXPECT_TRUE(TempNamesIn(folder_.path()).empty());
  // The main file was saved, so trouble with the backup may be a warning at most.
  EXPECT_EQ(capture.Count("ERROR: "), 0u);
  if (IsLink()) {
    // The link gave way, so the backup was made after all: .bak is now a file with the version
    // before this save.
    EXPECT_EQ(ReadRaw(bak), "v1");
    ExpectStillThere(BesidePath(bak, ".moved-aside"));
  } else {
    ExpectStillThere(bak);
    EXPECT_EQ(capture.Count("WARNING: backup " + bak.string() + " not kept: "), 1u);
  }
}

TEST_P(HostileFiles, TheLogFileIsRefusedWithOneLine) {
  const fs::path path = folder_ / "emberfall.log";
  if (!Plant(path)) GTEST_SKIP() << "cannot make this entry here";
  log::Capture capture;
  RunWithoutBlocking([&] { log::SetFile(path); });
  log::Info("a line that must not land anywhere but stderr");
  // Ends the use of the planted name, so that it does not stay set for the tests that follow.
  log::SetFile({});
  ExpectOutsideUntouched();
  ExpectStillThere(path);
  // Counted after SetFile and a logged line: the refusal is reported once and not again for what
  // is logged later.
  EXPECT_EQ(capture.Count("WARNING: log file " + path.string() + " not used: "), 1u);
}

TEST_P(HostileFiles, AnalyticsNeitherWriteThroughNorBlock) {
  const fs::path path = folder_ / "analytics.jsonl";
  if (!Plant(path)) GTEST_SKIP() << "cannot make this entry here";
  // Made before the capture, so the warning counted below comes from Event and not from the
  // constructor.
  analytics::JsonLinesSink sink(path);
  log::Capture capture;
  RunWithoutBlocking([&] { sink.Event("game_start", {{"level", "1"}}); });
  ExpectOutsideUntouched();
  ExpectStillThere(path);
  EXPECT_EQ(capture.Count("WARNING: analytics event not written to " + path.string() + ": "), 1u);
}

TEST_P(HostileFiles, AnInputScriptThatIsNoFileIsRefusedWithOneLine) {
  const fs::path path = folder_ / "script.json";
  if (!Plant(path)) GTEST_SKIP() << "cannot make this entry here";
  log::Capture capture;
  input::InputScript script;
  // LinkOut is read here, but "precious" is no JSON. So no kind gives a usable script, and each
  // costs one line with the same start.
  RunWithoutBlocking([&] { script = input::InputScript::Load(path); });
  EXPECT_FALSE(script.Ok());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].rfind("ERROR: Input script " + path.string() + ": ", 0), 0u);
  if (kind() == Kind::LinkOut) {
    EXPECT_TRUE(capture.Contains("not valid JSON"));  // it was read, and is no script
  }
}

TEST_P(HostileFiles, APictureThatIsNoFileNeverHoldsTheGame) {
  const fs::path path = folder_ / "newsfeed.jpg";
  if (!Plant(path)) GTEST_SKIP() << "cannot make this entry here";
  log::Capture capture;
  render::Image image;
  RunWithoutBlocking([&] { image = render::LoadImage(path); });
  // Holds for LinkOut too: the file behind the link can be read, but its text is no picture.
  EXPECT_TRUE(image.Empty());
  EXPECT_TRUE(capture.Contains("WARNING: cannot read image " + path.string()));
  ExpectStillThere(path);
}

TEST_P(HostileFiles, ALockFileThatIsNoFileGivesNoLockAndBlocksNothing) {
  const fs::path path = folder_ / "emberfall.lock";
  if (!Plant(path)) GTEST_SKIP() << "cannot make this entry here";
  FolderLock lock;
  RunWithoutBlocking([&] { lock = FolderLock::Acquire(path); });
  // Even a link to a plain file is refused here, unlike in ReadFile: opening a lock file must not
  // reach outside the folder.
  EXPECT_EQ(lock.GetState(), FolderLock::State::Unavailable);
  EXPECT_NE(lock.Problem().find(path.string()), std::string::npos) << lock.Problem();
  ExpectOutsideUntouched();
  ExpectStillThere(path);
}

}  // namespace
}  // namespace platform
