/*
 * Accepts or refuses web addresses by letting the web module split the text and then testing the
 * parts. Each check that takes a whole address goes through ParseUrl, so text refused there is
 * refused by them too. ParseUrl returns scheme and host in lower case, and the checks rely on that
 * when they compare with plain equality.
 */
#include "platform/web/url.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/web/web_module.h"

namespace platform::web {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return s;
}

bool IsDottedQuad(std::string_view h) {
  int parts = 0;
  size_t i = 0;
  while (i <= h.size()) {
    size_t j = i;
    int value = 0;
    while (j < h.size() && h[j] >= '0' && h[j] <= '9' && j - i < 3) value = value * 10 + (h[j++] - '0');
    if (j == i || value > 255) return false;
    ++parts;
    if (j == h.size()) break;
    if (h[j] != '.') return false;
    i = j + 1;
  }
  return parts == 4;
}

}  // namespace

std::optional<Url> ParseUrl(std::string_view text) {
  // Control characters and spaces are never part of an address we accept.
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f) return std::nullopt;
  // Without the module nothing parses: every check fails closed.
  const std::shared_ptr<const WebModule> module = WebModule::Acquire();
  if (!module) return std::nullopt;
  const std::optional<UrlParts> p = module->Backend().SplitUrl(std::string(text));
  if (!p || !p->scheme || !p->host || p->host->empty() || !p->port || p->credentials) return std::nullopt;
  Url url;
  url.scheme = Lower(*p->scheme);
  if (url.scheme != "https" && url.scheme != "http") return std::nullopt;
  url.host = Lower(*p->host);
  url.port = std::atoi(p->port->c_str());
  url.path = p->path && !p->path->empty() ? *p->path : "/";
  return url;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  // The prefix alone would also match a host name that merely begins with "127.", so the rest must
  // be numeric too.
  return host.starts_with("127.") && IsDottedQuad(host);
}

std::string DownloadUrlProblem(std::string_view text) {
  std::optional<Url> url = ParseUrl(text);
  if (!url) return "not an http or https address";
  if (url->scheme == "https") return {};
  if (IsLoopbackHost(url->host)) return {};
  return "plain http is only allowed to this machine; use https";
}

bool SameHost(std::string_view a, std::string_view b) {
  std::optional<Url> ua = ParseUrl(a);
  std::optional<Url> ub = ParseUrl(b);
  return ua && ub && ua->host == ub->host;
}

bool IsHttpsOnHost(std::string_view text, std::span<const std::string_view> hosts) {
  std::optional<Url> url = ParseUrl(text);
  if (!url || url->scheme != "https") return false;
  return std::any_of(hosts.begin(), hosts.end(), [&](std::string_view h) { return Lower(std::string(h)) == url->host; });
}

}  // namespace platform::web
