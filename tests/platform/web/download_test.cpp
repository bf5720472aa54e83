// Downloads against a server on this machine that answers as a broken or
// hostile one would: the game must get a clear failure, keep the old file,
// hold no more than the cap in memory and leave nothing half-written.
#include "platform/web/download.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/files/files_test_util.h"
#include "platform/web/http_test_server.h"

namespace {

using platform::files_test::ReadRaw;
using platform::files_test::TempFolder;
using platform::files_test::WriteRaw;
using platform::web::Download;
using platform::web::DownloadOptions;
using platform::web::DownloadResult;
using web_test::HttpTestServer;
using web_test::Response;

// Short limits so that the slow cases end quickly.
DownloadOptions TestOptions(size_t maxBytes) {
  DownloadOptions o;
  o.maxBytes = maxBytes;
  o.connectTimeoutMs = 2000;
  o.totalTimeoutMs = 5000;
  o.lowSpeedBytes = 10000;
  o.lowSpeedSeconds = 1;
  return o;
}

// Polls the way a frame loop does, never blocking on the download.
DownloadResult Wait(Download& d) {
  for (int i = 0; i < 20000; ++i) {
    if (std::optional<DownloadResult> r = d.Poll()) return *r;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "download did not finish";
  return {};
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Download, CompleteAnswerReplacesTheTargetAndLeavesNoTempFile) {
  HttpTestServer server([](const std::string&) { return web_test::Body("hello index"); });
  ASSERT_TRUE(server.Ok());
  TempFolder dir;
  WriteRaw(dir / "newsinfo.dat", "old");
  Download d(server.Url("/newsfeed/newsinfo.dat"), dir / "newsinfo.dat", TestOptions(1024));
  DownloadResult r = Wait(d);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.httpStatus, 200);
  EXPECT_EQ(r.bytes, 11u);
  EXPECT_EQ(ReadRaw(dir / "newsinfo.dat"), "hello index");
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"newsinfo.dat"});
  // The result is handed over once.
  EXPECT_FALSE(d.Poll().has_value());
}

TEST(Download, BodyOfExactlyTheCapIsAccepted) {
  HttpTestServer server([](const std::string&) { return web_test::Stream(4096, false); });
  ASSERT_TRUE(server.Ok());
  TempFolder dir;
  Download d(server.Url("/x"), dir / "f", TestOptions(4096));
  DownloadResult r = Wait(d);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(std::filesystem::file_size(dir / "f"), 4096u);
}

struct HostileCase {
  const char* name;
  Response response;
  const char* errorPart;
};

std::string EndlessHeaders() {
  std::string raw = "HTTP/1.1 200 OK\r\n";
  for (int i = 0; i < 100000; ++i) raw += "X-Filler: " + std::to_string(i) + "\r\n";
  return raw + "\r\n";
}

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class DownloadHostile : public ::testing::TestWithParam<HostileCase> {};

constexpr size_t kCap = 64 * 1024;
constexpr uint64_t k100MB = 100ull * 1024 * 1024;

TEST_P(DownloadHostile, FailsCleanlyAndKeepsTheOldFile) {
  const HostileCase& c = GetParam();
  HttpTestServer server([&](const std::string&) { return c.response; });
  ASSERT_TRUE(server.Ok());
  TempFolder dir;
  WriteRaw(dir / "target", "previous");
  DownloadResult r;
  {
    Download d(server.Url("/path"), dir / "target", TestOptions(kCap));
    r = Wait(d);
  }
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  // Never more than the cap held, whatever was sent.
  EXPECT_LE(r.bytes, kCap);
  EXPECT_EQ(ReadRaw(dir / "target"), "previous");
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"target"});
  // The client hung up long before a huge body was through.
  EXPECT_LT(server.BytesSent("/path"), k100MB / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DownloadHostile,
    ::testing::Values(
        HostileCase{"NotFound", web_test::Body("<html>missing</html>", 404), "HTTP status 404"},
        HostileCase{"NotFoundEmpty", web_test::Body("", 404), "HTTP status 404"},
        HostileCase{"ServerError", web_test::Stream(k100MB, true, 500), "HTTP status 500"},
        HostileCase{"HugeDeclared", web_test::Stream(k100MB), "larger than 65536"},
        HostileCase{"HugeUndeclared", web_test::Stream(k100MB, false), "larger than 65536"},
        HostileCase{"StallsMidBody", web_test::Stall(1000, 10), ""},
        HostileCase{"StallsBeforeAnyByte", web_test::Stall(1000, 0), ""},
        HostileCase{"RedirectToAnotherHost",
                    web_test::Redirect(302, "http://127.0.0.2:9/evil"),
                    "redirects are not followed"},
        HostileCase{"RedirectSameHost", web_test::Redirect(301, "/other"),
                    "redirects are not followed"},
        HostileCase{"Garbage", web_test::Raw("NOT HTTP AT ALL\r\n\r\n"), ""},
        HostileCase{"EndlessHeaders", web_test::Raw(EndlessHeaders()), "headers are larger"}),
    [](const ::testing::TestParamInfo<HostileCase>& i) { return std::string(i.param.name); });

TEST(Download, StallWithoutAnyAnswerEndsAtTheTimeout) {
  // The server accepts and never says a word.
  HttpTestServer server([](const std::string&) { return web_test::Silent(); });
  ASSERT_TRUE(server.Ok());
  TempFolder dir;
  DownloadOptions o = TestOptions(kCap);
  o.totalTimeoutMs = 800;
  Download d(server.Url("/slow"), dir / "t", o);
  DownloadResult r = Wait(d);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(std::filesystem::exists(dir / "t"));
}

TEST(Download, RedirectIsNotFollowed) {
  std::atomic<int> otherHits{0};
  HttpTestServer server([&](const std::string& path) {
    if (path == "/other") {
      ++otherHits;
      return web_test::Body("followed");
    }
    return web_test::Redirect(302, "/other");
  });
  ASSERT_TRUE(server.Ok());
  TempFolder dir;
  Download d(server.Url("/start"), dir / "t", TestOptions(kCap));
  DownloadResult r = Wait(d);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.httpStatus, 302);
  EXPECT_EQ(otherHits.load(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "t"));
}

TEST(Download, RefusedAddressesMakeNoRequest) {
  TempFolder dir;
  for (const char* url : {"http://example.com/newsfeed/newsinfo.dat", "ftp://127.0.0.1/x", "file:///etc/passwd",
                          "not a url", "", "https://user:secret@127.0.0.1/x"}) {
    Download d(url, dir / "t", TestOptions(kCap));
    ASSERT_TRUE(d.Done()) << url;
    std::optional<DownloadResult> r = d.Poll();
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok) << url;
    EXPECT_NE(r->error.find("refused address"), std::string::npos) << r->error;
  }
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

TEST(Download, NothingListeningFailsWithAReason) {
  // Take a free port, then close it again.
  int port;
  {
    HttpTestServer s([](const std::string&) { return Response{}; });
    port = s.Port();
  }
  TempFolder dir;
  Download d("http://127.0.0.1:" + std::to_string(port) + "/x", dir / "t", TestOptions(kCap));
  DownloadResult r = Wait(d);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(r.httpStatus, 0);
}

TEST(Download, DestroyedMidTransferStopsAndKeepsTheOldFile) {
  HttpTestServer server([](const std::string&) { return web_test::Stall(1000, 100); });
  ASSERT_TRUE(server.Ok());
  TempFolder dir;
  WriteRaw(dir / "t", "previous");
  {
    DownloadOptions o = TestOptions(kCap);
    o.lowSpeedSeconds = 60;
    o.totalTimeoutMs = 60000;
    Download d(server.Url("/stall"), dir / "t", o);
    while (server.BytesSent("/stall") < 100) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(d.Done());
  }  // must not wait for the minute-long limits
  EXPECT_EQ(ReadRaw(dir / "t"), "previous");
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"t"});
}

}  // namespace
