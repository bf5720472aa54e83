// The news manager against a web server on this machine: the rotation
// through the index across launches, and what a broken or hostile server
// can do to it (nothing lasting).
#include "game/services/clNewsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "game/core/clGameRefs.h"
#include "game/menus/clMenuHooks.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "platform/device/url_opener_test_util.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/services.h"
#include "platform/files/data_dir.h"
#include "platform/files/files_test_util.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/video/decoder.h"
#include "platform/web/http_test_server.h"
#include "game/services/clNewsfeed.h"
#include "game/services/clPopupNewsfeed.h"
#include "game/services/news_test_util.h"
#include "game/core/clNotificationCenter.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"

namespace {

using news_test::AsString;
using news_test::Entry;
using news_test::IndexBytes;
using platform::files_test::ReadRaw;
using platform::files_test::TempFolder;
using platform::files_test::WriteRaw;
using web_test::Response;
using P = clNewsManager::enPrgCtrl;

const std::string kIndexPath = "/newsfeed/newsinfo.dat";
constexpr const char* kStore7 = "https://play.google.com/store/apps/details?id=seven";
constexpr const char* kStore9 = "https://play.google.com/store/apps/details?id=nine";

// The answers of the maker's server, changeable while it runs.
class NewsServer {
 public:
  // The answer is looked up and made while the mutex is held, so an answer must not call Route or
  // Serve itself: the mutex is not recursive. A path without a route gets a 404, which tests use
  // for a file that is missing.
  NewsServer()
      : server_([this](const std::string& path) {
          std::lock_guard lock(mutex_);
          auto it = routes_.find(path);
          return it == routes_.end() ? web_test::Body("no such file", 404) : it->second();
        }) {}
  // A second call for the same path replaces the answer, but the request counts belong to the
  // server and go on. Tests with several launches or cases therefore compare totals or
  // differences.
  void Route(const std::string& path, std::function<Response()> answer) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(answer);
  }
  void Serve(const std::string& path, const std::string& body) {
    Route(path, [body] { return web_test::Body(body); });
  }
  void ServeIndex(const std::vector<Entry>& entries) { Serve(kIndexPath, AsString(IndexBytes(entries))); }
  std::string Url(const std::string& path) const { return server_.Url(path); }
  int Requests(const std::string& path) const { return server_.Requests(path); }
  uint64_t BytesSent(const std::string& path) const { return server_.BytesSent(path); }
  bool Ok() const { return server_.Ok(); }
  int Port() const { return server_.Port(); }

 private:
  std::mutex mutex_;
  std::map<std::string, std::function<Response()>> routes_;
  web_test::HttpTestServer server_;  // last: stops before the routes go
};

// Each test has its own folder and server, and both outlive a launch. Starting the manager again
// in the same folder is how a restart of the game is played through.
class NewsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Ok());
    platform::SetDataDirOverride(dir.path());
    // The net settings are one static object shared by all tests, so a copy is kept here and put
    // back in TearDown. A test may change them freely in between.
    saved = clNewsManager::mNetSettings();
    clNewsManager::stNetSettings& n = clNewsManager::mNetSettings();
    // Each single limit is shorter than the eight seconds FramesUntil waits, so a stalled transfer
    // can fail while the test is still looking.
    n.download.connectTimeoutMs = 2000;
    n.download.lowSpeedBytes = 10000;
    n.download.lowSpeedSeconds = 1;
    n.indexTimeoutMs = 5000;
    n.videoTimeoutMs = 5000;
    n.retryDelay = 0.05f;
    // The local server speaks plain http, and mConfigure takes its address, though it refuses
    // plain http to an outside host (see OnlyUsableAddressesTurnTheNewsfeedOn).
    ASSERT_TRUE(clNewsManager::mConfigure(server.Url(kIndexPath)));
  }
  void TearDown() override {
    // The scene goes first, while the address, the settings and the data folder are still those
    // the manager was started with. Otherwise it could end its work against another folder.
    EndLaunch();
    clNewsManager::mConfigure("");
    clNewsManager::mNetSettings() = saved;
    platform::SetDataDirOverride({});
  }

  // The entries are built on demand because the video address holds the running server's port.
  Entry Seven() const { return {7, "Game Seven", server.Url("/v/7.mp4"), "https://apps.apple.com/app/id7", kStore7}; }
  Entry Nine() const { return {9, "Nine", server.Url("/v/9.mp4"), "", kStore9}; }
  Entry Own() const { return {clNewsManager::cOWN_APP_ID, "Emberfall", server.Url("/v/102.mp4"), "", kStore9}; }

  // One start of the game: a scene with the news manager in it.
  clNewsManager* Launch() {
    // The old manager must be gone before the new one starts, since both would use the same files
    // and the same static hook.
    EndLaunch();
    scene = std::make_unique<platform::Scene>();
    scene->GetServices().input = &input;
    scene->GetServices().video = videoBackend;
    // The input system belongs to the fixture and the scene is only given its address, so the
    // fixture must outlive the scene.
    scene->AddSystem(&inputSystem);
    platform::Object* o = scene->Instantiate("Managers/NewsManager");
    if (!o) return nullptr;
    news = o->GetComponent<clNewsManager>();
    // This global reference is what the tests without a manager set to null. It has to be renewed
    // at each launch, because the manager it named before went with the old scene.
    clGameRefs::pNewsManager = platform::Handle<clNewsManager>(news);
    return news;
  }
  void EndLaunch() {
    // The scene owns the manager, so the raw pointer is cleared along with it and cannot be left
    // dangling.
    scene.reset();
    news = nullptr;
  }
  void Frame() { scene->Frame(1.0f / 60.0f); }
  // Frames until the condition holds, waiting a little between frames for
  // the worker; false after a few seconds.
  bool FramesUntil(const std::function<bool()>& done) {
    // The limit is real time, while each frame advances the game by 1/60 s whatever the clock
    // says. The condition is looked at only after a frame, so at least one frame runs even if it
    // already holds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < end) {
      Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Frames until nothing is downloading or waiting any more.
  // (Analize moves on in one frame unless there is nothing to fetch.)
  bool FramesUntilSettled() {
    int analizing = 0;
    return FramesUntil([&] {
      // Counts frames in a row spent in Analize and starts over when the state changes. At the
      // fourth in a row the manager is taken to have nothing left to fetch.
      analizing = news->pPrgCtrl == P::Analize ? analizing + 1 : 0;
      return news->pPrgCtrl == P::Ready || news->pPrgCtrl == P::Null || analizing > 3;
    });
  }
  std::string DataBytes() const { return ReadRaw(dir / clNewsManager::cDATA_FILENAME); }
  // Builds the 11 bytes expected in the progress file: the fixed value 1 in four bytes, the entry
  // index in four, lowest byte first, then one byte for each flag. Index 5 gives 05 00 00 00. The
  // cast to unsigned keeps the shifts well defined for any index.
  static std::string Data(int32_t idx, bool info, bool video, bool shown) {
    std::string d = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>((static_cast<uint32_t>(idx) >> (8 * i)) & 0xFF));
    d += {static_cast<char>(info), static_cast<char>(video), static_cast<char>(shown)};
    return d;
  }
  // Every file the newsfeed leaves is within its cap, and nothing half-written is left.
  void ExpectFilesWithinCaps() const {
    // Any file with another name is a failure, which is how a partial download left under a
    // temporary name would show up. The progress file must have its exact size, not just stay
    // under a cap.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      const uint64_t size = std::filesystem::file_size(e.path());
      if (name == clNewsManager::cINFO_FILENAME) EXPECT_LE(size, clNewsManager::cINFO_MAX_BYTES);
      else if (name == clNewsManager::cVIDEO_FILENAME) EXPECT_LE(size, clNewsManager::cVIDEO_MAX_BYTES);
      else if (name == clNewsManager::cDATA_FILENAME) EXPECT_EQ(size, clNewsManager::cDATA_SIZE);
      else ADD_FAILURE() << "unexpected file " << name << " of " << size << " bytes";
    }
  }

  // Members are destroyed in reverse order, so the scene goes before the input objects it points
  // to, and the server before the folder.
  TempFolder dir;
  NewsServer server;
  platform::input::Input input;
  platform::input::InputSystem inputSystem{input};
  clNewsManager::stNetSettings saved;
  // What the next launch's video players decode with.
  platform::video::Backend videoBackend = platform::video::Backend::Default;
  std::unique_ptr<platform::Scene> scene;
  clNewsManager* news = nullptr;
};

TEST_F(NewsManagerTest, FreshIndexIsSavedThenTheFirstGamesVideoIsFetched) {
  server.ServeIndex({Seven(), Nine()});
  server.Serve("/v/7.mp4", "seven's video");
  ASSERT_NE(Launch(), nullptr);
  // Nothing there yet: the defaults are written at creation.
  EXPECT_EQ(DataBytes(), Data(0, false, false, false));
  ASSERT_TRUE(FramesUntil([&] { return news->pData.pInfo; }));
  // Spelled out byte by byte, so that the layout is checked once without the help of Data. The
  // length 11 is needed because the text holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(DataBytes(), std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00", 11));
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady(); }));
  EXPECT_EQ(ReadRaw(dir / "video.mp4"), "seven's video");
  EXPECT_EQ(DataBytes(), Data(0, true, true, false));
  EXPECT_TRUE(news->mCanShow());
  EXPECT_EQ(news->pStoreURL, kStore7);
  EXPECT_EQ(news->mGetGameTitle(), "Game Seven");
  EXPECT_EQ(news->mGetVideoFilePath(), (dir / "video.mp4").string());
  news->mShow();
  // mShow writes the shown flag to disk at once. The next launch reads it to know that it must
  // move on to another game.
  EXPECT_EQ(DataBytes(), Data(0, true, true, true));
  // Only the current game's video is fetched, never the next one ahead of time.
  EXPECT_EQ(server.Requests("/v/9.mp4"), 0);
  ExpectFilesWithinCaps();
}

TEST_F(NewsManagerTest, ThisGameIsNeverPromoted) {
  struct Case {
    const char* name;
    std::vector<Entry> index;
    int promoted;  // entry index, or -1 for none
  };
  const Case cases[] = {
      {"own then seven", {Own(), Seven()}, 1},
      {"own twice then seven", {Own(), Own(), Seven()}, 2},
      {"own alone", {Own()}, -1},
      {"own twice", {Own(), Own()}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the progress file and the saved index, each case begins as a first launch. The video
    // of an earlier case is not removed here, and it must not make anything showable in the cases
    // that have no other game.
    std::filesystem::remove(dir / clNewsManager::cDATA_FILENAME);
    std::filesystem::remove(dir / clNewsManager::cINFO_FILENAME);
    server.ServeIndex(c.index);
    server.Serve("/v/7.mp4", "seven");
    server.Serve("/v/102.mp4", "self");
    platform::log::Capture log;
    ASSERT_NE(Launch(), nullptr);
    ASSERT_TRUE(FramesUntilSettled());
    // More frames after settling would bring out a late request for the own video, or a message
    // repeated each frame.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(server.Requests("/v/102.mp4"), 0);
    if (c.promoted >= 0) {
      EXPECT_TRUE(news->mItsReady());
      // The index counts all entries, own ones included: with two own entries in front, game seven
      // is entry 2.
      EXPECT_EQ(news->pData.pEntryIdx, c.promoted);
      EXPECT_TRUE(news->mCanShow());
      EXPECT_EQ(news->mGetGameTitle(), "Game Seven");
    } else {
      EXPECT_FALSE(news->mItsReady());
      EXPECT_FALSE(news->mCanShow());
      EXPECT_EQ(log.Count("clNewsfeed:Analize -> no other game in the index"), 1u);
    }
  }
}

TEST_F(NewsManagerTest, EmptyIndexFetchesNoVideoAndLaterLaunchesFetchTheIndexAgain) {
  server.ServeIndex({});
  {
    platform::log::Capture log;
    ASSERT_NE(Launch(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return news->pData.pInfo; }));
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(news->pPrgCtrl, P::Analize);
    // Said once, not once a frame.
    EXPECT_EQ(log.Count("clNewsfeed:Analize -> Invalid EntryIdx"), 1u);
    EXPECT_EQ(DataBytes(), Data(0, true, false, false));
  }
  // The saved state says "index read, no video": the next launch must not
  // look for a video in an empty list.
  for (int launch = 2; launch <= 3; ++launch) {
    ASSERT_NE(Launch(), nullptr);
    // The flag alone would not do, because the saved state already has it set at the start. The
    // request count runs on across launches, so the second launch has to bring it to 2 and the
    // third to 3.
    ASSERT_TRUE(FramesUntil([&] { return server.Requests(kIndexPath) == launch && news->pData.pInfo; }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(news->mCanShow());
  }
  EXPECT_EQ(server.Requests("/v/7.mp4"), 0);
  ExpectFilesWithinCaps();
}

TEST_F(NewsManagerTest, FailedVideoIsTriedAgainInTheNextLaunch) {
  server.ServeIndex({Seven()});
  // The counter is atomic because the answer is run for the server, not by the test's own frame
  // loop.
  std::atomic<int> calls{0};
  server.Route("/v/7.mp4", [&] { return ++calls == 1 ? web_test::Body("busy", 503) : web_test::Body("seven"); });
  clNewsManager::mNetSettings().retryDelay = 3600;  // no second try in this launch
  ASSERT_NE(Launch(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return news->VideoTries() == 1; }));
  EXPECT_FALSE(news->pData.pVideo);
  EXPECT_FALSE(news->mCanShow());
  // The index stays marked as read and the video as not there. That pair makes the next launch go
  // straight for the video of the same entry.
  EXPECT_EQ(DataBytes(), Data(0, true, false, false));
  EXPECT_FALSE(std::filesystem::exists(dir / "video.mp4"));

  ASSERT_NE(Launch(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady(); }));
  EXPECT_TRUE(news->pData.pVideo);
  EXPECT_TRUE(news->mCanShow());
  EXPECT_EQ(calls.load(), 2);
  // The index was not fetched again for it.
  EXPECT_EQ(server.Requests(kIndexPath), 1);
}

TEST_F(NewsManagerTest, FailedVideoIsTriedAgainInTheSameLaunch) {
  server.ServeIndex({Seven()});
  std::atomic<int> calls{0};
  // Two failures, then a good answer. The third call must still come within the tries allowed for
  // one launch, and the entry index must not move meanwhile.
  server.Route("/v/7.mp4", [&] { return ++calls < 3 ? web_test::Body("", 500) : web_test::Body("seven"); });
  ASSERT_NE(Launch(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady(); }));
  EXPECT_EQ(calls.load(), 3);
  EXPECT_TRUE(news->mCanShow());
  EXPECT_EQ(news->pData.pEntryIdx, 0);
}

TEST_F(NewsManagerTest, DeadVideoAddressIsGivenUpForTheNextGame) {
  server.ServeIndex({Seven(), Nine()});
  server.Serve("/v/9.mp4", "nine");  // seven's video is missing for good
  ASSERT_NE(Launch(), nullptr);
  // Ready means that the work of this launch is over, not that there is something to show. After
  // the last try the manager saves entry 1 and stops, and Nine's video is left for the next
  // launch.
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady(); }));
  EXPECT_EQ(server.Requests("/v/7.mp4"), clNewsManager::cVIDEO_TRIES);
  EXPECT_FALSE(news->mCanShow());
  EXPECT_EQ(DataBytes(), Data(1, true, false, false));
  for (int i = 0; i < 30; ++i) Frame();
  // The count has not grown: a game that was given up is not asked for again, neither in later
  // frames nor, as checked below, in the next launch.
  EXPECT_EQ(server.Requests("/v/7.mp4"), clNewsManager::cVIDEO_TRIES);

  ASSERT_NE(Launch(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady(); }));
  EXPECT_TRUE(news->mCanShow());
  EXPECT_EQ(news->mGetGameTitle(), "Nine");
  EXPECT_EQ(server.Requests("/v/7.mp4"), clNewsManager::cVIDEO_TRIES);
}

TEST_F(NewsManagerTest, DeadVideoOfTheLastGameLeadsToAFreshIndex) {
  server.ServeIndex({Seven()});
  ASSERT_NE(Launch(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady(); }));
  // Moving past the only entry gives 1, which is the size of the list. The state then falls back
  // to entry 0 with the index marked as not read, so the next launch fetches a new one.
  EXPECT_EQ(DataBytes(), Data(0, false, false, false));
  ASSERT_NE(Launch(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return server.Requests(kIndexPath) == 2; }));
}

TEST_F(NewsManagerTest, RotationGoesThroughTheGamesThenFetchesTheIndexAgain) {
  server.ServeIndex({Seven(), Own(), Nine()});
  server.Serve("/v/7.mp4", "seven");
  server.Serve("/v/9.mp4", "nine");
  // The first launch shows entry 0. The second steps to 1, finds this game there and goes on to 2.
  // The third steps to 3, past the end, and starts again at entry 0 of a fresh index.
  const char* expected[] = {"Game Seven", "Nine", "Game Seven"};
  for (int launch = 0; launch < 3; ++launch) {
    SCOPED_TRACE(launch);
    ASSERT_NE(Launch(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return news->mItsReady() && news->mCanShow(); }));
    EXPECT_EQ(news->mGetGameTitle(), expected[launch]);
    // Without this the shown flag stays off, and the next launch would offer the same game again.
    news->mShow();
  }
  // The last launch began past the end of the list: the index came again.
  EXPECT_EQ(server.Requests(kIndexPath), 2);
  EXPECT_EQ(server.Requests("/v/102.mp4"), 0);
}

TEST_F(NewsManagerTest, OwnEntryLastStillLeadsToAFreshIndex) {
  server.ServeIndex({Seven(), Own()});
  server.Serve("/v/7.mp4", "seven");
  ASSERT_NE(Launch(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady() && news->mCanShow(); }));
  news->mShow();
  // From entry 0 the step leads to 1, which is this game's own, and then to 2, the end of the
  // list. Skipping has to notice the end just as a plain step does.
  ASSERT_NE(Launch(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady() && news->mCanShow(); }));
  EXPECT_EQ(server.Requests(kIndexPath), 2);
  EXPECT_EQ(news->pData.pEntryIdx, 0);
}

// Whatever entry was stored, even one at the top of the int range, moving
// past it leads to a fresh index and its first game.
TEST_F(NewsManagerTest, ShownPromotionWithAVanishedIndexStartsOver) {
  server.ServeIndex({Seven()});
  server.Serve("/v/7.mp4", "seven");
  // One past the maximum does not fit in an int32_t, and one past max - 1 only just does. A plain
  // increment would overflow, so the end of the list has to be recognised without relying on it.
  for (int32_t stored : {5, std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(stored);
    EndLaunch();
    // The progress file claims that the index was read, but the list is gone. The manager has to
    // work from an empty list.
    std::filesystem::remove(dir / clNewsManager::cINFO_FILENAME);
    WriteRaw(dir / clNewsManager::cDATA_FILENAME, Data(stored, true, true, true));
    // Requests add up over the three rounds, so each one is measured from its own start.
    const int before = server.Requests(kIndexPath);
    ASSERT_NE(Launch(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return news->mItsReady(); }));
    EXPECT_TRUE(news->mCanShow());
    EXPECT_EQ(server.Requests(kIndexPath), before + 1);
    EXPECT_EQ(DataBytes(), Data(0, true, true, false));
  }
}

TEST_F(NewsManagerTest, DamagedProgressFileKeepsTheDefaults) {
  // Three bytes cannot hold even the first of the two numbers.
  WriteRaw(dir / clNewsManager::cDATA_FILENAME, std::string("\x01\x00\x00", 3));
  server.ServeIndex({Seven()});
  platform::log::Capture log;
  ASSERT_NE(Launch(), nullptr);
  // No frame has run yet: the progress file is read while the manager is being created. The
  // defaults must stand in full, with nothing half-read.
  EXPECT_TRUE(log.Contains("clNewsfeed::mLoadData -> Exception: "));
  EXPECT_EQ(news->pData.pEntryIdx, 0);
  EXPECT_FALSE(news->pData.pInfo);
}

// ---- what a hostile or broken server can do

constexpr uint64_t k100MB = 100ull * 1024 * 1024;

// Gives one whole entry, then the id 9 and a faulty name length with filler behind it. The parser
// should keep the first entry, so the game in it can still be promoted.
std::string TwoEntriesWithBadSecond(const std::vector<uint8_t>& prefix, const Entry& first) {
  std::string bytes = AsString(IndexBytes({first}));
  bytes += std::string("\x09\x00\x00\x00", 4);
  bytes += std::string(prefix.begin(), prefix.end());
  bytes += std::string(64, 'a');
  return bytes;
}

TEST_F(NewsManagerTest, HostileAnswersLeaveNothingBehind) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    bool promoted;  // game seven is ready to show after it
  };
  // The port and path are the same and only the host differs, so a refusal cannot come from
  // anything else in the address.
  const std::string otherHostVideo = "http://127.0.0.2:" + std::to_string(server.Port()) + "/v/7.mp4";
  // A case is promoted only where a whole, usable entry comes before the fault. In the store link
  // cases the video itself is served, so the link alone keeps the promotion from being shown.
  const Case cases[] = {
      {"index not found", [&] { server.Route(kIndexPath, [] { return web_test::Body("gone", 404); }); }, false},
      {"index of 100 MB", [&] { server.Route(kIndexPath, [] { return web_test::Stream(k100MB, false); }); }, false},
      {"index stalls", [&] { server.Route(kIndexPath, [] { return web_test::Stall(5000, 20); }); }, false},
      {"index redirects elsewhere",
       [&] { server.Route(kIndexPath, [] { return web_test::Redirect(302, "http://127.0.0.2:1/newsinfo.dat"); }); },
       false},
      {"index with a 2^31 length",
       [&] { server.Serve(kIndexPath, TwoEntriesWithBadSecond({0x80, 0x80, 0x80, 0x80, 0x08}, Seven())); }, true},
      {"index with a six-byte length",
       [&] { server.Serve(kIndexPath, TwoEntriesWithBadSecond({0x81, 0x80, 0x80, 0x80, 0x80, 0x00}, Seven())); },
       true},
      {"index with a six-byte length first",
       [&] { server.Serve(kIndexPath, std::string("\x07\x00\x00\x00\x81\x80\x80\x80\x80\x00", 10)); }, false},
      {"video of 100 MB",
       [&] {
         server.ServeIndex({Seven()});
         server.Route("/v/7.mp4", [] { return web_test::Stream(k100MB); });
       },
       false},
      {"video stalls",
       [&] {
         server.ServeIndex({Seven()});
         server.Route("/v/7.mp4", [] { return web_test::Stall(100000, 100); });
       },
       false},
      {"video on another host",
       [&] {
         Entry e = Seven();
         e.url = otherHostVideo;
         server.ServeIndex({e});
       },
       false},
      {"video redirects to another host",
       [&] {
         server.ServeIndex({Seven()});
         server.Route("/v/7.mp4", [&] { return web_test::Redirect(302, otherHostVideo); });
       },
       false},
      {"store link that is not a store",
       [&] {
         Entry e = Seven();
         e.android = "https://evil.example.org/store?id=seven";
         server.ServeIndex({e});
         server.Serve("/v/7.mp4", "seven");
       },
       false},
      {"store link over http",
       [&] {
         Entry e = Seven();
         e.android = "http://play.google.com/store/apps/details?id=seven";
         server.ServeIndex({e});
         server.Serve("/v/7.mp4", "seven");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager is ended before its files are removed, so it cannot write them again between two
    // cases.
    EndLaunch();
    for (const char* f : {"newsdata.dat", "newsinfo.dat", "video.mp4"}) std::filesystem::remove(dir / f);
    // The good video is put back first and setUp comes after it, so a case can replace the video
    // and the next one does not inherit that. Every setUp sets the index itself.
    server.Serve("/v/7.mp4", "seven");
    c.setUp();
    ASSERT_NE(Launch(), nullptr);
    ASSERT_TRUE(FramesUntilSettled());
    for (int i = 0; i < 10; ++i) Frame();  // the game goes on
    EXPECT_EQ(news->mCanShow(), c.promoted);
    if (c.promoted) {
      EXPECT_EQ(news->mGetGameTitle(), "Game Seven");
    }
    ExpectFilesWithinCaps();
  }
  // Nothing got near the whole of a huge answer.
  EXPECT_LT(server.BytesSent(kIndexPath), k100MB / 2);
  EXPECT_LT(server.BytesSent("/v/7.mp4"), k100MB / 2);
}

// ---- store links

using platform::device_test::SpawnRecorder;

TEST_F(NewsManagerTest, StoreLinkIsOpenedOnlyWhenItIsOne) {
  server.ServeIndex({Seven()});
  server.Serve("/v/7.mp4", "seven");
  ASSERT_NE(Launch(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady() && news->mCanShow(); }));
  SpawnRecorder spawn(*scene);
  EXPECT_TRUE(clNewsManager::mOpenStoreURL(news));
  ASSERT_EQ(spawn.calls.size(), 1u);
  // The address is the last argument of the recorded call.
  EXPECT_EQ(spawn.calls[0].back(), kStore7);
  // The menu manager reaches the same link through its hook.
  ASSERT_TRUE(static_cast<bool>(clMenuHooks::pOpenNewsStoreLink));
  clMenuHooks::pOpenNewsStoreLink();
  EXPECT_EQ(spawn.calls.size(), 2u);
  // A link changed behind the check is still refused.
  news->pStoreURL = "https://evil.example.org/";
  EXPECT_FALSE(clNewsManager::mOpenStoreURL(news));
  EXPECT_EQ(spawn.calls.size(), 2u);
  // A bad link in the index is refused, and said once however often the
  // panel asks.
  {
    platform::log::Capture refused;
    // The host begins with the store's name but belongs to another domain, so comparing only the
    // start of the address would let it through.
    news->pEntryList[0].pAndroid = "https://play.google.com.evil.example.org/x";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(news->mCanShow());
    EXPECT_EQ(refused.Count("not a store link"), 1u);
  }
  // No manager at all.
  platform::log::Capture log;
  EXPECT_FALSE(clNewsManager::mOpenStoreURL(nullptr));
  EXPECT_TRUE(log.Contains("WARNING: no news manager"));
  EndLaunch();
  // The hook has to be emptied when the manager goes, or the menu would call into a destroyed
  // object.
  EXPECT_FALSE(static_cast<bool>(clMenuHooks::pOpenNewsStoreLink));
  EXPECT_EQ(spawn.calls.size(), 2u);
}

TEST(NewsManagerConfig, OnlyUsableAddressesTurnTheNewsfeedOn) {
  // An empty address is accepted and means off. The return value says whether the address was
  // usable, and mIsConfigured whether the newsfeed is on.
  EXPECT_TRUE(clNewsManager::mConfigure(""));
  EXPECT_FALSE(clNewsManager::mIsConfigured());
  EXPECT_TRUE(clNewsManager::mConfigure("https://news.example.org/newsfeed/newsinfo.dat"));
  EXPECT_TRUE(clNewsManager::mIsConfigured());
  platform::log::Capture log;
  // A refused address also clears the good one set before it, so the newsfeed is off afterwards
  // rather than still using the old server.
  EXPECT_FALSE(clNewsManager::mConfigure("http://news.example.org/newsfeed/newsinfo.dat"));
  EXPECT_FALSE(clNewsManager::mIsConfigured());
  EXPECT_TRUE(log.Contains("WARNING: newsfeed address not used"));
  EXPECT_FALSE(clNewsManager::mConfigure("file:///etc/passwd"));
  EXPECT_FALSE(clNewsManager::mIsConfigured());
  // The address is static and would otherwise carry over into later tests.
  clNewsManager::mConfigure("");
}

// ---- the video panel and the popup

TEST_F(NewsManagerTest, PanelPlaysTheReadyPromotionAndMarksItShown) {
  // Must be set before Launch, which hands the backend to the scene. The served "video" is only a
  // short text, so the tests of the panel do not use the default decoder.
  videoBackend = platform::video::Backend::Null;
  server.ServeIndex({Seven()});
  server.Serve("/v/7.mp4", "seven");
  ASSERT_NE(Launch(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady() && news->mCanShow(); }));
  platform::Object* panel = scene->Instantiate("Menus/NewsfeedPanel");
  ASSERT_NE(panel, nullptr);
  auto* feed = panel->GetComponent<clNewsfeed>();
  ASSERT_NE(feed, nullptr);
  ASSERT_NE(feed->pRoot.Get(), nullptr);
  ASSERT_NE(feed->pCaption.Get(), nullptr);
  // The panel starts hidden and shows its root only once it has a promotion to play.
  EXPECT_FALSE(feed->pRoot->ActiveSelf());
  ASSERT_TRUE(FramesUntil([&] { return feed->pPrgCtrl == clNewsfeed::enPrgCtrl::Input; }));
  EXPECT_TRUE(feed->pRoot->ActiveSelf());
  EXPECT_EQ(feed->pCaption->text, "Game Seven");
  // The panel marks the promotion as shown by itself; the test never calls mShow.
  EXPECT_EQ(DataBytes(), Data(0, true, true, true));
  // No menu camera here: a view of width 0, so only the margin is left.
  EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().x, clNewsfeed::cMARGIN);
  EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().y, clNewsfeed::cY);
}

TEST_F(NewsManagerTest, TapOnThePanelOpensTheStorePage) {
  videoBackend = platform::video::Backend::Null;
  server.ServeIndex({Seven()});
  server.Serve("/v/7.mp4", "seven");
  ASSERT_NE(Launch(), nullptr);
  // A menu camera as the menu manager has one: 100 pixels a unit, the
  // screen's centre at the origin.
  platform::Object& m = scene->CreateObject("MenuManager");
  auto* menus = m.AddComponent<clMenuManager>();
  platform::Object& c = scene->CreateObject("MenuCamera", &m.GetTransform());
  c.GetTransform().SetLocalPosition({0, 0, -50});
  auto* camera = c.AddComponent<platform::Camera>();
  camera->orthographic = true;
  // Half the view's height in units: 2 * 5.12 = 10.24 units, which is 1024 pixels at 100 a unit.
  camera->orthographicSize = 5.12f;
  menus->pMenuCameraObject = camera;
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady() && news->mCanShow(); }));
  platform::Object* panel = scene->Instantiate("Menus/NewsfeedPanel");
  auto* feed = panel->GetComponent<clNewsfeed>();
  ASSERT_TRUE(FramesUntil([&] { return feed->pPrgCtrl == clNewsfeed::enPrgCtrl::Input; }));
  const glm::vec3 at = panel->GetTransform().Position();
  // The view is 2 * 5.12 * aspect wide with its centre at 0, so half of that is the distance to
  // the left edge. The panel sits one margin inside it.
  EXPECT_FLOAT_EQ(at.x, -(2 * 5.12f * camera->Aspect() * 0.5f - clNewsfeed::cMARGIN));
  // Turns world units into pixels on a 768 by 1024 screen: x = 0 is pixel 384 and x = -3.84 is
  // pixel 0.
  auto screen = [](float x, float y) { return glm::vec2(384 + x * 100, 512 + y * 100); };
  SpawnRecorder spawn(*scene);
  // Beside the panel: nothing.
  input.InjectTouch(0, platform::input::TouchAction::Press, screen(at.x + 3, at.y));
  // Press and release are given separate frames, so that the panel sees the touch begin before it
  // ends.
  Frame();
  input.InjectTouch(0, platform::input::TouchAction::Release, screen(at.x + 3, at.y));
  Frame();
  EXPECT_TRUE(spawn.calls.empty());
  input.InjectTouch(0, platform::input::TouchAction::Press, screen(at.x, at.y));
  Frame();
  input.InjectTouch(0, platform::input::TouchAction::Release, screen(at.x, at.y));
  Frame();
  ASSERT_EQ(spawn.calls.size(), 1u);
  EXPECT_EQ(spawn.calls[0].back(), kStore7);
}

TEST_F(NewsManagerTest, PopupAnswerAOpensTheStorePageThroughTheMenuManager) {
  server.ServeIndex({Seven()});
  server.Serve("/v/7.mp4", "seven");
  ASSERT_NE(Launch(), nullptr);
  platform::Object& m = scene->CreateObject("MenuManager");
  auto* menus = m.AddComponent<clMenuManager>();
  auto* popups = m.AddComponent<clPopupManager>();
  // The definitions are looked up by popup id, so the list must reach as far as the newsfeed's.
  // They are filled in before Initialize is called.
  popups->pPopupDefinitions.assign(clPopupManager::POPUP_ID_NEWSFEED + 1, "");
  popups->pPopupDefinitions[clPopupManager::POPUP_ID_NEWSFEED] = "PopupNewsfeed";
  popups->Initialize();
  platform::Object& c = scene->CreateObject("MenuCamera", &m.GetTransform());
  auto* camera = c.AddComponent<platform::Camera>();
  camera->orthographic = true;
  menus->pMenuCameraObject = camera;
  ASSERT_TRUE(FramesUntil([&] { return news->mItsReady() && news->mCanShow(); }));
  SpawnRecorder spawn(*scene);
  // B comes first, so the count must still be 0 after it. A then brings it to 1, which proves that
  // only A opens the page.
  for (bool pressA : {false, true}) {
    SCOPED_TRACE(pressA ? "A" : "B");
    const int id = popups->RequestPopupYesNo(clPopupManager::POPUP_ID_NEWSFEED, "", "", "", "",
                                             "NTF_NEWSFEED_RESULT", false);
    ASSERT_GE(id, 0);
    auto* popup = dynamic_cast<clPopupNewsfeed*>(popups->GetPopupInstanceByID(id));
    ASSERT_NE(popup, nullptr);
    Frame();
    clMenuTouchComponent* button = pressA ? popup->buttonA.Get() : popup->buttonB.Get();
    ASSERT_NE(button, nullptr);
    button->debugTouchUp = true;  // a click, as the desktop's debug path gives it
    Frame();
    Frame();
    // Either answer closes the popup, and after these frames its id no longer finds an instance.
    EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
    EXPECT_EQ(spawn.calls.size(), pressA ? 1u : 0u);
  }
  ASSERT_EQ(spawn.calls.size(), 1u);
  EXPECT_EQ(spawn.calls[0].back(), kStore7);
}

TEST_F(NewsManagerTest, PanelWaitsWithoutANewsManager) {
  scene = std::make_unique<platform::Scene>();
  // This test does not use Launch, so the reference is cleared by hand. The panel must then stay
  // idle and hidden instead of failing.
  clGameRefs::pNewsManager = nullptr;
  platform::Object* panel = scene->Instantiate("Menus/NewsfeedPanel");
  ASSERT_NE(panel, nullptr);
  auto* feed = panel->GetComponent<clNewsfeed>();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(feed->pPrgCtrl, clNewsfeed::enPrgCtrl::Idle);
  EXPECT_FALSE(feed->pRoot->ActiveSelf());
  EXPECT_EQ(server.Requests(kIndexPath), 0);
}

TEST_F(NewsManagerTest, PopupShowsThePictureAsA565Texture) {
  platform::render::Image picture;
  picture.width = clPopupNewsfeed::cPHOTO_SIZE;
  picture.height = clPopupNewsfeed::cPHOTO_SIZE;
  // Four bytes a pixel: opaque red throughout, so any pixel will do for the colour check below.
  for (int i = 0; i < picture.width * picture.height; ++i)
    picture.rgba.insert(picture.rgba.end(), {255, 0, 0, 255});
  const std::vector<uint8_t> png = platform::render::EncodePng(picture);
  // The popup takes its picture from the data folder, so the file has to be there before the popup
  // is created.
  WriteRaw(dir / clNewsManager::cPICTURE_FILENAME, AsString(png));
  scene = std::make_unique<platform::Scene>();
  platform::Object* o = scene->Instantiate("Menus/Popups/PopupNewsfeed");
  ASSERT_NE(o, nullptr);
  auto* popup = o->GetComponent<clPopupNewsfeed>();
  ASSERT_NE(popup, nullptr);
  Frame();
  ASSERT_NE(popup->newsFeedImage.Get(), nullptr);
  ASSERT_NE(popup->newsFeedImage->sprite, nullptr);
  const platform::render::TexturePtr& t = popup->newsFeedImage->sprite->texture;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Format(), platform::render::TextureFormat::RGB565);
  EXPECT_EQ(t->Width(), 512);
  EXPECT_EQ(t->Height(), 512);
  const glm::vec4 c = t->GetPixel(100, 100);
  // 565 keeps five bits of red and six of green. Full red and no green both survive that exactly,
  // so a small tolerance is enough.
  EXPECT_NEAR(c.r, 1.0f, 0.01f);
  EXPECT_NEAR(c.g, 0.0f, 0.01f);
}

TEST_F(NewsManagerTest, PopupWithoutAPictureOrManagerShowsAndOpensNothing) {
  for (const char* content : {"", "not a picture"}) {
    SCOPED_TRACE(content);
    std::filesystem::remove(dir / clNewsManager::cPICTURE_FILENAME);
    // The empty string stands for no file at all and the other text for a file that cannot be
    // decoded. Both must leave the image without a sprite.
    if (*content) WriteRaw(dir / clNewsManager::cPICTURE_FILENAME, content);
    scene = std::make_unique<platform::Scene>();
    clGameRefs::pNewsManager = nullptr;
    platform::Object* o = scene->Instantiate("Menus/Popups/PopupNewsfeed");
    ASSERT_NE(o, nullptr);
    auto* popup = o->GetComponent<clPopupNewsfeed>();
    Frame();
    EXPECT_EQ(popup->newsFeedImage->sprite, nullptr);
    SpawnRecorder spawn(*scene);
    platform::log::Capture log;
    // Posts the button's notification directly, without a touch. With no manager the popup may
    // only log a warning, and no page is opened.
    clNotificationCenter::PostNotification(popup, "NTF_BTN_GET_NOW");
    EXPECT_TRUE(log.Contains("WARNING: no news manager"));
    EXPECT_TRUE(spawn.calls.empty());
  }
}

}  // namespace
