// Which addresses the game fetches from and which links it opens.
#include "platform/web/url.h"

#include <gtest/gtest.h>

namespace {

using platform::web::DownloadUrlProblem;
using platform::web::IsHttpsOnHost;
using platform::web::IsLoopbackHost;
using platform::web::ParseUrl;
using platform::web::SameHost;

TEST(WebUrl, ParsesTheParts) {
  auto u = ParseUrl("HTTPS://News.Example.ORG:8443/newsfeed/newsinfo.dat?x=1");
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->scheme, "https");
  EXPECT_EQ(u->host, "news.example.org");
  EXPECT_EQ(u->port, 8443);
  EXPECT_EQ(u->path, "/newsfeed/newsinfo.dat");
  auto d = ParseUrl("https://example.org");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->port, 443);
  EXPECT_EQ(d->path, "/");
}

TEST(WebUrl, DownloadsOnlyOverHttpsOrToThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.org/newsfeed/newsinfo.dat", true},
      {"http://127.0.0.1:8080/newsfeed/newsinfo.dat", true},
      {"http://127.5.6.7/x", true},
      {"http://localhost:1/x", true},
      {"http://[::1]:80/x", true},
      {"http://example.org/newsfeed/newsinfo.dat", false},  // in the clear over the network
      {"http://127.0.0.1.example.org/x", false},            // looks local, is not
      {"http://1270.0.0.1/x", false},
      {"ftp://127.0.0.1/x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"//example.org/x", false},
      {"example.org/x", false},
      {"https://user:secret@example.org/x", false},
      {"https://exa mple.org/x", false},
      {"https://example.org/x\r\nHost: evil", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DownloadUrlProblem(c.url).empty(), c.allowed) << c.url;
}

TEST(WebUrl, LoopbackHosts) {
  for (const char* h : {"localhost", "127.0.0.1", "127.255.255.254", "[::1]"}) EXPECT_TRUE(IsLoopbackHost(h)) << h;
  for (const char* h : {"127.0.0", "127.0.0.256", "127.0.0.1.", "128.0.0.1", "localhost.example.org", "[::2]", ""})
    EXPECT_FALSE(IsLoopbackHost(h)) << h;
}

TEST(WebUrl, SameHostComparesHostsOnly) {
  EXPECT_TRUE(SameHost("https://a.example.org/newsfeed/newsinfo.dat", "https://A.example.org:444/v/7.mp4"));
  EXPECT_FALSE(SameHost("https://a.example.org/x", "https://b.example.org/x"));
  EXPECT_FALSE(SameHost("https://a.example.org/x", "https://a.example.org.evil.net/x"));
  EXPECT_FALSE(SameHost("https://a.example.org/x", "https://evil.net/a.example.org"));
  EXPECT_FALSE(SameHost("https://a.example.org/x", "not an address"));
}

TEST(WebUrl, StoreLinksMustBeHttpsOnTheStoreHost) {
  const std::string_view hosts[] = {"play.google.com"};
  EXPECT_TRUE(IsHttpsOnHost("https://play.google.com/store/apps/details?id=com.x.y", hosts));
  EXPECT_TRUE(IsHttpsOnHost("https://PLAY.google.com/store", hosts));
  for (const char* bad : {"http://play.google.com/store", "https://play.google.com.evil.net/store",
                          "https://evil.net/?play.google.com", "https://play.google.com@evil.net/",
                          "https://evil.net/#https://play.google.com", "market://details?id=x", ""})
    EXPECT_FALSE(IsHttpsOnHost(bad, hosts)) << bad;
}

}  // namespace
