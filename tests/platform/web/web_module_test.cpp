// The web module: libcurl is mapped only while a download or an address
// check needs it, and without the module downloads fail and every address
// is refused, after one warning.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/files/files_test_util.h"
#include "platform/module/module_test_util.h"
#include "platform/log/log.h"
#include "platform/web/download.h"
#include "platform/web/http_test_server.h"
#include "platform/web/url.h"
#include "platform/web/web_module.h"

namespace {

using platform::files_test::ReadRaw;
using platform::files_test::TempFolder;
using platform::files_test::WriteRaw;
using platform::web::Download;
using platform::web::DownloadResult;
using web_test::HttpTestServer;

bool ModuleMapped() {
  void* handle = ::dlopen(EMBERFALL_WEB_MODULE, RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

bool CurlMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("/libcurl") != std::string::npos) return true;
  return false;
}

DownloadResult Wait(Download& d) {
  for (int i = 0; i < 10000; ++i) {
    if (std::optional<DownloadResult> r = d.Poll()) return *r;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "download did not finish";
  return {};
}

class ModuleFileOverride {
 public:
  explicit ModuleFileOverride(std::filesystem::path file) { platform::web::SetWebModuleFileForTest(std::move(file)); }
  ~ModuleFileOverride() { platform::web::SetWebModuleFileForTest({}); }
  ModuleFileOverride(const ModuleFileOverride&) = delete;
  ModuleFileOverride& operator=(const ModuleFileOverride&) = delete;
};

TEST(WebModule, LoadedOnlyWhileADownloadOrACheckNeedsIt) {
  ASSERT_FALSE(ModuleMapped());
  ASSERT_FALSE(CurlMapped());
  EXPECT_TRUE(platform::web::DownloadUrlProblem("https://example.com/news").empty());
  EXPECT_FALSE(ModuleMapped());
  HttpTestServer server([](const std::string&) { return web_test::Body("hello"); });
  ASSERT_TRUE(server.Ok());
  TempFolder dir;
  {
    Download d(server.Url("/a"), dir / "a.dat");
    EXPECT_TRUE(ModuleMapped());
    EXPECT_TRUE(CurlMapped());
    EXPECT_TRUE(Wait(d).ok);
    EXPECT_EQ(ReadRaw(dir / "a.dat"), "hello");
  }
  EXPECT_FALSE(ModuleMapped());
  EXPECT_FALSE(CurlMapped());
}

TEST(WebModule, OneThatCannotBeLoadedRefusesEverythingAfterOneWarning) {
  TempFolder dir;
  const auto cases = platform::module_test::UnloadableModules(dir.path(), "web");
  HttpTestServer server([](const std::string&) { return web_test::Body("new"); });
  ASSERT_TRUE(server.Ok());
  const std::string_view hosts[] = {"example.com"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModuleFileOverride module(c.file);
    platform::log::Capture log;
    WriteRaw(dir / "feed.dat", "old");
    Download d(server.Url("/feed"), dir / "feed.dat");
    const DownloadResult r = Wait(d);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "no downloads here: the web module cannot be loaded");
    EXPECT_EQ(ReadRaw(dir / "feed.dat"), "old");
    EXPECT_EQ(server.TotalRequests(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("WARNING: no downloads here, every web address is refused (")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0];
    // Fails closed, and quietly from now on.
    EXPECT_FALSE(platform::web::ParseUrl("https://example.com/"));
    EXPECT_FALSE(platform::web::DownloadUrlProblem("https://example.com/").empty());
    EXPECT_FALSE(platform::web::SameHost("https://example.com/a", "https://example.com/b"));
    EXPECT_FALSE(platform::web::IsHttpsOnHost("https://example.com/", hosts));
    Download again(server.Url("/feed"), dir / "feed.dat");
    EXPECT_FALSE(Wait(again).ok);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(ModuleMapped());
    EXPECT_FALSE(CurlMapped());
  }
}

}  // namespace
